// Prints how long this machine natively takes for the calibration workload, in milliseconds:
// an emulated test divides its own time for it by this to learn the emulator's slowdown.
#include <cstdio>

#include "support/CalibrationWorkload.h"

int main()
{
    std::printf("%.4f\n", calibrationWorkloadMs());
    return 0;
}
