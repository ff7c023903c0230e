// The engine's clocks. now() is the wall clock: seconds since 1970 with microseconds, which
// the device's owner may set to anything. elapsedRealtime() only ever moves forward with
// real time, also while the device sleeps, and no setting of the wall clock moves it: the
// measure of how long ago something happened. Tests pin either with ClockPin and
// ElapsedClockPin so that everything judged against them is repeatable.
#pragma once

namespace engine {

/// Seconds since 1970 (UTC), with a fractional part.
double now();

/// Seconds since an arbitrary start (the boot on Linux and Android), counting sleep. While
/// a ClockPin lives and no ElapsedClockPin does, it follows the pinned wall clock, so that
/// a pinned session's time moves only where its test (or script) moves it.
double elapsedRealtime();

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

/// While it lives, elapsedRealtime() returns the pinned value, whatever the wall clock does.
class ElapsedClockPin {
public:
    explicit ElapsedClockPin(double seconds);
    ~ElapsedClockPin();
    ElapsedClockPin(const ElapsedClockPin&) = delete;
    ElapsedClockPin& operator=(const ElapsedClockPin&) = delete;

    void set(double seconds);
    void advance(double seconds);

private:
    bool wasPinned;
    double previous;
};

} // namespace engine
