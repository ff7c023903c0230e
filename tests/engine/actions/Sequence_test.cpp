// Sequences, spawns and repeats: each part at its time, calls exactly once per round.
#include <string>
#include <vector>

#include "ActionTestSupport.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/CallFuncO.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Place.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TargetedAction.h"
#include "engine/base/Integer.h"

using namespace engine;

TEST_F(ActionTest, SequencePlacesMovesThenCallsAtTheEnd)
{
    std::vector<float> callTimes;
    // Set before each step, so a callback that runs during the step records the time at the end of
    // that frame. The move ends in frame 27, and 27 / 60 = 0.45.
    float clock = 0;
    node->runAction(Sequence::create(Place::create(Point(-240, 400)), MoveTo::create(0.45f, Point(240, 400)),
        CallFunc::create([&] { callTimes.push_back(clock); })));
    for (int frame = 1; frame <= 40; ++frame) {
        clock = frame / 60.f;
        stepFrames(1);
        if (frame == 1) {
            // One frame covers 480 / 27, about 17.8, so x is near -222. Had Place not taken effect
            // before the move read its start, x would be above 0.
            EXPECT_LT(node->getPosition().x, -200) << "placed before moving";
        }
    }
    // The loop runs 13 frames past the end, so a second call would show up here. It is an ASSERT
    // because callTimes[0] is read next.
    ASSERT_EQ(callTimes.size(), 1u);
    EXPECT_NEAR(callTimes[0], 0.45f, 0.001f);
    EXPECT_EQ(node->getPosition(), Point(240, 400));
}

TEST_F(ActionTest, InstantActionsBetweenIntervalsFireOnceInOrder)
{
    std::vector<std::string> log;
    node->runAction(Sequence::create(CallFunc::create([&] { log.push_back("start"); }), DelayTime::create(0.1f),
        CallFunc::create([&] { log.push_back("middle"); }), DelayTime::create(0.1f),
        CallFunc::create([&] { log.push_back("end"); })));
    stepFrames(1);
    EXPECT_EQ(log, std::vector<std::string>({"start"}));
    // 7 frames in all, about 0.117 s: past the first delay but well short of the second, which
    // ends at 0.2 s.
    stepFrames(6);
    EXPECT_EQ(log, std::vector<std::string>({"start", "middle"}));
    // Far more frames than are left, to show that no call is repeated once the sequence is over.
    stepFrames(30);
    EXPECT_EQ(log, std::vector<std::string>({"start", "middle", "end"}));
}

TEST_F(ActionTest, SpawnFinishesEachPartAtItsOwnTime)
{
    node->setScale(1);
    node->setOpacity(255);
    node->runAction(Spawn::create(ScaleTo::create(0.3f, 0.01f), FadeOut::create(0.25f)));
    stepFrames(15);  // 0.25 s
    EXPECT_EQ(node->getOpacity(), 0);
    // The scale has done 5/6 of its way and is near 0.175, so the shorter fade has not cut it off.
    EXPECT_GT(node->getScaleX(), 0.01f);
    stepFrames(3);  // 0.3 s
    EXPECT_FLOAT_EQ(node->getScaleX(), 0.01f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatRunsEveryRoundAndCallsOncePerRound)
{
    int calls = 0;
    node->setOpacity(255);
    // The call takes no time, so a round is 0.8 s or 48 frames. The steps below add up to 24 + 24
    // + 96 = 144 frames, exactly three rounds.
    node->runAction(Repeat::create(
        Sequence::create(FadeOut::create(0.4f), FadeIn::create(0.4f), CallFunc::create([&] { ++calls; })), 3));
    stepFrames(24);  // 0.4 s: first fade out done
    EXPECT_EQ(node->getOpacity(), 0);
    stepFrames(24);
    EXPECT_EQ(calls, 1);
    stepFrames(96);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatForeverCarriesTheOvershootIntoTheNextRound)
{
    node->runAction(RepeatForever::create(RotateBy::create(1.0f, 30)));
    // The second step ends at 1.4 s, 0.4 s into round two. Carrying that over gives 60 + 0.1 * 30
    // = 63 degrees; starting each round from zero would give 30 + 21 = 51.
    stepFrames(3, 0.7f);  // 2.1 s
    EXPECT_NEAR(node->getRotation(), 63, 0.01f);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(ActionTest, CallFormsPassTheNodeAndTheObject)
{
    Node* seen = nullptr;
    int value = 0;
    node->runAction(Sequence::create(CallFuncN::create([&](Node* n) { seen = n; }),
        CallFuncO::create([&](Ref* object) { value = refCast<Integer>(object)->getValue(); }, Integer::create(7))));
    // Both calls are instant, so one step has to run the whole sequence.
    stepFrames(1);
    EXPECT_EQ(seen, node.get());
    EXPECT_EQ(value, 7);
}

TEST_F(ActionTest, CallbackThatRemovesItsNodeEndsTheSequenceSafely)
{
    RefPtr<Node> parent(Node::create());
    parent->onEnter();
    Node* child = Node::create();
    parent->addChild(child);
    bool ranAfter = false;
    // The child is removed, and its actions are stopped, from inside the very sequence that is
    // being stepped. The part after it must not run.
    child->runAction(Sequence::create(CallFuncN::create([](Node* n) { n->removeFromParentAndCleanup(true); }),
        CallFunc::create([&] { ranAfter = true; })));
    stepFrames(2);
    // Releases what the pool still holds for the child, so any object kept alive only until now
    // goes while the test is watching. child must not be used from here on.
    AutoreleasePool::getInstance()->drain();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_FALSE(ranAfter);
    parent->onExit();
}

TEST_F(ActionTest, TargetedActionMovesTheOtherNode)
{
    RefPtr<Node> other(Node::create());
    other->onEnter();
    // The action runs on node, and only its effect goes to other. That is why the last check makes
    // sure that node itself has not moved.
    node->runAction(TargetedAction::create(other.get(), MoveTo::create(0.1f, Point(5, 5))));
    stepFrames(6);
    EXPECT_EQ(other->getPosition(), Point(5, 5));
    EXPECT_EQ(node->getPosition(), Point(0, 0));
    other->onExit();
}
