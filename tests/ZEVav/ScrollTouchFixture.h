// Test support for the scrolling layers: a running scene, one finger injected through the
// director's touch dispatcher, and a pinned clock that moves with the frames, so release
// velocities and per-frame physics come out exactly.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Clock.h"
#include "engine/events/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace scrolltest {

constexpr float kFrame = 1 / 60.f;

class ScrollTouchFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        director().runWithScene(engine::Scene::create());
        director().step(kFrame);
    }
    void TearDown() override { director().reset(); }

    static engine::Director& director() { return *engine::Director::getInstance(); }
    static engine::TouchDispatcher& touches() { return *director().getTouchDispatcher(); }
    static engine::Scene* scene() { return director().getRunningScene(); }

    /// Frames of game time; the clock moves with them.
    void frames(int count, float dt = kFrame)
    {
        for (int i = 0; i < count; ++i) {
            clock.advance(dt);
            director().step(dt);
        }
    }
    void press(const engine::Point& at)
    {
        finger = at;
        touches().touchBegan(0, finger);
    }
    /// The finger moves by delta, seconds after the previous event.
    void moveBy(const engine::Point& delta, double seconds = kFrame)
    {
        clock.advance(seconds);
        finger += delta;
        touches().touchMoved(0, finger);
    }
    void release(double seconds = 0)
    {
        clock.advance(seconds);
        touches().touchEnded(0, finger);
    }
    /// A drag of many small steps, released at once.
    void dragInSteps(const engine::Point& from, const engine::Point& step, int count)
    {
        press(from);
        for (int i = 0; i < count; ++i)
            moveBy(step);
        release();
    }

    engine::ClockPin clock{1000};
    engine::Point finger;
};

} // namespace scrolltest
