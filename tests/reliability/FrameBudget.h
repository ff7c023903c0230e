// FrameBudget: the longest a frame may take while the network misbehaves: 50 ms natively,
// where a frame that parsed a long answer or decoded an icon on the main thread takes more.
// An emulated CPU does everything slower by one factor, measured, not guessed: the same
// fixed workload timed in this process and in the build machine's native calibration
// program (JUBILORA_NATIVE_FRAME_CALIBRATION) gives it.
#pragma once

#include <cstdio>
#include <string>

#include "support/CalibrationWorkload.h"
#include "support/Emulator.h"

struct FrameBudget {
    double milliseconds = 0; // 0: it could not be computed, and why says why
    double slowdown = 1;
    std::string why;
};

constexpr double kNativeFrameBudgetMs = 50;

inline FrameBudget measureFrameBudget()
{
    FrameBudget budget;
    if (!isEmulated()) {
        budget.milliseconds = kNativeFrameBudgetMs;
        return budget;
    }
    const std::string program = JUBILORA_NATIVE_FRAME_CALIBRATION;
    double nativeMs = 0;
    if (FILE* output = program.empty() ? nullptr : ::popen(program.c_str(), "r")) {
        if (std::fscanf(output, "%lf", &nativeMs) != 1)
            nativeMs = 0;
        ::pclose(output);
    }
    if (!(nativeMs > 0)) {
        budget.why = "no native calibration from '" + program + "' (configure the emulated build with "
            "-DJUBILORA_NATIVE_FRAME_CALIBRATION=<native build>/tests/reliability/jubilora_frame_calibration)";
        return budget;
    }
    budget.slowdown = std::max(1.0, calibrationWorkloadMs() / nativeMs);
    budget.milliseconds = kNativeFrameBudgetMs * budget.slowdown;
    return budget;
}
