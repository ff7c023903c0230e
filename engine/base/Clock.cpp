/*
 * Reads the system clocks as seconds in a double, unless a pin overrides them. The pins' state is
 * two pairs of globals: both clocks read the wall pair, only elapsedRealtime() the other. A pin
 * saves the pair it finds and puts it back on destruction, so nested pins must end in reverse
 * order of creation.
 */
#include "engine/base/Clock.h"

#include <chrono>

#if defined(__linux__)
#include <time.h>
#endif

namespace engine {

namespace {
bool pinned = false;
double pinnedSeconds = 0;
bool elapsedPinned = false;
double pinnedElapsed = 0;

double systemElapsed()
{
#if defined(__linux__)
    // The monotonic clock stops while the device sleeps; the boot clock goes on, as
    // Android's elapsed real time does.
    timespec time{};
    // A failed call falls through to the steady clock below, the path taken on other platforms.
    if (clock_gettime(CLOCK_BOOTTIME, &time) == 0)
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
#endif
    auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(sinceStart).count() / 1e6;
}
} // namespace

double now()
{
    if (pinned)
        return pinnedSeconds;
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count() / 1e6;
}

double elapsedRealtime()
{
    // Checked before the wall pin: with the wall at 100 and elapsed at 5, the result is 5.
    if (elapsedPinned)
        return pinnedElapsed;
    if (pinned)
        return pinnedSeconds;
    return systemElapsed();
}

ClockPin::ClockPin(double seconds) : wasPinned(pinned), previous(pinnedSeconds)
{
    pinned = true;
    pinnedSeconds = seconds;
}

ClockPin::~ClockPin()
{
    pinned = wasPinned;
    pinnedSeconds = previous;
}

void ClockPin::set(double seconds)
{
    pinnedSeconds = seconds;
}

void ClockPin::advance(double seconds)
{
    pinnedSeconds += seconds;
}

ElapsedClockPin::ElapsedClockPin(double seconds) : wasPinned(elapsedPinned), previous(pinnedElapsed)
{
    elapsedPinned = true;
    pinnedElapsed = seconds;
}

ElapsedClockPin::~ElapsedClockPin()
{
    elapsedPinned = wasPinned;
    pinnedElapsed = previous;
}

void ElapsedClockPin::set(double seconds)
{
    pinnedElapsed = seconds;
}

void ElapsedClockPin::advance(double seconds)
{
    pinnedElapsed += seconds;
}

} // namespace engine
