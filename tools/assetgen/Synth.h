// Sound synthesis in code: a mono or stereo buffer of float samples, simple voices mixed into
// it, and WAV output. Every effect and the music are built from these.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 44100;

enum class Wave { Sine, Triangle, Square, Saw, Noise };

/// One note: a waveform gliding from freq to freqEnd, an attack, an exponential decay to
/// silence, optional vibrato and a soft low-pass (0 = none, else the cut-off in Hz).
struct Voice {
    Wave wave = Wave::Sine;
    double freq = 440, freqEnd = 0; ///< freqEnd 0 keeps the pitch
    double start = 0, length = 0.1; ///< seconds
    double volume = 0.5;
    double attack = 0.004;
    double decay = 6; ///< decay rate per second; 0 holds the level until a short release
    double vibratoHz = 0, vibratoDepth = 0; ///< depth as a fraction of the frequency
    double lowpass = 0;
    double pulseWidth = 0.5; ///< for Square
    double pan = 0; ///< -1 left .. 1 right (stereo buffers only)
};

class Sound {
public:
    explicit Sound(double seconds, int channels = 1);

    void add(const Voice& v);
    /// A struck metal sound (coin, bell): inharmonic partials with fast decay.
    void clink(double start, double baseFreq, double volume, double ring = 1.0);
    /// Scales to the given peak (0..1).
    void normalize(double peak);
    /// Fades in and out over the given seconds to avoid clicks at the ends.
    void fadeEdges(double seconds);

    int channels() const { return channelCount; }
    size_t frames() const { return samples.size() / channelCount; }
    const std::vector<float>& data() const { return samples; }
    std::vector<int16_t> pcm16() const;
    bool writeWav(const std::string& path) const;

private:
    std::vector<float> samples;
    int channelCount;
    uint32_t noiseState = 0x1234567u;
};

} // namespace assetgen
