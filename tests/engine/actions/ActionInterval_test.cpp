// Interval actions land where and when they should with a manual step.
#include <functional>

#include <ostream>

#include "ActionTestSupport.h"
#include "engine/actions/BezierTo.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/TintBy.h"
#include "engine/actions/TintTo.h"

using namespace engine;

namespace {

// One row of the table. The action comes from a factory, so nothing is created while the static
// table is built and each test gets a fresh action, made after prepare has set the start state.
struct IntervalCase {
    const char* name;
    std::function<void(Node*)> prepare;
    std::function<ActionInterval*()> make;
    // What the node reads half-way through and at the end.
    std::function<float(Node*)> probe;
    float halfway;
    float end;
};

// Rows worth working out: RotateTo from 350 to 10 goes 20 degrees forward, so half-way reads 360,
// where the long way back would read 180, and the end reads 10 rather than 370. TintBy reaches 200
// + 50 = 250 half-way, then 300 clamped to 255. BezierTo takes its end point first: with controls
// at x 200 and 200 and the end at 100, the middle is 3/8 * 200 + 3/8 * 200 + 1/8 * 100 = 162.5.
const IntervalCase kCases[] = {
    {"MoveTo", [](Node* n) { n->setPosition(10, 20); }, [] { return MoveTo::create(0.4f, Point(50, 20)); },
        [](Node* n) { return n->getPosition().x; }, 30, 50},
    {"MoveBy", [](Node* n) { n->setPosition(10, 20); }, [] { return MoveBy::create(0.4f, Point(0, -40)); },
        [](Node* n) { return n->getPosition().y; }, 0, -20},
    {"ScaleTo", [](Node* n) { n->setScale(0.01f); }, [] { return ScaleTo::create(0.4f, 1.0f); },
        [](Node* n) { return n->getScaleX(); }, 0.505f, 1},
    {"ScaleToPerAxis", [](Node* n) { n->setScale(2); }, [] { return ScaleTo::create(0.4f, 1.075f * 2, 0.875f * 2); },
        [](Node* n) { return n->getScaleY(); }, 1.875f, 1.75f},
    {"ScaleBy", [](Node* n) { n->setScale(2); }, [] { return ScaleBy::create(0.4f, 1.5f); },
        [](Node* n) { return n->getScaleX(); }, 2.5f, 3},
    {"RotateBy", [](Node* n) { n->setRotation(10); }, [] { return RotateBy::create(0.4f, 30); },
        [](Node* n) { return n->getRotation(); }, 25, 40},
    {"RotateToTakesTheShortWay", [](Node* n) { n->setRotation(350); }, [] { return RotateTo::create(0.4f, 10); },
        [](Node* n) { return n->getRotation(); }, 360, 10},
    {"FadeTo", [](Node* n) { n->setOpacity(0); }, [] { return FadeTo::create(0.4f, 178); },
        [](Node* n) { return float(n->getOpacity()); }, 89, 178},
    {"FadeOutFromCurrent", [](Node* n) { n->setOpacity(200); }, [] { return FadeOut::create(0.4f); },
        [](Node* n) { return float(n->getOpacity()); }, 100, 0},
    {"FadeIn", [](Node* n) { n->setOpacity(0); }, [] { return FadeIn::create(0.4f); },
        [](Node* n) { return float(n->getOpacity()); }, 128, 255},
    {"TintTo", [](Node* n) { n->setColor(Color3B(255, 255, 255)); }, [] { return TintTo::create(0.4f, 128, 0, 0); },
        [](Node* n) { return float(n->getColor().g); }, 128, 0},
    {"TintByClampsChannels", [](Node* n) { n->setColor(Color3B(200, 0, 0)); }, [] { return TintBy::create(0.4f, 100, 0, 0); },
        [](Node* n) { return float(n->getColor().r); }, 250, 255},
    {"BezierToEndsOnTarget", [](Node* n) { n->setPosition(0, 0); },
        [] { return BezierTo::create(0.4f, {Point(100, 0), Point(200, 50), Point(200, -150)}); },
        [](Node* n) { return n->getPosition().x; }, 162.5f, 100},
};

void PrintTo(const IntervalCase& c, std::ostream* os)
{
    *os << c.name;
}

} // namespace

// ActionTest already derives from testing::Test, so only the parameter interface is mixed in;
// TestWithParam would bring in a second Test base.
class IntervalActions : public ActionTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(IntervalActions, ReachHalfwayAndEndOnTime)
{
    const IntervalCase& c = GetParam();
    c.prepare(node.get());
    Action* action = node->runAction(c.make());
    // Keeps the action alive for the isDone check below, even if the manager has already dropped
    // it because it finished too soon.
    RefPtr<Action> kept(action);
    stepFrames(12);  // 0.2 s
    // A whole unit of slack leaves room for channels stored as integers: FadeIn is at 127.5 here
    // and can only read 127 or 128.
    EXPECT_NEAR(c.probe(node.get()), c.halfway, 1.0f) << c.name;
    // 23 frames in all, about 0.383 s, the last step at which the action must still be running.
    stepFrames(11);
    EXPECT_FALSE(action->isDone()) << c.name << " finished a frame early";
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    stepFrames(1);  // 24 frames of 1/60 s: 0.4 s
    EXPECT_FLOAT_EQ(c.probe(node.get()), c.end) << c.name;
    EXPECT_EQ(node->numberOfRunningActions(), 0u) << c.name << " did not finish at 0.4 s";
}

// The row name becomes part of the test name, so names must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Table, IntervalActions, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<IntervalCase>& info) { return std::string(info.param.name); });

TEST_F(ActionTest, OneLongFrameLandsExactlyOnTheEnd)
{
    node->setPosition(0, 0);
    node->runAction(MoveTo::create(0.45f, Point(240, 400)));
    // A single 2 s step is far longer than the 0.45 s move. Progress has to be capped at 1, or x
    // would run on to 240 * 2 / 0.45, about 1067.
    stepFrames(1, 2.0f);
    EXPECT_EQ(node->getPosition(), Point(240, 400));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ActionOnANodeOffStageWaitsUntilItEnters)
{
    RefPtr<Node> offStage(Node::create());
    offStage->runAction(MoveBy::create(0.1f, Point(10, 0)));
    // 10 frames last longer than the 0.1 s action, so it would be finished by now if time counted
    // for a node that has not entered.
    stepFrames(10);
    EXPECT_EQ(offStage->getPosition(), Point(0, 0));
    offStage->onEnter();
    // 6 frames are exactly 0.1 s: the full duration is still to run after onEnter, with nothing
    // used up by the earlier steps.
    stepFrames(6);
    EXPECT_FLOAT_EQ(offStage->getPosition().x, 10);
    offStage->onExit();
}
