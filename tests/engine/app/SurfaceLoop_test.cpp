/*
 * Drives the surface loop by direct calls, in place of a platform that would report surfaces,
 * touches, keys and pauses. Touches wait for the next step, while pause and resume reach the
 * application at once. Time comes from a pinned clock that the tests move themselves, so the
 * length of each frame can be checked exactly. Loop and director are both shared objects, so the
 * fixture resets them and makes a first surface anew for each test.
 */
#include "engine/app/SurfaceLoop.h"

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/events/KeypadDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;
using Phase = TouchDispatcher::Phase;

namespace {

class Recorder : public TargetedTouchDelegate, public KeypadDelegate, public Application {
public:
    bool onTouchBegan(Touch* touch) override { return note("began", touch); }
    void onTouchMoved(Touch* touch) override { note("moved", touch); }
    void onTouchEnded(Touch* touch) override { note("ended", touch); }
    void onTouchCancelled(Touch* touch) override { note("cancelled", touch); }
    void keyBackClicked() override { calls.push_back("back"); }
    void keyMenuClicked() override { calls.push_back("menu"); }
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }

    std::vector<std::string> calls;

private:
    bool note(const char* phase, Touch* touch)
    {
        char text[64];
        // The pointer's id is part of the text, as in "began 3 480,800", because several touches
        // can be down together.
        std::snprintf(text, sizeof text, "%s %d %.0f,%.0f", phase, touch->getID(), touch->getLocation().x,
            touch->getLocation().y);
        calls.push_back(text);
        return true;
    }
};

// A phone surface of 960 x 1600 pixels showing the 480 x 800 design at twice its scale. No GL
// context is current: the loop keeps the null renderer and still runs the game.
class SurfaceLoopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Director* director = Director::getInstance();
        director->reset();
        // Without this the surface made next would be a later one, not the first, and the loop
        // would keep the state of the previous test.
        loop->resetForTesting();
        // The surface gives the director its frame size, 960 x 1600, which against the design set
        // next makes a scale of 2.
        loop->surfaceCreated(960, 1600);
        director->setDesignResolutionSize(480, 800, ResolutionPolicy::ShowAll);
        director->setAnimationInterval(1.0 / 60);
        director->runWithScene(Scene::create());
        director->getTouchDispatcher()->addTargetedDelegate(&recorder, 0, false);
        director->getKeypadDispatcher()->addDelegate(&recorder);
    }
    void TearDown() override
    {
        // The recorder dies with the fixture, so it has to leave the dispatchers before that.
        Director::getInstance()->getTouchDispatcher()->removeDelegate(&recorder);
        Director::getInstance()->getKeypadDispatcher()->removeDelegate(&recorder);
        Director::getInstance()->reset();
        loop->resetForTesting();
    }
    /// One frame after the engine's clock moved by seconds; the game time it stepped.
    float frameAfter(double seconds)
    {
        clock.advance(seconds);
        loop->step();
        return Director::getInstance()->getDeltaTime();
    }

    SurfaceLoop* loop = SurfaceLoop::getInstance();
    ElapsedClockPin clock{1000};
    Recorder recorder;
};

} // namespace

TEST_F(SurfaceLoopTest, FramesStepByTheEngineClock)
{
    // There is no earlier frame to measure from, so the 5 seconds are not used and the animation
    // interval is taken instead.
    EXPECT_FLOAT_EQ(frameAfter(5), 1.f / 60) << "the first frame steps one interval, whatever the clock did before";
    EXPECT_FLOAT_EQ(frameAfter(0.02), 0.02f);
    EXPECT_FLOAT_EQ(frameAfter(1.0 / 30), 1.f / 30) << "a slow display steps the time that passed";
    EXPECT_FLOAT_EQ(frameAfter(3), float(SurfaceLoop::kMaxFrameSeconds)) << "a stall is capped";
    loop->pause();
    loop->resume();
    // The clock moves after resume, so measuring from the moment of resuming would still see 600
    // seconds. The first frame after a resume has to be treated like the very first one.
    EXPECT_FLOAT_EQ(frameAfter(600), 1.f / 60) << "the time in the background is not game time";
    // Measuring starts again from the frame just before.
    EXPECT_FLOAT_EQ(frameAfter(0.01), 0.01f);
}

TEST_F(SurfaceLoopTest, TouchesOfSeveralPointersArriveInDesignPointsAtTheNextFrame)
{
    const int ids[] = {0, 3};
    // The arrays run in parallel: pointer 0 is at (100, 1600) and pointer 3 at (960, 0).
    const float xs[] = {100, 960}, ys[] = {1600, 0};
    loop->touches(Phase::Began, ids, xs, ys, 2);
    EXPECT_TRUE(recorder.calls.empty()) << "queued for the frame";
    const float movedX[] = {200}, movedY[] = {800};
    // ids + 1 with a count of 1 passes pointer 3 alone.
    loop->touches(Phase::Moved, ids + 1, movedX, movedY, 1);
    // A count of 1 takes only the first entry of each array, so this lifts pointer 0 where it
    // began.
    loop->touches(Phase::Ended, ids, xs, ys, 1);
    loop->touches(Phase::Cancelled, ids + 1, movedX, movedY, 1);
    frameAfter(1.0 / 60);
    // Surface pixels run y down from the top; design points run y up at half the scale.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"began 0 50,0", "began 3 480,800", "moved 3 100,400",
                                  "ended 0 50,0", "cancelled 3 100,400"}));
}

TEST_F(SurfaceLoopTest, SurfaceSizeChangesMoveTheFrame)
{
    loop->surfaceChanged(480, 800);
    const int id = 1;
    const float x = 240, y = 200;
    loop->touches(Phase::Began, &id, &x, &y, 1);
    frameAfter(1.0 / 60);
    // At the new scale of 1, y is 800 - 200 = 600. With the old surface size the same touch would
    // have landed at 120,700.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"began 1 240,600"}));
    loop->surfaceChanged(0, 0);
    EXPECT_EQ(Director::getInstance()->getFrameSize(), Size(480, 800)) << "an empty size is no surface size";
}

TEST_F(SurfaceLoopTest, BackAndMenuKeysAreTakenAndOthersLeftToThePlatform)
{
    EXPECT_TRUE(loop->keyDown(SurfaceLoop::kKeyCodeBack));
    EXPECT_TRUE(loop->keyDown(SurfaceLoop::kKeyCodeMenu));
    // The answer tells the caller whether the key was used; false leaves it to the platform's own
    // handling.
    EXPECT_FALSE(loop->keyDown(24)) << "volume up stays the platform's";
    frameAfter(1.0 / 60);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"back", "menu"}));
}

TEST_F(SurfaceLoopTest, PauseAndResumeReachTheApplicationOnceEach)
{
    loop->pause();
    loop->pause();
    loop->resume();
    loop->resume();
    loop->pause();
    // A repeated call changes nothing, but the last pause follows a resume and so counts again.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"background", "foreground", "background"}));
    EXPECT_TRUE(loop->isPaused());
}

TEST_F(SurfaceLoopTest, NothingIsDrawnWithoutASurface)
{
    frameAfter(1.0 / 60);
    // Taken after one drawn frame, so the counts below show only what losing and regaining the
    // surface does.
    const unsigned drawn = Director::getInstance()->getTotalFrames();
    loop->surfaceDestroyed();
    frameAfter(1.0 / 60);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), drawn);
    // The false answer tells a caller not to launch the game again; it is no failure, as the next
    // frame is drawn.
    EXPECT_FALSE(loop->surfaceCreated(960, 1600)) << "a later surface is not the first";
    frameAfter(1.0 / 60);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), drawn + 1);
}

TEST_F(SurfaceLoopTest, OnlyTheThreadOfTheFirstSurfaceMayCallIn)
{
    LogCapture log;
    EXPECT_TRUE(loop->checkGLThread("here"));
    // Starts as true so that the false below can only come from the call.
    bool other = true;
    // The thread is joined at once, so its write to other is finished before the value is read.
    std::thread([&] { other = loop->checkGLThread("EngineNative.nativeStep"); }).join();
    EXPECT_FALSE(other);
    EXPECT_TRUE(log.contains("EngineNative.nativeStep called off the GL thread: ignored"));
    // Forgets the thread of the first surface. Until a new surface is made no thread is bound, so
    // a call from any of them passes.
    loop->resetForTesting();
    std::thread([&] { other = loop->checkGLThread("before any surface"); }).join();
    EXPECT_TRUE(other);
}
