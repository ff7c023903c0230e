/*
 * Synthesises the background music from note tables and encodes it as an MP3. Bass and chords,
 * lead and drums are each added as voices to one stereo Sound, with start times worked out from
 * the bar and the eighth. The sound is made longer than the loop so that late notes can ring out;
 * it is then normalised, its tail is folded onto the start, and the result goes through LAME. The
 * folding has to come after all the voices are in.
 */
#include "SoundEffects.h"

#include "Files.h"
#include "Synth.h"

#include <lame/lame.h>

#include <cmath>
#include <cstdio>

namespace assetgen {
namespace {

// 120 beats a minute: an eighth is a quarter of a second, a bar two seconds; 20 bars loop in 40 s.
constexpr double kEighth = 0.25;
// The tables below are sized by this. Lowering it alone does not compile, while raising it alone
// fills the new bars with zeros: root note 0 and no melody.
constexpr int kBars = 20;
constexpr double kLoop = kBars * 8 * kEighth;

// Chord roots per bar (C major: C Am F G twice, F G Em Am, F G C G, Dm G C G), minor flag.
constexpr int kRoots[kBars] = {48, 45, 41, 43, 48, 45, 41, 43, 41, 43, 40, 45, 41, 43, 48, 43, 38, 43, 48, 43};
constexpr bool kMinor[kBars] = {false, true, false, false, false, true, false, false, false, false, true, true,
    false, false, false, false, true, false, false, false};

// The lead: eight eighths per bar, 0 holds the previous note, -1 is a rest.
constexpr int kMelody[kBars][8] = {
    {76, 0, 79, 0, 84, 0, 79, 76}, {81, 0, 76, 0, 72, 0, 76, 0}, {77, 0, 81, 0, 84, 0, 81, 77}, {79, 0, 0, 0, 74, 76, 77, 79},
    {84, 0, 83, 81, 79, 0, 76, 0}, {81, 0, 79, 76, 72, 0, -1, 76}, {77, 81, 84, 81, 77, 0, 72, 0}, {79, 0, 83, 0, 86, 0, 0, 0},
    {81, 0, 0, 77, 81, 0, 84, 0}, {83, 0, 0, 79, 83, 0, 86, 0}, {79, 0, 76, 0, 71, 0, 76, 79}, {81, 0, 0, 0, 0, 0, 76, 79},
    {81, 0, 84, 0, 81, 0, 77, 0}, {79, 0, 83, 0, 86, 0, 83, 0}, {84, 0, 0, 0, 79, 0, 76, 0}, {74, 0, 79, 0, 83, 0, 0, -1},
    {77, 0, 74, 0, 69, 0, 74, 77}, {79, 0, 83, 0, 79, 0, 74, 0}, {76, 79, 84, 79, 76, 79, 84, 88}, {86, 0, 83, 0, 79, 0, 74, 0},
};

// MIDI note 69 is 440 Hz and twelve steps double the frequency, so 81 gives 880 Hz and 60 about
// 261.6 Hz.
double freqOf(int midi)
{
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

void addLead(Sound& s)
{
    for (int bar = 0; bar < kBars; ++bar)
        for (int i = 0; i < 8; ++i) {
            const int n = kMelody[bar][i];
            // A rest makes no sound, and a 0 has already been counted into the note before it.
            // Holds stop at the bar line, so a 0 at the start of a bar would be silent.
            if (n <= 0)
                continue;
            int length = 1;
            // In the fourth bar 79 is followed by three zeros, so its length is 4 eighths and it
            // sounds for 4 * 0.25 * 0.95 = 0.95 seconds.
            while (i + length < 8 && kMelody[bar][i + length] == 0)
                ++length;
            // Each note is played twice. The second, quieter one comes 1.5 eighths or 0.375
            // seconds later on the other side of the stereo picture, as an echo.
            for (int echo = 0; echo < 2; ++echo) {
                Voice v;
                v.wave = Wave::Square;
                v.pulseWidth = 0.3;
                v.freq = freqOf(n);
                v.start = (bar * 8 + i) * kEighth + echo * 1.5 * kEighth;
                v.length = length * kEighth * 0.95;
                v.volume = echo ? 0.045 : 0.13;
                v.decay = 1.6;
                v.attack = 0.01;
                v.lowpass = 3200;
                v.vibratoHz = 5.5;
                v.vibratoDepth = 0.004;
                v.pan = echo ? -0.4 : 0.2;
                s.add(v);
            }
        }
}

void addBassAndChords(Sound& s)
{
    for (int bar = 0; bar < kBars; ++bar) {
        const int root = kRoots[bar];
        // Three semitones above the root make the chord minor, four make it major.
        const int third = root + (kMinor[bar] ? 3 : 4);
        for (int i = 0; i < 8; ++i) {
            const double t = (bar * 8 + i) * kEighth;
            Voice bass;
            bass.wave = Wave::Triangle;
            // The bass jumps between the root and its octave on alternate eighths.
            bass.freq = freqOf(i % 2 ? root + 12 : root);
            bass.start = t;
            bass.length = kEighth * 0.9;
            bass.volume = 0.32;
            bass.decay = 5;
            s.add(bass);
            if (i % 2 == 1)
                for (int n : {root + 24, third + 24, root + 31}) {
                    Voice stab;
                    stab.wave = Wave::Square;
                    stab.freq = freqOf(n);
                    stab.start = t;
                    stab.length = kEighth * 0.7;
                    stab.volume = 0.035;
                    stab.decay = 9;
                    stab.lowpass = 2200;
                    stab.pan = -0.25;
                    s.add(stab);
                }
        }
        // a soft sparkle of sixteenths through the chord in the middle section
        if (bar >= 8 && bar < 16)
            for (int k = 0; k < 16; ++k) {
                // Four rising notes, repeated four times in a bar. Each step is 0.125 seconds and
                // each note lasts 0.1, so they stay separate.
                const int arp[4] = {root + 36, third + 36, root + 43, root + 48};
                Voice v;
                v.wave = Wave::Sine;
                v.freq = freqOf(arp[k % 4]);
                v.start = bar * 2.0 + k * kEighth / 2;
                v.length = 0.1;
                v.volume = 0.05;
                v.decay = 25;
                v.pan = 0.5;
                s.add(v);
            }
    }
}

void addDrums(Sound& s)
{
    for (int beat = 0; beat < kBars * 4; ++beat) {
        const double t = beat * 2 * kEighth;
        // Beats count from zero, so the kick falls on the first and third beat of a bar and the
        // snare on the second and fourth.
        if (beat % 2 == 0) {
            Voice kick;
            kick.freq = 140;
            kick.freqEnd = 45;
            kick.start = t;
            kick.length = 0.18;
            kick.volume = 0.5;
            kick.decay = 16;
            s.add(kick);
        } else {
            Voice snare;
            snare.wave = Wave::Noise;
            snare.start = t;
            snare.length = 0.16;
            snare.volume = 0.16;
            snare.decay = 22;
            snare.lowpass = 5000;
            s.add(snare);
            // A short low tone under the noise gives the snare its body.
            Voice body;
            body.freq = 190;
            body.start = t;
            body.length = 0.1;
            body.volume = 0.15;
            body.decay = 30;
            s.add(body);
        }
        for (int half = 0; half < 2; ++half) {
            Voice hat;
            hat.wave = Wave::Noise;
            hat.start = t + half * kEighth;
            hat.length = 0.04;
            hat.volume = half ? 0.05 : 0.035;
            hat.decay = 90;
            hat.pan = 0.3;
            s.add(hat);
        }
    }
}

/// Notes that ring past the loop's end are folded back onto its start, so the loop is seamless.
std::vector<float> foldedLoop(const Sound& s)
{
    // Samples of the two channels alternate. Rounding to whole frames before doubling keeps the
    // count even, so the folded tail meets its own channel. The last melody note's echo runs from
    // 39.875 to 40.35 seconds, and its final 0.35 seconds land at the start. The tail must not be
    // longer than the loop, or the sum would run past the end of out.
    const size_t loopFrames = static_cast<size_t>(kLoop * kSampleRate) * 2;
    std::vector<float> out(s.data().begin(), s.data().begin() + loopFrames);
    for (size_t i = loopFrames; i < s.data().size(); ++i)
        out[i - loopFrames] += s.data()[i];
    return out;
}

bool encodeMp3(const std::vector<float>& stereo, const std::string& path)
{
    std::vector<short> pcm(stereo.size());
    // Limiting to -1 and 1 before scaling keeps the result within a short: 1.5 becomes 32767 and
    // does not wrap round.
    for (size_t i = 0; i < stereo.size(); ++i)
        pcm[i] = static_cast<short>(std::lround(std::fmax(-1.0, std::fmin(1.0, stereo[i])) * 32767));
    lame_t lame = lame_init();
    lame_set_in_samplerate(lame, kSampleRate);
    lame_set_num_channels(lame, 2);
    lame_set_brate(lame, 112);
    lame_set_quality(lame, 5);
    lame_set_bWriteVbrTag(lame, 1);
    if (lame_init_params(lame) < 0) {
        std::fprintf(stderr, "assetgen: LAME refused its parameters\n");
        lame_close(lame);
        return false;
    }
    const int frames = static_cast<int>(pcm.size() / 2);
    // LAME's worst case is 1.25 bytes per frame plus 7200; the remainder leaves room for the
    // flush, which writes behind the encoded data.
    std::vector<unsigned char> mp3(static_cast<size_t>(1.25 * frames + 7200 + 16384));
    int size = lame_encode_buffer_interleaved(lame, pcm.data(), frames, mp3.data(), static_cast<int>(mp3.size()));
    if (size >= 0) {
        const int tail = lame_encode_flush(lame, mp3.data() + size, static_cast<int>(mp3.size()) - size);
        // A negative result from the flush replaces the size, so one test below covers both calls.
        size = tail < 0 ? tail : size + tail;
    }
    if (size < 0) {
        std::fprintf(stderr, "assetgen: LAME failed with %d\n", size);
        lame_close(lame);
        return false;
    }
    mp3.resize(static_cast<size_t>(size));
    // the first frame was reserved for the Info tag (encoder delay and padding, for gapless loops)
    unsigned char tag[4096];
    // The tag describes the finished stream, so it is fetched after the flush and before the
    // encoder is closed. It overwrites the reserved frame, which leaves the file's length
    // unchanged.
    const size_t tagSize = lame_get_lametag_frame(lame, tag, sizeof tag);
    for (size_t i = 0; i < tagSize && i < mp3.size(); ++i)
        mp3[i] = tag[i];
    lame_close(lame);
    return writeBinaryFile(path, std::vector<uint8_t>(mp3.begin(), mp3.end()));
}

} // namespace

bool writeMusic(const Output& out)
{
    // The two extra seconds hold what rings past the loop's end until foldedLoop moves it.
    Sound song(kLoop + 2.0, 2);
    addBassAndChords(song);
    addLead(song);
    addDrums(song);
    // The level is set before the folding, so the start of the loop can end up louder than this
    // where the tail is added. encodeMp3 limits anything beyond full scale.
    song.normalize(0.7);
    return encodeMp3(foldedLoop(song), out.rootPath("Sound/bg.mp3"));
}

} // namespace assetgen
