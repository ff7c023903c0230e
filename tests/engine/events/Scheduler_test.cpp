/*
 * Drives the shared scheduler by hand, calling update with chosen frame lengths, and checks which
 * callbacks fire, in what order and with what dt. It covers per-frame updates, interval timers,
 * changes made from inside callbacks, pausing, and functions posted from other threads. One
 * scheduler instance serves all the tests, so the fixture empties it after each.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/events/Scheduler.h"

using namespace engine;

namespace {

class Target : public Ref {
public:
    // Called when scheduleUpdate is given no function; tick is passed to schedule as a member
    // pointer instead.
    void update(float dt) { updates.push_back(dt); }
    void tick(float dt) { ticks.push_back(dt); }

    std::vector<float> updates;
    std::vector<float> ticks;
};

class SchedulerTest : public ::testing::Test {
protected:
    // Callbacks capture the fixture and its targets, so none may stay scheduled after the test.
    // The zero-length frame then runs functions that are still posted, while what they captured
    // exists.
    void TearDown() override
    {
        scheduler->unscheduleAll();
        scheduler->update(0);
    }

    Scheduler* scheduler = Scheduler::getInstance();
    Target a, b, c;
    std::vector<std::string> journal;
};

} // namespace

TEST_F(SchedulerTest, UpdatesRunEveryFrameByPriorityThenOrder)
{
    // Lower priorities run first and equal ones in the order they were added: c at -1, then b and
    // d at 0, then a at 5.
    scheduler->scheduleUpdate(&a, 5, false, [&](float) { journal.push_back("a5"); });
    scheduler->scheduleUpdate(&b, 0, false, [&](float) { journal.push_back("b0"); });
    scheduler->scheduleUpdate(&c, -1, false, [&](float) { journal.push_back("c-1"); });
    // This target and the one named member live on the test's stack, so both are unscheduled
    // before the body returns.
    Target d;
    scheduler->scheduleUpdate(&d, 0, false, [&](float) { journal.push_back("d0"); });
    scheduler->update(0.016f);
    EXPECT_EQ(journal, (std::vector<std::string>{"c-1", "b0", "d0", "a5"}));

    Target member;
    scheduler->scheduleUpdate(&member, 0, false);
    scheduler->scheduleUpdate(&member, 0, false);
    scheduler->update(0.5f);
    EXPECT_EQ(member.updates, (std::vector<float>{0.5f})) << "one update per target";
    scheduler->unscheduleAllForTarget(&member);
    scheduler->unscheduleUpdate(&d);
    scheduler->update(0.5f);
    EXPECT_EQ(member.updates.size(), 1u);
    // Two frames journal four entries each and the last one three, without d: 4 + 4 + 3 = 11.
    ASSERT_EQ(journal.size(), 11u);
    EXPECT_EQ(std::vector<std::string>(journal.end() - 3, journal.end()),
              (std::vector<std::string>{"c-1", "b0", "a5"}));
}

TEST_F(SchedulerTest, IntervalTimersCatchUpOverLongFrames)
{
    // The field fired lists the dt of each call: the delay for the first call of a delayed timer,
    // the interval otherwise, or the frame's own length when interval and delay are both zero. The
    // repeat count is the number of calls after the first.
    struct Case {
        const char* what;
        float interval;
        unsigned int repeat;
        float delay;
        std::vector<float> frames;
        std::vector<float> fired;
    };
    // In the first row 0.875 s pays for three calls and leaves 0.125 s, which the second frame
    // tops up to a fourth. In the delay row 2.25 s covers the delay of 1.0 and two intervals of
    // 0.5, with 0.25 left over. The last two rows add fractions that binary floats cannot hold
    // exactly, so rounding must not cost the final call.
    const Case cases[] = {
        {"one frame covers three intervals", 0.25f, Scheduler::kRepeatForever, 0, {0.875f, 0.125f}, {0.25f, 0.25f, 0.25f, 0.25f}},
        {"the remainder carries over", 0.5f, Scheduler::kRepeatForever, 0, {0.375f, 0.375f, 0.375f}, {0.5f, 0.5f}},
        {"repeat 2 fires three times", 0.25f, 2, 0, {2.0f, 1.0f}, {0.25f, 0.25f, 0.25f}},
        {"delay then interval in one frame", 0.5f, Scheduler::kRepeatForever, 1.0f, {2.25f}, {1.0f, 0.5f, 0.5f}},
        {"once after a delay", 0, 0, 0.1f, {0.05f, 0.05f, 1.0f}, {0.1f}},
        {"every frame", 0, Scheduler::kRepeatForever, 0, {0.5f, 0.25f}, {0.5f, 0.25f}},
        {"sixty frames make one second", 1.0f, Scheduler::kRepeatForever, 0, std::vector<float>(60, 1 / 60.0f), {1.0f}},
        {"0.1 s in ten 0.01 s frames", 0.1f, 0, 0, std::vector<float>(10, 0.01f), {0.1f}},
    };
    for (const Case& c : cases) {
        std::vector<float> fired;
        scheduler->schedule([&](float dt) { fired.push_back(dt); }, &a, c.interval, c.repeat, c.delay, false, "timer");
        for (float frame : c.frames)
            scheduler->update(frame);
        ASSERT_EQ(fired.size(), c.fired.size()) << c.what;
        for (size_t i = 0; i < fired.size(); ++i)
            EXPECT_NEAR(fired[i], c.fired[i], 1e-6) << c.what << " #" << i;
        // A timer with a finite repeat count takes itself out after its last call; only the
        // endless ones remain.
        EXPECT_EQ(scheduler->isScheduled("timer", &a), c.repeat == Scheduler::kRepeatForever) << c.what;
        // The rows share one key and target, so an endless timer has to go before the next row
        // schedules its own.
        scheduler->unschedule("timer", &a);
    }
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleAndScheduleDuringTheFrame)
{
    // Stops b before its turn comes, and adds a timer that waits for the next update although its
    // interval is zero.
    scheduler->schedule([&](float) {
        journal.push_back("a");
        scheduler->unschedule("b", &b);
        scheduler->unscheduleUpdate(&c);
        scheduler->schedule([&](float) { journal.push_back("new"); }, &c, 0, false, "new");
        scheduler->unschedule("a", &a);
    }, &a, 0.25f, false, "a");
    scheduler->schedule([&](float) { journal.push_back("b"); }, &b, 0.25f, false, "b");
    // Scheduled last but journalled first: updates run ahead of interval timers within a frame.
    // The callback of a therefore removes this one too late for the first frame, and the effect
    // shows in the second.
    scheduler->scheduleUpdate(&c, 0, false, [&](float) { journal.push_back("update c"); });

    scheduler->update(1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"update c", "a"})) << "a fired once though the frame spans four";
    scheduler->update(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"update c", "a", "new"}));
}

TEST_F(SchedulerTest, ATimerRescheduledFromItsOwnCallbackStartsAfresh)
{
    int fired = 0;
    // The function refers to itself by reference, so it can be called only while this local lives.
    // The last timer it schedules is dropped in TearDown before another frame runs.
    std::function<void(float)> chain = [&](float) {
        ++fired;
        scheduler->scheduleOnce(chain, &a, 0.5f, "chain");
    };
    scheduler->scheduleOnce(chain, &a, 0.5f, "chain");
    scheduler->update(0.5f);
    // The new timer counts from zero, so 0.25 s is only half its way and the second call needs the
    // next frame.
    scheduler->update(0.25f);
    EXPECT_EQ(fired, 1);
    scheduler->update(0.25f);
    EXPECT_EQ(fired, 2);
    // The finished timer and the one added from its callback share a key, so clearing away the
    // first must leave the second in place.
    EXPECT_TRUE(scheduler->isScheduled("chain", &a));
}

TEST_F(SchedulerTest, PausedTargetsNeitherRunNorAdvance)
{
    scheduler->schedule(&Target::tick, &a, 1.0f, Scheduler::kRepeatForever, 0, false);
    scheduler->scheduleUpdate(&a, 0, false);
    scheduler->schedule(&Target::tick, &b, 1.0f, Scheduler::kRepeatForever, 0, false);
    scheduler->schedule(&Target::tick, &c, 1.0f, Scheduler::kRepeatForever, 0, true);

    scheduler->update(0.75f);
    scheduler->pauseTarget(&a);
    EXPECT_TRUE(scheduler->isTargetPaused(&a));
    EXPECT_TRUE(scheduler->isTargetPaused(&c));
    // Target b had 0.75 s saved up, so 5.75 s in total gives it five calls. For a these 5 s count
    // neither as calls nor as progress.
    scheduler->update(5.0f);
    EXPECT_TRUE(a.ticks.empty());
    EXPECT_EQ(a.updates.size(), 1u);
    EXPECT_EQ(b.ticks.size(), 5u);

    scheduler->resumeTarget(&a);
    scheduler->resumeTarget(&c);
    EXPECT_FALSE(scheduler->isTargetPaused(&a));
    scheduler->update(0.25f);
    EXPECT_EQ(a.ticks.size(), 1u) << "0.75 s before the pause + 0.25 s after";
    // c was paused from the start and has gathered just the last 0.25 s.
    EXPECT_TRUE(c.ticks.empty());

    EXPECT_TRUE(scheduler->isScheduled(&Target::tick, &a));
    scheduler->unschedule(&Target::tick, &a);
    EXPECT_FALSE(scheduler->isScheduled(&Target::tick, &a));
    // Two members with the same signature need different keys, or a timer on one could be taken
    // for a timer on the other.
    EXPECT_NE(Scheduler::keyFor(&Target::tick), Scheduler::keyFor(&Target::update));
}

TEST_F(SchedulerTest, ATargetIsPausedOnlyWhenEveryCallbackOfItIs)
{
    EXPECT_FALSE(scheduler->isTargetPaused(&a)) << "nothing scheduled";
    scheduler->schedule(&Target::tick, &a, 1.0f, Scheduler::kRepeatForever, 0, true);
    scheduler->scheduleUpdate(&a, 0, false);
    EXPECT_FALSE(scheduler->isTargetPaused(&a)) << "its update still runs";
    scheduler->schedule(&Target::tick, &b, 1.0f, Scheduler::kRepeatForever, 0, false);
    scheduler->scheduleUpdate(&b, 0, true);
    EXPECT_FALSE(scheduler->isTargetPaused(&b)) << "its timer still runs";
    // Reaches timers and updates alike; the update of b was paused already, and now its timer is
    // too.
    scheduler->pauseTarget(&b);
    EXPECT_TRUE(scheduler->isTargetPaused(&b));
}

TEST_F(SchedulerTest, FunctionsFromOtherThreadsRunOnlyInsideUpdateInPostingOrder)
{
    constexpr int kThreads = 4, kEach = 500;
    // Neither this nor ranOn has a lock: the functions that write to them run inside update, on
    // this thread.
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread::id> ranOn;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value because the loop moves on while the thread runs.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                scheduler->performFunctionInMainThread([&, t, i] {
                    seen[t].push_back(i);
                    ranOn.push_back(std::this_thread::get_id());
                });
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // By now 4 * 500 = 2000 functions are waiting, and joining the threads has run none of them.
    EXPECT_TRUE(ranOn.empty());

    int nested = 0;
    scheduler->performFunctionInMainThread([&] { scheduler->performFunctionInMainThread([&] { ++nested; }); });
    scheduler->update(0.016f);
    EXPECT_EQ(ranOn.size(), static_cast<size_t>(kThreads * kEach));
    for (std::thread::id id : ranOn)
        ASSERT_EQ(id, std::this_thread::get_id());
    for (const std::vector<int>& order : seen) {
        ASSERT_EQ(order.size(), static_cast<size_t>(kEach));
        // Order is checked for each posting thread by itself; how the four interleave is left
        // open.
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    }
    EXPECT_EQ(nested, 0) << "posted while running: waits for the next frame";
    scheduler->update(0.016f);
    EXPECT_EQ(nested, 1);
}
