#include "engine/base/Clock.h"

#include <chrono>

namespace engine {

namespace {
bool pinned = false;
double pinnedSeconds = 0;
} // namespace

double now()
{
    if (pinned)
        return pinnedSeconds;
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count() / 1e6;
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

} // namespace engine
