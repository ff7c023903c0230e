// HostClock: the session's "now". Pinned, it starts at a given time and moves only with
// the session's frames (and a script's "advance"), so a session replays exactly; free,
// it is the wall clock. The embedded server reads it from its own thread.
#pragma once

#include <atomic>
#include <memory>

#include "engine/base/Clock.h"

class HostClock {
public:
    /// start: seconds since 1970 (used when pinned).
    HostClock(bool pinned, double start);

    bool isPinned() const { return pin != nullptr; }
    /// Moves a pinned clock forward; a free one cannot be moved (false).
    bool advance(double seconds);
    /// Seconds since 1970; safe on any thread.
    double now() const;

private:
    std::unique_ptr<engine::ClockPin> pin;
    std::atomic<double> pinnedNow{0};
};
