// calibrationWorkloadMs: how long this CPU takes, at best of five, for a fixed piece of work
// that mixes what a frame does (arithmetic, sorting, formatting and reading numbers). The
// same source runs in an emulated test and in a native program of the build machine, so that
// their ratio is the emulator's slowdown. Each run counts its own time only, so that a busy
// machine moves neither side of the ratio.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/OwnTimeStopwatch.h"

inline double calibrationWorkloadMs()
{
    double best = 1e300;
    for (int run = 0; run < 5; ++run) {
        const OwnTimeStopwatch timed;
        std::vector<uint32_t> numbers(100000);
        uint32_t state = 2463534242u;
        for (uint32_t& number : numbers) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            number = state;
        }
        std::sort(numbers.begin(), numbers.end());
        unsigned long long sum = 0;
        for (size_t i = 0; i < numbers.size(); i += 2)
            sum += std::strtoull(std::to_string(numbers[i]).c_str(), nullptr, 10);
        volatile unsigned long long keep = sum;
        (void)keep;
        best = std::min(best, timed.elapsedMilliseconds());
    }
    return best;
}
