// The one clock for "now": wall time in seconds since 1970 with microseconds. Tests pin
// it with ClockPin so that everything judged against "now" is repeatable.
#pragma once

namespace engine {

/// Seconds since 1970 (UTC), with a fractional part.
double now();

/// While it lives, now() returns the pinned value (which the test may move).
class ClockPin {
public:
    explicit ClockPin(double seconds);
    ~ClockPin();
    ClockPin(const ClockPin&) = delete;
    ClockPin& operator=(const ClockPin&) = delete;

    void set(double seconds);
    void advance(double seconds);

private:
    bool wasPinned;
    double previous;
};

} // namespace engine
