/*
 * Compares the wall clock with the elapsed clock, first running freely and then pinned to chosen
 * values. A pin holds for the life of its object, so the inner block decides when the elapsed
 * clock is on its own.
 */
#include "engine/base/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace engine;

TEST(Clock, ElapsedRealtimeMovesForwardWithRealTime)
{
    const double before = elapsedRealtime();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const double after = elapsedRealtime();
    // One millisecond less than the sleep, as slack for rounding.
    EXPECT_GE(after - before, 0.019);
    EXPECT_GT(before, 0);
}

TEST(Clock, WallAndElapsedPinsAreIndependent)
{
    ClockPin wall(1700000000);
    EXPECT_DOUBLE_EQ(elapsedRealtime(), 1700000000) << "a pinned session's elapsed clock follows its wall clock";
    wall.advance(30);
    EXPECT_DOUBLE_EQ(elapsedRealtime(), 1700000030);
    {
        ElapsedClockPin elapsed(500);
        wall.set(1800000000);
        EXPECT_DOUBLE_EQ(now(), 1800000000);
        EXPECT_DOUBLE_EQ(elapsedRealtime(), 500) << "moving the wall clock does not move the elapsed clock";
        elapsed.advance(2.5);
        EXPECT_DOUBLE_EQ(elapsedRealtime(), 502.5);
        EXPECT_DOUBLE_EQ(now(), 1800000000);
    }
    // With its own pin gone, the elapsed clock follows the wall again, including the change made
    // meanwhile.
    EXPECT_DOUBLE_EQ(elapsedRealtime(), 1800000000);
}
