// The action manager: tags, stopping, pausing, and changes made while actions step.
#include "ActionTestSupport.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"

using namespace engine;

TEST_F(ActionTest, StopByTagStopsOnlyThatAction)
{
    Action* moving = node->runAction(MoveBy::create(1, Point(60, 0)));
    moving->setTag(10);
    Action* waiting = node->runAction(DelayTime::create(1));
    waiting->setTag(12);
    EXPECT_EQ(node->getActionByTag(10), moving);
    node->stopActionByTag(10);
    EXPECT_EQ(node->getActionByTag(10), nullptr);
    EXPECT_EQ(node->getActionByTag(12), waiting);
    stepFrames(30);
    EXPECT_EQ(node->getPosition(), Point(0, 0));
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(ActionTest, ActionStartedInsideACallbackBeginsAtTheNextStep)
{
    RefPtr<Node> other(Node::create());
    other->onEnter();
    node->runAction(CallFunc::create([&] { other->runAction(MoveBy::create(0.5f, Point(30, 0))); }));
    stepFrames(1, 0.25f);
    EXPECT_EQ(other->getPosition(), Point(0, 0));
    stepFrames(1, 0.25f);
    EXPECT_FLOAT_EQ(other->getPosition().x, 15);
    other->onExit();
    other->cleanup();
}

TEST_F(ActionTest, CallbackMayStopEveryActionOfItsNode)
{
    bool laterRan = false;
    node->runAction(CallFunc::create([&] { node->stopAllActions(); }));
    node->runAction(CallFunc::create([&] { laterRan = true; }));
    stepFrames(1);
    EXPECT_FALSE(laterRan);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, PausedNodeKeepsItsActionsWithoutAdvancing)
{
    node->runAction(MoveBy::create(0.5f, Point(30, 0)));
    node->pauseSchedulerAndActions();
    stepFrames(60);
    EXPECT_EQ(node->getPosition(), Point(0, 0));
    node->resumeSchedulerAndActions();
    stepFrames(30);
    EXPECT_FLOAT_EQ(node->getPosition().x, 30);
}

TEST_F(ActionTest, RunningActionsKeepTheirNodeAlive)
{
    Node* loose = Node::create();
    loose->onEnter();
    loose->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([] {})));
    AutoreleasePool::getInstance()->drain();
    EXPECT_EQ(loose->getReferenceCount(), 1u);  // only the manager holds it
    loose->onExit();
    stepFrames(1);
    EXPECT_EQ(loose->numberOfRunningActions(), 1u);
    loose->cleanup();  // stops the actions, and the manager lets go
}
