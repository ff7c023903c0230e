// Limiter: keeps a mix of sounds below a ceiling, so effects that overlap never clip. It looks
// 1 ms ahead: a peak on its way lowers the gain smoothly over the millisecond before it
// arrives, and the gain comes back over the release time once the loud part has passed.
// The output is the input delayed by the look-ahead.
#pragma once

#include <cstddef>
#include <deque>
#include <vector>

namespace engine {

class Limiter {
public:
    /// ceiling: the largest sample magnitude let out (0 to 1); release in seconds.
    Limiter(float ceiling, int sampleRate, int channels, float release = 0.08f);

    /// Limits `frames` frames of interleaved samples in place.
    void process(float* samples, size_t frames);
    /// Frames the output lags the input by.
    size_t getLatency() const { return lookAhead; }
    float getCeiling() const { return ceiling; }

private:
    float ceiling;
    int channels;
    size_t lookAhead;
    float releaseStep;
    // The input frames not yet let out, oldest first.
    std::vector<float> delay;
    size_t delayHead = 0;
    // The gain each frame needs, minimum over the look-ahead window (indices of a falling run).
    std::deque<std::pair<size_t, float>> window;
    // The released gains of the last look-ahead + 1 frames and their sum: their mean is the gain used.
    std::vector<float> gains;
    size_t gainHead = 0;
    double gainSum = 0;
    float released = 1;
    size_t frameIndex = 0;
};

} // namespace engine
