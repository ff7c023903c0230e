/*
 * Mixes synthesised notes into one buffer of interleaved float samples and turns the buffer into
 * 16-bit WAV data. add computes a note sample by sample and sums it onto what is already there;
 * clink builds a struck sound from five such notes. Sums may pass 1, so normalize belongs after
 * the last note and before pcm16, which clamps. Noise notes share one generator state, so their
 * samples depend on the order of the add calls.
 */
#include "Synth.h"

#include "Files.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

constexpr double kTau = 6.283185307179586;

// Only the fraction of phase counts, so the caller may let it grow without limit. The triangle
// runs from -1 at 0 through 0 at 0.25 to 1 at 0.5 and back.
double waveAt(Wave wave, double phase, double pulseWidth, uint32_t& noise)
{
    const double p = phase - std::floor(phase);
    switch (wave) {
    case Wave::Sine: return std::sin(kTau * p);
    case Wave::Triangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    case Wave::Square: return p < pulseWidth ? 0.8 : -0.8;
    case Wave::Saw: return 2 * p - 1;
    case Wave::Noise:
        // An xorshift step: the state must start nonzero or it would stay zero. The low 16 bits, 0
        // to 65535, map onto -1 to 1.
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        return (noise & 0xffff) / 32767.5 - 1.0;
    }
    return 0;
}

} // namespace

Sound::Sound(double seconds, int channels)
    : samples(static_cast<size_t>(seconds * kSampleRate) * channels, 0.0f), channelCount(channels)
{
}

void Sound::add(const Voice& v)
{
    const size_t first = static_cast<size_t>(v.start * kSampleRate);
    if (first >= frames())
        return;
    // a note that would run past the end of the sound is released before it, not cut off
    const size_t count = std::min(static_cast<size_t>(v.length * kSampleRate), frames() - first);
    // Taken from the shortened count, so that the release below reaches zero where the note really
    // stops.
    const double length = static_cast<double>(count) / kSampleRate;
    // The glide keeps the full requested length: a note shortened by the end of the buffer follows
    // the same pitch curve and just stops part way.
    const size_t glideCount = static_cast<size_t>(v.length * kSampleRate);
    const double endFreq = v.freqEnd > 0 ? v.freqEnd : v.freq;
    const double release = 0.01;
    // Coefficient of a one-pole low-pass. A cut-off of 1000 Hz gives about 0.133, so each sample
    // moves 13% of the way to the raw wave; 1.0 passes the wave unchanged.
    const double alpha = v.lowpass > 0 ? 1.0 - std::exp(-kTau * v.lowpass / kSampleRate) : 1.0;
    // Panning only lowers the far side: pan 0.5 gives left 0.5 and right 1, and the centre plays
    // both at full level.
    const double left = channelCount == 2 ? std::min(1.0, 1.0 - v.pan) : 1.0;
    const double right = channelCount == 2 ? std::min(1.0, 1.0 + v.pan) : 1.0;
    double phase = 0, filtered = 0;
    for (size_t i = 0; i < count && first + i < frames(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double u = glideCount > 1 ? static_cast<double>(i) / (glideCount - 1) : 0;
        // Equal time steps give equal pitch ratios: from 440 to 880 Hz the halfway point is about
        // 622 Hz, not 660. freq must be above zero.
        double f = v.freq * std::pow(endFreq / v.freq, u);
        if (v.vibratoHz > 0)
            f *= 1 + v.vibratoDepth * std::sin(kTau * v.vibratoHz * t);
        // Summing the phase keeps the wave continuous while the frequency changes; computing it as
        // f * t would make it jump.
        phase += f / kSampleRate;
        double env = t < v.attack ? t / v.attack : (v.decay > 0 ? std::exp(-v.decay * (t - v.attack)) : 1.0);
        const double toEnd = length - t;
        if (toEnd < release)
            env *= std::max(0.0, toEnd / release);
        const double raw = waveAt(v.wave, phase, v.pulseWidth, noiseState);
        filtered += alpha * (raw - filtered);
        const double s = filtered * env * v.volume;
        const size_t at = (first + i) * channelCount;
        samples[at] += static_cast<float>(s * left);
        if (channelCount == 2)
            samples[at + 1] += static_cast<float>(s * right);
    }
}

void Sound::clink(double start, double baseFreq, double volume, double ring)
{
    constexpr double kPartials[] = {1.0, 1.58, 2.31, 2.93, 3.87};
    constexpr double kLevels[] = {1.0, 0.6, 0.45, 0.3, 0.2};
    for (int i = 0; i < 5; ++i) {
        Voice v;
        v.freq = baseFreq * kPartials[i];
        v.start = start;
        v.length = 0.35 * ring;
        v.volume = volume * kLevels[i];
        v.attack = 0.001;
        // Higher partials die away sooner. ring stretches length and decay time together: at 2 the
        // note lasts 0.7 s and the first partial decays at 7 instead of 14, so it ends equally
        // faint.
        v.decay = (14 + 7 * i) / ring;
        add(v);
    }
}

void Sound::normalize(double peak)
{
    float top = 0;
    for (float s : samples)
        top = std::max(top, std::abs(s));
    // A silent buffer stays as it is, which avoids a division by zero.
    if (top > 0)
        for (float& s : samples)
            s = static_cast<float>(s * peak / top);
}

void Sound::fadeEdges(double seconds)
{
    // Capped at half the sound so that the two fades never overlap on a frame. With n at 0 the
    // loop, and its division, is skipped.
    const size_t n = std::min(frames() / 2, static_cast<size_t>(seconds * kSampleRate));
    for (size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / n;
        for (int c = 0; c < channelCount; ++c) {
            samples[i * channelCount + c] *= g;
            samples[(frames() - 1 - i) * channelCount + c] *= g;
        }
    }
}

std::vector<int16_t> Sound::pcm16() const
{
    std::vector<int16_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767));
    return out;
}

bool Sound::writeWav(const std::string& path) const
{
    const std::vector<int16_t> pcm = pcm16();
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    // Writes the lowest bytes of v, low byte first, as WAV requires on any machine.
    const auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    // Byte by byte: GCC 12 at -O3 takes a range insert into the empty vector for an
    // overflow (a false stringop-overflow warning, an error with warnings as errors).
    const auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(t[i]));
    };
    tag("RIFF");
    // The RIFF size leaves out its own 8 bytes: 44 header bytes less 8 is 36.
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);
    put(static_cast<uint32_t>(channelCount), 2);
    put(kSampleRate, 4);
    put(kSampleRate * 2 * channelCount, 4);
    put(2 * channelCount, 2);
    put(16, 2);
    tag("data");
    put(dataBytes, 4);
    for (int16_t s : pcm)
        put(static_cast<uint16_t>(s), 2);
    return writeBinaryFile(path, out);
}

} // namespace assetgen
