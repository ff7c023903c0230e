// The game-wide timer: scheduled on the director's scheduler, paused and resumed with the
// app, and unscheduled when stopped or replaced.
#include "ui/GlobalSchedule.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/events/Scheduler.h"
#include "engine/scene/Director.h"

namespace {

// Drives the game-wide timer through its static start, pause, resume and stop calls and checks the
// outcome on the director's scheduler and in the captured log lines. The helpers ask the scheduler
// for the pair of update callback and target, so a null or unscheduled timer counts as not
// scheduled. The current timer is reached through static calls and outlives a test body, so the
// fixture stops it after each test.
engine::Scheduler* scheduler()
{
    return engine::Director::getInstance()->getScheduler();
}

bool isScheduled(GlobalSchedule* timer)
{
    return timer && scheduler()->isScheduled(&GlobalSchedule::globalUpdate, timer);
}

class GlobalScheduleTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // stop() writes its clean line even when no timer runs, so the capture has to exist before
        // the call.
        engine::LogCapture quiet;
        GlobalSchedule::stop();
    }
};

TEST_F(GlobalScheduleTest, StartPauseResumeStop)
{
    engine::LogCapture log;
    GlobalSchedule::start(1, 0.5f);
    GlobalSchedule* timer = GlobalSchedule::current();
    EXPECT_TRUE(isScheduled(timer));
    EXPECT_EQ(log.getLines(), std::vector<std::string>{"GlobalSchedule()"});

    GlobalSchedule::pause();
    EXPECT_TRUE(scheduler()->isTargetPaused(timer));
    GlobalSchedule::resume();
    EXPECT_FALSE(scheduler()->isTargetPaused(timer));

    // Drops the lines written so far, so the last comparison sees what stop() alone writes.
    log.clear();
    GlobalSchedule::stop();
    EXPECT_EQ(GlobalSchedule::current(), nullptr);
    EXPECT_EQ(log.getLines(), (std::vector<std::string>{"GlobalSchedule().clean()", "GlobalSchedule().~()"}));
}

TEST_F(GlobalScheduleTest, WithoutATimerOnlyTheLinesAreWritten)
{
    engine::LogCapture log;
    GlobalSchedule::pause();
    GlobalSchedule::resume();
    GlobalSchedule::stop();
    EXPECT_EQ(log.getLines(), (std::vector<std::string>{"GlobalSchedule().pause()", "GlobalSchedule().resume()",
                                  "GlobalSchedule().clean()"}));
}

TEST_F(GlobalScheduleTest, StartingAgainEndsTheFirstTimer)
{
    engine::LogCapture log;
    GlobalSchedule::start(1, 0);
    // This reference keeps the first timer alive after the second start, so its address cannot be
    // reused and both comparisons stay meaningful.
    engine::RefPtr<GlobalSchedule> first(GlobalSchedule::current());
    GlobalSchedule::start(2, 0);
    EXPECT_NE(GlobalSchedule::current(), first.get());
    EXPECT_FALSE(isScheduled(first.get()));
    EXPECT_TRUE(isScheduled(GlobalSchedule::current()));
}

} // namespace
