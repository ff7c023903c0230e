// Nodes: spaces, children order, colour and opacity cascading, hooks and scheduling.
#include <string>
#include <vector>

#include <ostream>

#include "SceneTestSupport.h"
#include "engine/base/Log.h"
#include "engine/events/Scheduler.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// The local and world fields of a row name the same point, so one row checks the conversion in
// both directions. In ScaledAboutTheAnchor the anchor lies at (20, 10) of the 40 x 20 node. The
// local point (40, 20) is (20, 10) away from it, scaled to (40, 30), and the parent's (100, 50)
// makes that (140, 80).
struct SpaceCase {
    const char* name;
    Point position, anchor;
    Size size;
    float scaleX, scaleY, rotation;
    // When true, the position places the node's bottom-left corner instead of its anchor. The
    // first two rows differ in this flag alone: local (0, 0) lands at (100, 70) with the anchor
    // and at (120, 80) without it.
    bool ignoreAnchor;
    Point local, world;
};

// A parent at (100, 50), unscaled, holds the node under test.
const SpaceCase kSpaces[] = {
    {"AnchorAtCentre", {20, 30}, {0.5f, 0.5f}, {40, 20}, 1, 1, 0, false, {0, 0}, {100, 70}},
    {"AnchorIgnored", {20, 30}, {0.5f, 0.5f}, {40, 20}, 1, 1, 0, true, {0, 0}, {120, 80}},
    {"ScaledAboutTheAnchor", {0, 0}, {0.5f, 0.5f}, {40, 20}, 2, 3, 0, false, {40, 20}, {140, 80}},
    {"RotatedClockwise", {0, 0}, {0, 0}, {40, 20}, 1, 1, 90, false, {10, 0}, {100, 40}},
    {"AlertCentredOnTheWindow", {240, 400}, {0.5f, 0.5f}, {400, 300}, 1, 1, 0, false, {200, 150}, {340, 450}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SpaceCase. Without it a failure would print the raw bytes of the row.
void PrintTo(const SpaceCase& c, std::ostream* os)
{
    *os << c.name;
}

} // namespace

class NodeSpaces : public ::testing::TestWithParam<SpaceCase> {};

TEST_P(NodeSpaces, ConvertBetweenNodeAndWorld)
{
    const SpaceCase& c = GetParam();
    RefPtr<Node> parent(Node::create());
    parent->setPosition(100, 50);
    Node* node = Node::create();
    node->setContentSize(c.size);
    node->setAnchorPoint(c.anchor);
    node->ignoreAnchorPointForPosition(c.ignoreAnchor);
    node->setPosition(c.position);
    node->setScaleX(c.scaleX);
    node->setScaleY(c.scaleY);
    node->setRotation(c.rotation);
    // The node has to be under the parent before converting, or the parent's (100, 50) would be
    // missing from the world point.
    parent->addChild(node);
    Point world = node->convertToWorldSpace(c.local);
    // A tolerance is needed because the rotated row goes through sine and cosine, which do not
    // give exact floats.
    EXPECT_NEAR(world.x, c.world.x, 1e-3f) << c.name;
    EXPECT_NEAR(world.y, c.world.y, 1e-3f) << c.name;
    Point back = node->convertToNodeSpace(c.world);
    EXPECT_NEAR(back.x, c.local.x, 1e-3f) << c.name;
    EXPECT_NEAR(back.y, c.local.y, 1e-3f) << c.name;
}

// The row names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Table, NodeSpaces, ::testing::ValuesIn(kSpaces),
    [](const ::testing::TestParamInfo<SpaceCase>& info) { return std::string(info.param.name); });

TEST(Node, AnchorRelativeConversionsMeasureFromTheAnchor)
{
    RefPtr<Node> node(Node::create());
    node->setContentSize(Size(40, 20));
    node->setAnchorPoint(Point(0.5f, 0.5f));
    node->setPosition(100, 100);
    // The anchor sits exactly at the node's position, so local (0, 0) gives (100, 100). Measured
    // from the corner it would be (80, 90).
    EXPECT_EQ(node->convertToWorldSpaceAR(Point(0, 0)), Point(100, 100));
    EXPECT_EQ(node->convertToNodeSpaceAR(Point(110, 100)), Point(10, 0));
    // The corner is the position less the anchor's share of the size: 100 - 0.5 * 40 = 80 and 100
    // - 0.5 * 20 = 90.
    EXPECT_EQ(node->boundingBox(), Rect(80, 90, 40, 20));
}

TEST(Node, ChildrenSortByZOrderThenArrivalAndReorderMovesToTheEnd)
{
    RefPtr<Node> parent(Node::create());
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    // The numbers are the z order and then the tag. Tag 2 has the lowest z order and comes first;
    // tags 1 and 3 tie at 10 and keep the order in which they were added.
    parent->addChild(a, 10, 1);
    parent->addChild(b, -10, 2);
    parent->addChild(c, 10, 3);
    auto tags = [&] {
        std::vector<int> out;
        for (auto& child : parent->getChildren())
            out.push_back(child->getTag());
        return out;
    };
    EXPECT_EQ(tags(), std::vector<int>({2, 1, 3}));
    // The z order does not change here, yet the child counts as newly arrived and goes behind the
    // other child at 10.
    parent->reorderChild(a, 10);
    EXPECT_EQ(tags(), std::vector<int>({2, 3, 1}));
    // -11 is just below the -10 of tag 2, so tag 3 moves from the middle to the front.
    c->setZOrder(-11);
    EXPECT_EQ(tags(), std::vector<int>({3, 2, 1}));
    EXPECT_EQ(parent->getChildByTag(2), b);
    parent->removeChildByTag(2, true);
    EXPECT_EQ(parent->getChildByTag(2), nullptr);
    EXPECT_EQ(b->getParent(), nullptr);
}

TEST(Node, NullChildIsRefusedWithALogLine)
{
    // The capture must exist before the calls whose log lines it counts.
    LogCapture capture;
    RefPtr<Node> parent(Node::create());
    parent->addChild(nullptr);
    parent->addChild(nullptr, 3, 4);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    // Both ways of calling addChild must log, one line for each refused null.
    EXPECT_EQ(capture.countContaining("Assert failed: Argument must be non-nil"), 2u);
}

TEST(Node, OpacityAndColourCascadeOnlyWhereEnabled)
{
    RefPtr<Node> panel(Node::create());
    Node* button = Node::create();
    Node* label = Node::create();
    panel->addChild(button);
    button->addChild(label);
    panel->setCascadeOpacityEnabled(true);
    panel->setOpacity(128);
    EXPECT_EQ(button->getDisplayedOpacity(), 128);
    // Cascading changes the displayed value only; the node's own opacity stays as it was set.
    EXPECT_EQ(button->getOpacity(), 255);
    EXPECT_EQ(label->getDisplayedOpacity(), 255) << "the button does not cascade";
    button->setCascadeOpacityEnabled(true);
    // The button's own 255 under the panel's 128 still displays as 128, and with its cascade now
    // on it hands that value to the label.
    button->setOpacity(255);
    EXPECT_EQ(label->getDisplayedOpacity(), 128);

    Node* late = Node::create();
    panel->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 128) << "a child added to a faded panel starts faded";

    panel->setCascadeColorEnabled(true);
    // Colour has a switch separate from opacity. The button's own white multiplied by the panel's
    // colour gives the panel's colour.
    panel->setColor(Color3B(128, 255, 0));
    EXPECT_EQ(button->getDisplayedColor(), Color3B(128, 255, 0));
    EXPECT_EQ(button->getColor(), Color3B::white());
}

TEST_F(SceneTest, HooksRunParentFirstOnEnterAndChildrenFirstOnExit)
{
    RefPtr<Node> stage(Node::create());
    // The stage belongs to no scene, so it is entered by hand. Adding a child to a running node is
    // what sets off the child's enter hooks.
    stage->onEnter();
    HookRecorder* parent = HookRecorder::create("parent", log);
    // The child is attached while its parent is still off stage, so nothing is logged until the
    // whole subtree enters together.
    parent->addChild(HookRecorder::create("child", log));
    stage->addChild(parent);
    EXPECT_EQ(log, std::vector<std::string>({"parent enter", "child enter", "parent entered", "child entered"}));
    log.clear();
    stage->removeChild(parent, true);
    // Each phase passes through the whole subtree, parent before child, before the next phase
    // begins. Cleanup comes last and belongs to the true argument of removeChild.
    EXPECT_EQ(log, std::vector<std::string>(
        {"parent leaving", "child leaving", "parent exit", "child exit", "parent cleanup", "child cleanup"}));
    // Pairs with the onEnter made by hand above.
    stage->onExit();
}

TEST_F(SceneTest, ScheduledCallbacksRunOnlyWhileOnStageAndStopAtCleanup)
{
    RefPtr<Node> stage(Node::create());
    stage->onEnter();
    // The test keeps its own reference because it still queries the node after the stage has
    // dropped it.
    RefPtr<HookRecorder> node(HookRecorder::create("timer", log));
    node->schedule(&HookRecorder::tick, 0.1f);
    // Half a second passes while the node is off stage. It must neither tick nor be saved up, or
    // the count below would exceed 5.
    Scheduler::getInstance()->update(0.5f);
    EXPECT_EQ(node->ticks, 0) << "paused while off stage";
    stage->addChild(node.get());
    // Ten updates of 0.05 s make 0.5 s, which is five intervals of 0.1 s.
    for (int i = 0; i < 10; ++i)
        Scheduler::getInstance()->update(0.05f);
    EXPECT_EQ(node->ticks, 5);
    EXPECT_TRUE(node->isScheduled(&HookRecorder::tick));
    stage->removeChild(node.get(), true);
    EXPECT_FALSE(node->isScheduled(&HookRecorder::tick));
    stage->onExit();
}
