#include "SoundEffects.h"

#include "Atlas.h"
#include "Paint.h"
#include "RunTiming.h"
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>
#include <functional>

namespace assetgen {
namespace {

double note(int midi)
{
    // Equal temperament around A4: note 69 is 440 Hz, 81 is an octave higher at 880 Hz, and each
    // semitone multiplies the frequency by the twelfth root of two.
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

Voice tone(Wave wave, double freq, double start, double length, double volume, double decay)
{
    Voice v;
    v.wave = wave;
    v.freq = freq;
    v.start = start;
    v.length = length;
    v.volume = volume;
    v.decay = decay;
    return v;
}

/// A short marimba-like note: a sine with a quick octave partial.
void pluck(Sound& s, int midi, double start, double volume, double length = 0.18)
{
    s.add(tone(Wave::Sine, note(midi), start, length, volume, 18));
    // Twelve semitones up doubles the frequency; the factor 1.003 detunes this partial slightly
    // from the exact octave. It is shorter and quieter than the fundamental, so the note starts
    // bright and ends as a plain sine.
    s.add(tone(Wave::Sine, note(midi + 12) * 1.003, start, length * 0.6, volume * 0.35, 30));
    Voice click = tone(Wave::Triangle, note(midi + 24), start, 0.02, volume * 0.25, 120);
    s.add(click);
}

/// A bright chip-tune note: a soft square through a low-pass.
void chip(Sound& s, int midi, double start, double length, double volume, double decay = 4)
{
    Voice v = tone(Wave::Square, note(midi), start, length, volume, decay);
    v.lowpass = 3500;
    v.pulseWidth = 0.35;
    s.add(v);
}

Sound buttonClick()
{
    Sound s(0.07);
    Voice v = tone(Wave::Square, 1400, 0, 0.035, 0.5, 40);
    v.freqEnd = 2100;
    v.lowpass = 5000;
    s.add(v);
    s.add(tone(Wave::Sine, 700, 0, 0.06, 0.5, 50));
    return s;
}

Sound betSound(int baseMidi, Wave colour, bool sparkle)
{
    Sound s(0.2);
    pluck(s, baseMidi, 0, 0.6, 0.16);
    // A second voice seven semitones up, a fifth, enters 45 ms after the pluck, so the bet sounds
    // as a quick two-note rise. Its waveform is what the caller varies to tell symbols apart
    // beyond pitch.
    Voice top = tone(colour, note(baseMidi + 7), 0.045, 0.12, 0.3, 16);
    top.lowpass = 4000;
    s.add(top);
    if (sparkle)
        s.clink(0.03, note(baseMidi + 24), 0.15, 0.4);
    return s;
}

Sound bellBet()
{
    Sound s(0.35);
    s.clink(0, 1046, 0.5, 1.0);
    s.clink(0.06, 1318, 0.3, 0.8);
    return s;
}

/// One tick per step of a run, on the frames it steps: a relay's click and a short ring that
/// lasts until the next tick, so a slowing run rings longer between its ticks and never falls
/// silent while it moves.
Sound stepTicks(const std::vector<int>& frames, double ringOut, double high, double low)
{
    const auto seconds = [](int frame) { return double(frame) / kFramesPerSecond; };
    // The list must not be empty, since back() needs an element, and its frames must rise
    // strictly, because each gap between ticks is used as a divisor below.
    Sound s(seconds(frames.back()) + ringOut);
    for (size_t i = 0; i < frames.size(); ++i) {
        const double at = seconds(frames[i]);
        const double gap = i + 1 < frames.size() ? seconds(frames[i + 1]) - at : ringOut;
        // Alternate ticks use the high and the low pitch, beginning with the high one.
        const double freq = i % 2 ? low : high;
        // a little past the next tick, which starts while this one is released
        Voice ring = tone(Wave::Square, freq, at, gap + 0.012, 0.4, 3 / gap);
        ring.lowpass = 4000;
        s.add(ring);
        // The same ring an octave lower gives the tick body. Dividing 3 by the gap keeps decay
        // times gap constant, so the ring fades by the same proportion whether the run is fast or
        // slow.
        s.add(tone(Wave::Sine, freq / 2, at, gap + 0.012, 0.35, 3 / gap));
        Voice click = tone(Wave::Noise, 1, at, 0.006, 0.3, 300);
        click.attack = 0.0005;
        click.lowpass = 6000;
        s.add(click);
    }
    s.fadeEdges(0.003);
    return s;
}

/// One tick of the running light, played on each of its steps: a relay's click, a bright
/// strike that falls away within a few steps of the fast middle (so those still tick rather
/// than hum) and a soft ring that holds through the slowest step, since the next tick cuts it
/// short; so the light never moves in silence, and the last tick rings out as it stops.
Sound spinTick()
{
    const double ring = longestMainRunStep() + 0.1;
    Sound s(ring + 0.02);
    Voice strike = tone(Wave::Square, 988, 0, ring, 0.4, 18);
    strike.lowpass = 4000;
    s.add(strike);
    s.add(tone(Wave::Sine, 494, 0, ring, 0.3, 14));
    Voice hold = tone(Wave::Triangle, 988, 0, ring, 0.16, 2.5);
    s.add(hold);
    Voice click = tone(Wave::Noise, 1, 0, 0.006, 0.3, 300);
    click.attack = 0.0005;
    click.lowpass = 6000;
    s.add(click);
    s.fadeEdges(0.003);
    return s;
}

/// The big/small roll flicks its number every frame; the ticks follow every third frame from
/// the press to the frame the roll ends on.
Sound rollTicks()
{
    std::vector<int> frames;
    // The strict bound keeps the last regular tick at least four frames before the end, so the
    // closing tick added after the loop cannot repeat a frame or crowd the one before it.
    for (int frame = 0; frame + 3 < rollFrames(); frame += 3)
        frames.push_back(frame);
    frames.push_back(rollFrames());
    return stepTicks(frames, 0.12, 1760, 1318);
}

Sound coinShower(double seconds, int coins, double volume)
{
    Sound s(seconds + 0.4);
    // A fixed seed makes the scatter of the coins the same on each run of the tool. The unsigned
    // multiplication below is meant to wrap at 32 bits.
    uint32_t r = 0xC0FFEEu;
    for (int i = 0; i < coins; ++i) {
        r = r * 1664525u + 1013904223u;
        // Coins are spread evenly and each is delayed by less than 30 ms. With 12 coins in 0.7 s
        // the spacing is about 58 ms, so they stay in order. Pitch and volume come from higher
        // bits of the same number: 2300 to 3199 Hz, and 60 to just under 100 percent of the given
        // volume.
        const double t = seconds * i / coins + (r % 1000) / 1000.0 * 0.03;
        const double f = 2300 + (r >> 16) % 900;
        s.clink(t, f, volume * (0.6 + 0.4 * ((r >> 8) % 100) / 100.0), 0.6);
    }
    s.fadeEdges(0.004);
    return s;
}

/// The big or mega win: a rising run into a held chord with coins ringing over it, as long
/// as the banner it plays under (it grows for 0.6 s, stays 1 s and fades for 1 s), so the
/// celebration has no gap before the banner's cheer.
Sound fanfare(bool mega)
{
    constexpr double kBannerSeconds = 2.6;
    const double len = kBannerSeconds;
    Sound s(len);
    const int notes[] = {60, 64, 67, 72, 76, 79};
    const int count = mega ? 6 : 4;
    for (int i = 0; i < count; ++i)
        chip(s, notes[i], i * 0.09, 0.2, 0.35, 6);
    const double hold = count * 0.09;
    for (int n : {72, 76, 79, mega ? 84 : 67}) {
        Voice v = tone(Wave::Square, note(n), hold, len - hold, 0.22, 1.1);
        v.lowpass = 3000;
        v.vibratoHz = 6;
        v.vibratoDepth = 0.006;
        s.add(v);
    }
    s.add(tone(Wave::Triangle, note(48), hold, len - hold, 0.4, 1.0));
    // the chord restruck halfway, as the banner stands
    for (int n : {72, 76, 79})
        chip(s, n + (mega ? 12 : 0), 1.3, 0.5, 0.18, 3);
    const int clinks = mega ? 20 : 14;
    for (int i = 0; i < clinks; ++i)
        s.clink(hold + i * (len - hold - 0.3) / clinks, 2600 + 150 * (i % 3), mega ? 0.18 : 0.14, 0.6);
    s.fadeEdges(0.01);
    return s;
}

Sound winJingle()
{
    Sound s(0.75);
    // A rising C major arpeggio. The last note is held for 0.4 s with a slower decay, and the
    // clink lands on it 80 ms after it starts.
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        chip(s, notes[i], i * 0.08, i == 3 ? 0.4 : 0.12, 0.4, i == 3 ? 5 : 10);
    s.clink(0.32, 2637, 0.2, 0.8);
    return s;
}

Sound failSound()
{
    Sound s(1.1);
    for (int i = 0; i < 3; ++i) {
        // Three falling notes, 62, 60 and 58. The first two slide down one semitone, the last
        // slides four, to 54, and is the one with vibrato, as the rate is zero for the others.
        Voice v = tone(Wave::Saw, note(62 - i * 2), i * 0.22, i == 2 ? 0.6 : 0.2, 0.35, 3);
        v.freqEnd = note(61 - i * 2 - (i == 2 ? 3 : 0));
        v.lowpass = 1600;
        v.vibratoHz = i == 2 ? 7 : 0;
        v.vibratoDepth = 0.02;
        s.add(v);
    }
    return s;
}

Sound jump()
{
    Sound s(0.045);
    Voice v = tone(Wave::Triangle, 1760, 0, 0.04, 0.6, 70);
    v.freqEnd = 2400;
    s.add(v);
    return s;
}

Sound cheer()
{
    Sound s(1.8);
    // a crowd: bands of noise swelling and falling, with a few rising whistles
    for (int band = 0; band < 4; ++band) {
        // Each band starts 20 ms after the one before and lets more treble through, from 900 to
        // 3000 Hz. The last ends at 1.76 s, just inside the sound.
        Voice v = tone(Wave::Noise, 1, 0.02 * band, 1.7, 0.18, 1.3);
        v.attack = 0.25;
        v.lowpass = 900 + band * 700;
        s.add(v);
    }
    for (int i = 0; i < 3; ++i) {
        Voice w = tone(Wave::Sine, 1400 + 300 * i, 0.15 + 0.35 * i, 0.5, 0.12, 2);
        w.freqEnd = 2300 + 300 * i;
        w.vibratoHz = 9;
        w.vibratoDepth = 0.01;
        s.add(w);
    }
    // Short noise bursts every tenth of a second stand for clapping over the crowd.
    for (int i = 0; i < 14; ++i)
        s.add(tone(Wave::Noise, 1, 0.1 + i * 0.1, 0.04, 0.25, 60));
    return s;
}

Sound whoosh()
{
    Sound s(0.7);
    Voice v = tone(Wave::Noise, 1, 0, 0.65, 0.45, 2);
    v.attack = 0.2;
    v.lowpass = 2500;
    s.add(v);
    Voice rise = tone(Wave::Sine, 500, 0, 0.6, 0.2, 3);
    rise.freqEnd = 1800;
    s.add(rise);
    // Five clinks climb from 3000 to 3800 Hz during the second half of the rush.
    for (int i = 0; i < 5; ++i)
        s.clink(0.3 + i * 0.07, 3000 + 200 * i, 0.12, 0.4);
    return s;
}

Sound dieSound()
{
    Sound s(0.6);
    Voice v = tone(Wave::Saw, 420, 0, 0.55, 0.45, 4);
    v.freqEnd = 70;
    v.lowpass = 1800;
    s.add(v);
    return s;
}

Sound hit()
{
    Sound s(0.16);
    // The sine drops from 160 to 55 Hz for the weight of the blow; the brief noise over it gives
    // the contact.
    Voice thump = tone(Wave::Sine, 160, 0, 0.15, 0.8, 25);
    thump.freqEnd = 55;
    s.add(thump);
    Voice crack = tone(Wave::Noise, 1, 0, 0.06, 0.4, 60);
    crack.lowpass = 3000;
    s.add(crack);
    return s;
}

Sound point()
{
    Sound s(0.35);
    pluck(s, 83, 0, 0.5);
    pluck(s, 88, 0.08, 0.5, 0.25);
    return s;
}

Sound wing()
{
    Sound s(0.3);
    for (int i = 0; i < 6; ++i) {
        // Bursts of 40 ms start every 45 ms, leaving 5 ms between beats, and the alternating
        // filter makes the strokes differ.
        Voice v = tone(Wave::Noise, 1, i * 0.045, 0.04, 0.35, 30);
        v.lowpass = 1800 + 300 * (i % 2);
        s.add(v);
    }
    return s;
}

Sound numJump()
{
    Sound s(0.06);
    chip(s, 91, 0, 0.05, 0.4, 40);
    return s;
}

/// One waveform strip: peaks per pixel column, the duration under it.
Canvas waveform(const Sound& s)
{
    Canvas c(300, 70);
    cairo_t* cr = c.cr();
    setColor(cr, Color::hex(0x101018));
    cairo_paint(cr);
    const size_t frames = s.frames();
    const int channels = s.channels();
    setColor(cr, Color::hex(0x46e6ff));
    for (int x = 0; x < 300; ++x) {
        float lo = 0, hi = 0;
        // Neighbouring columns share their boundary, so each frame falls in exactly one column:
        // with 1000 frames, column 0 takes 0 to 2 and column 1 takes 3 to 5. The multiplication
        // must come before the division, or the ranges would lose their fractions.
        for (size_t i = frames * x / 300; i < frames * (x + 1) / 300; ++i)
            for (int ch = 0; ch < channels; ++ch) {
                lo = std::min(lo, s.data()[i * channels + ch]);
                hi = std::max(hi, s.data()[i * channels + ch]);
            }
        // Zero lies at y = 30 and full scale reaches 28 pixels either way. Both extremes start at
        // zero, so a column touches the centre line, and the minimum height of one pixel keeps
        // silence visible.
        cairo_rectangle(cr, x, 30 - hi * 28, 1, std::max(1.0, (hi - lo) * 28.0));
    }
    cairo_fill(cr);
    TextStyle t;
    t.size = 10;
    t.bold = false;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f s", static_cast<double>(frames) / kSampleRate);
    drawText(cr, seconds, t, 150, 63);
    return c;
}

// Mastering levels, the peak of each effect: well below full scale, so that the effects a
// round plays together (a win, its coins, the banner's cheer) sum without reaching it; the
// sounds that repeat many times a second sit lower still.
constexpr double kEffectPeak = 0.5;  // -6 dBFS
constexpr double kRepeatPeak = 0.35; // -9 dBFS

struct Effect {
    const char* file;
    std::function<Sound()> make;
    double peak = kEffectPeak;
};

} // namespace

bool writeSoundEffects(const Output& out)
{
    // slot order of the bets: each symbol gets its own pitch and colour
    const Effect effects[] = {
        {"randombet.wav", buttonClick, kRepeatPeak},
        {"die.wav", dieSound},
        {"hit_2.wav", hit},
        {"point.wav", point},
        {"wing.wav", wing},
        {"apple.wav", [] { return betSound(72, Wave::Triangle, false); }},
        {"orange.wav", [] { return betSound(74, Wave::Triangle, false); }},
        {"pear.wav", [] { return betSound(76, Wave::Sine, false); }},
        {"ring.wav", bellBet},
        {"melon.wav", [] { return betSound(67, Wave::Square, false); }},
        {"star.wav", [] { return betSound(79, Wave::Sine, true); }},
        {"seven.wav", [] { return betSound(81, Wave::Square, true); }},
        {"bar.wav", [] { return betSound(60, Wave::Square, false); }},
        {"randomspin.wav", rollTicks, kRepeatPeak},
        {"spin.wav", spinTick, kRepeatPeak},
        {"randombetwin.wav", [] { return coinShower(0.7, 12, 0.4); }},
        {"bar50.wav", [] { return fanfare(false); }},
        {"mega_win.wav", [] { return fanfare(true); }},
        {"numjump.wav", numJump, kRepeatPeak},
        {"win.wav", winJingle},
        {"jump.wav", jump, kRepeatPeak},
        {"fail.wav", failSound},
        {"mega_win_cheer.wav", cheer},
        {"mega_win_coins.wav", [] { return coinShower(1.4, 30, 0.35); }},
        {"coins_fly.wav", whoosh},
        {"coins.wav", [] {
             Sound s(0.3);
             s.clink(0, 2500, 0.5, 0.7);
             s.clink(0.05, 3100, 0.3, 0.5);
             return s;
         }},
    };
    bool ok = true;
    std::vector<Canvas> strips;
    for (const Effect& e : effects) {
        Sound s = e.make();
        s.normalize(e.peak);
        ok = s.writeWav(out.rootPath(std::string("Sound/") + e.file)) && ok;
        strips.push_back(waveform(s));
    }
    std::vector<std::pair<std::string, const Canvas*>> sheet;
    for (size_t i = 0; i < strips.size(); ++i)
        sheet.emplace_back(effects[i].file, &strips[i]);
    return writeContactSheet(out.previewPath("Sound_effects.png"), "Sound effects", sheet) && ok;
}

} // namespace assetgen
