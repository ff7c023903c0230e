/*
 * Replays the light's run and the roll by adding up frame times in a loop. longestMainRunStep
 * scans the frame lists that mainRunStepFrames builds, while rollFrames stands alone.
 */
#include "RunTiming.h"

#include <algorithm>

namespace assetgen {

std::vector<int> mainRunStepFrames(int start, int winIndex)
{
    // Single precision, as the play screen counts, so rounding lands on the same frames.
    const float frame = 1.0f / kFramesPerSecond;
    // 96 is four laps of 24, so from 5 to 2 takes 93 steps, and (5 + 93) % 24 is 2.
    const int steps = winIndex + 96 - start;
    float interval = 2.38f / float(winIndex + 96) + 0.2f;
    float elapsed = 0;
    std::vector<int> frames;
    for (int k = 1; int(frames.size()) < steps; ++k) {
        elapsed += frame;
        if (elapsed <= interval)
            continue;
        // Restarting from zero drops the overshoot past the interval, so each step lasts a whole
        // number of frames.
        elapsed = 0;
        if (frames.size() <= 7)
            interval -= 0.025f;
        frames.push_back(k);
        if (int(frames.size()) >= steps - 7)
            interval += 0.07f;
    }
    return frames;
}

double longestMainRunStep()
{
    int longest = 0;
    for (int start = 0; start < 24; ++start)
        for (int winIndex = 0; winIndex < 24; ++winIndex) {
            const std::vector<int> frames = mainRunStepFrames(start, winIndex);
            for (size_t i = 1; i < frames.size(); ++i)
                longest = std::max(longest, frames[i] - frames[i - 1]);
        }
    return double(longest) / kFramesPerSecond;
}

int rollFrames()
{
    const float frame = 1.0f / kFramesPerSecond;
    float left = 3;
    int frames = 0;
    while (left >= 0) {
        left -= frame;
        ++frames;
    }
    return frames;
}

} // namespace assetgen
