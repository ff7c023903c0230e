// The action manager: tags, stopping, pausing, and changes made while actions step.
#include <vector>

#include "ActionTestSupport.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"

using namespace engine;

TEST_F(ActionTest, StopByTagStopsOnlyThatAction)
{
    Action* moving = node->runAction(MoveBy::create(1, Point(60, 0)));
    // The tag is set after the action has started, so the lookups below must go by the tag it has
    // now, not the one it had in runAction.
    moving->setTag(10);
    Action* waiting = node->runAction(DelayTime::create(1));
    waiting->setTag(12);
    EXPECT_EQ(node->getActionByTag(10), moving);
    node->stopActionByTag(10);
    EXPECT_EQ(node->getActionByTag(10), nullptr);
    EXPECT_EQ(node->getActionByTag(12), waiting);
    // Half a second is half of both durations: the delay is still running, and a move that had not
    // been stopped would show at x = 30.
    stepFrames(30);
    EXPECT_EQ(node->getPosition(), Point(0, 0));
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(ActionTest, ActionStartedInsideACallbackBeginsAtTheNextStep)
{
    RefPtr<Node> other(Node::create());
    other->onEnter();
    // The callback adds a new target while the manager is in the middle of its update. Had that
    // target been stepped in the same pass, 0.25 s of the 0.5 s move would already have put it at
    // x = 15.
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
    // The action being run is itself among those stopped, and the second one has yet to have its
    // turn in the same step, so the manager must cope with both disappearing under its loop.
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
    // A full second, twice the length of the move. After resuming, 30 frames must still be needed
    // to finish it.
    stepFrames(60);
    EXPECT_EQ(node->getPosition(), Point(0, 0));
    node->resumeSchedulerAndActions();
    stepFrames(30);
    EXPECT_FLOAT_EQ(node->getPosition().x, 30);
}

TEST_F(ActionTest, RunningActionsKeepTheirNodeAlive)
{
    // A raw pointer on purpose: a RefPtr would add a reference and hide whether the manager holds
    // one.
    Node* loose = Node::create();
    loose->onEnter();
    loose->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([] {})));
    // Drops the reference left by create, which leaves the manager's as the only one.
    AutoreleasePool::getInstance()->drain();
    EXPECT_EQ(loose->getReferenceCount(), 1u);  // only the manager holds it
    // Leaving the stage halts the actions but does not remove them, so the count below stays 1.
    // Only cleanup removes them, and loose must not be used after it.
    loose->onExit();
    stepFrames(1);
    EXPECT_EQ(loose->numberOfRunningActions(), 1u);
    loose->cleanup();  // stops the actions, and the manager lets go
}

TEST_F(ActionTest, TargetsKeepTheirStepOrderAsOthersComeAndGo)
{
    // Targets step in the order they got their first action; a target that lost every
    // action and comes back steps after those that stayed, however many left between.
    std::vector<RefPtr<Node>> nodes;
    for (int i = 0; i < 11; ++i) {
        nodes.emplace_back(Node::create());
        nodes.back()->onEnter();
        // Node 10 gets no action here, so it first becomes a target in the second round below.
        if (i < 10)
            nodes.back()->runAction(DelayTime::create(100));
    }
    for (int gone : {0, 2, 4, 6, 8, 9})
        nodes[size_t(gone)]->stopAllActions();
    std::vector<int> order;
    // Added in a different order from the one expected. Nodes 7, 5, 3 and 1 still run their delay
    // and keep their old places, while 10 is new and 0 lost its place, so these two go to the end
    // in the order added: 1, 3, 5, 7, 10, 0.
    for (int i : {10, 7, 5, 3, 1, 0})
        nodes[size_t(i)]->runAction(CallFunc::create([&order, i] { order.push_back(i); }));
    stepFrames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 3, 5, 7, 10, 0}));
    for (int i = 0; i < 11; ++i) {
        // Only 1, 3, 5 and 7 still have their long delay; node 9 is odd too but was stopped above.
        // The callbacks have finished and no longer count.
        int expected = i % 2 == 1 && i < 9 ? 1 : 0;
        EXPECT_EQ(nodes[size_t(i)]->numberOfRunningActions(), size_t(expected)) << i;
    }

    // Node 3 loses its place and gets a new one when its callback is added, so it moves from
    // second to last: 1, 5, 7, 3.
    nodes[3]->stopAllActions();
    order.clear();
    for (int i : {1, 3, 5, 7})
        nodes[size_t(i)]->runAction(CallFunc::create([&order, i] { order.push_back(i); }));
    stepFrames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 5, 7, 3}));
    // The 100 s delays are still running, and cleanup is what ends them.
    for (auto& each : nodes) {
        each->onExit();
        each->cleanup();
    }
}
