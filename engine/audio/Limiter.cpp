#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

Limiter::Limiter(float ceilingLevel, int sampleRate, int channelCount, float release)
    : ceiling(std::clamp(ceilingLevel, 0.01f, 1.f)), channels(std::max(1, channelCount)),
      lookAhead(size_t(std::max(1, sampleRate / 1000))),
      releaseStep(1.f - std::exp(-1.f / (std::max(release, 0.001f) * float(std::max(1, sampleRate))))),
      delay(lookAhead * size_t(channels), 0.f), gains(lookAhead + 1, 1.f), gainSum(double(lookAhead + 1))
{
}

void Limiter::process(float* samples, size_t frames)
{
    const size_t width = size_t(channels);
    for (size_t f = 0; f < frames; ++f, ++frameIndex) {
        float* frame = samples + f * width;
        float peak = 0;
        for (size_t c = 0; c < width; ++c)
            peak = std::max(peak, std::fabs(frame[c]));
        const float needed = peak > ceiling ? ceiling / peak : 1.f;
        // The least gain any frame in the window needs, the incoming one included.
        while (!window.empty() && window.back().second >= needed)
            window.pop_back();
        window.emplace_back(frameIndex, needed);
        while (window.front().first + lookAhead < frameIndex)
            window.pop_front();
        // Released gains never rise above that least gain, so their mean over the window,
        // which the delayed frame gets, is at most what that frame needs.
        released = std::min(window.front().second, released + (1.f - released) * releaseStep);
        gainSum += double(released) - double(gains[gainHead]);
        gains[gainHead] = released;
        gainHead = (gainHead + 1) % gains.size();
        const float gain = float(gainSum / double(gains.size()));
        float* oldest = delay.data() + delayHead * width;
        for (size_t c = 0; c < width; ++c) {
            const float out = std::clamp(oldest[c] * gain, -ceiling, ceiling); // rounding's last sliver
            oldest[c] = frame[c];
            frame[c] = out;
        }
        delayHead = (delayHead + 1) % lookAhead;
    }
}

} // namespace engine
