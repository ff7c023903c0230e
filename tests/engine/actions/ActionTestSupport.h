// Helpers for action tests: a node on the stage and frames stepped by hand.
#pragma once

#include <gtest/gtest.h>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/events/Scheduler.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

class ActionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        node = engine::RefPtr<engine::Node>(engine::Node::create());
        node->onEnter();
    }
    void TearDown() override
    {
        node->onExit();
        node->cleanup();
        node = nullptr;
        engine::Director::getInstance()->reset();
    }
    /// Steps the actions frames times by dt seconds.
    void stepFrames(int frames, float dt = 1 / 60.f)
    {
        for (int i = 0; i < frames; ++i)
            engine::Director::getInstance()->getActionManager()->update(dt);
    }

    engine::RefPtr<engine::Node> node;
};
