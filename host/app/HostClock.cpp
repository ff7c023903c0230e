#include "host/app/HostClock.h"

#include <chrono>

HostClock::HostClock(bool pinned, double start)
{
    if (!pinned)
        return;
    pin = std::make_unique<engine::ClockPin>(start);
    pinnedNow = start;
}

bool HostClock::advance(double seconds)
{
    if (!pin || seconds < 0)
        return false;
    double next = pinnedNow.load() + seconds;
    pin->set(next);
    pinnedNow = next;
    return true;
}

double HostClock::now() const
{
    if (pin)
        return pinnedNow.load();
    // The engine's clock is not for other threads; the wall clock is the same when free.
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count() / 1e6;
}
