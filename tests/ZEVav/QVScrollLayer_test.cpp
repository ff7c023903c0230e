// The scroll layer driven by injected touches and frames of a pinned clock: its rest
// ranges, the rubber band past the edges, the release velocity, the friction of a fling,
// the braking beyond an edge and the 0.8 s spring-back, animated offsets, which touches it
// takes, and (offscreen) clipping that nests.
#include "ZEVav/QVScrollLayer.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ScrollTouchFixture.h"
#include "ZEVav/QVScrollLayerDelegate.h"
#include "engine/app/sdl/AppLoop.h"
#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "engine/scene/LayerColor.h"

using engine::Point;
using engine::Size;
using quenvale::QVScrollLayer;
using Journal = std::vector<std::string>;

namespace {

// Counts scroll reports and keeps the drag reports in the order they arrive, so a test can compare
// the whole sequence and not only the number of calls.
class RecordingDelegate : public quenvale::QVScrollLayerDelegate {
public:
    void scrollLayerDidScroll(QVScrollLayer*) override { ++scrolls; }
    void scrollLayerWillBeginDragging(QVScrollLayer*) override { journal.push_back("will begin"); }
    void scrollLayerDidEndDragging(QVScrollLayer*, bool decelerate) override
    {
        journal.push_back(decelerate ? "did end, decelerating" : "did end, at rest");
    }

    int scrolls = 0;
    Journal journal;
};

// A bound of 200 x 400 at (100, 200) in the window over content 200 x 1000: it rests at
// y offsets -600 .. 0 and cannot move sideways.
class QVScrollLayerTest : public scrolltest::ScrollTouchFixture {
protected:
    // The centre of the bound, which covers x 100 to 300 and y 200 to 600 in the window, so a
    // press here hits the layer with or without clipping.
    static constexpr float kInsideX = 200, kInsideY = 400;

    void SetUp() override
    {
        // The base fixture goes first because makeLayer() adds the layer to its scene.
        ScrollTouchFixture::SetUp();
        layer = makeLayer(Size(200, 1000));
    }
    // Takes the previous layer out of the scene, so that only one layer answers the injected
    // touches. It does not set the member itself: the caller must assign the result to layer,
    // which otherwise still points at the removed node.
    QVScrollLayer* makeLayer(const Size& content)
    {
        if (layer)
            layer->removeFromParent();
        QVScrollLayer* made = QVScrollLayer::create(Size(200, 400), content);
        made->setPosition(100, 200);
        // The recorder belongs to the fixture and not to the layer, so its counts carry over when
        // a test makes several layers. Tests that need exact counts clear it or compare with an
        // earlier value.
        made->setDelegate(&recorder);
        scene()->addChild(made);
        return made;
    }
    float offsetY() const { return layer->getContentOffset().y; }
    /// A release with the given upward speed from offset y, one frame after the press.
    void flingUp(float fromY, float pointsPerFrame)
    {
        // Placed without animation, so the press finds the content exactly at fromY. With frames
        // of 1/60 s the release speed is 60 times pointsPerFrame: 10 gives 600 points per second.
        layer->setContentOffset(Point(0, fromY), false);
        press(Point(kInsideX, kInsideY));
        moveBy(Point(0, pointsPerFrame));
        release();
    }

    QVScrollLayer* layer = nullptr;
    RecordingDelegate recorder;
};

TEST_F(QVScrollLayerTest, SizeChangesMoveTheContentBackIntoItsRestRangeAtOnce)
{
    // The lowest rest offset is bound minus content: 200 - 200 = 0 sideways and 400 - 1000 = -600
    // vertically.
    EXPECT_FLOAT_EQ(layer->minOffsetX(), 0);
    EXPECT_FLOAT_EQ(layer->minOffsetY(), -600);
    layer->setContentOffset(Point(0, -600), false);
    EXPECT_FALSE(layer->shouldRelocateY());

    // The range shrinks to 400 - 500 = -100, so the old offset of -600 now lies outside it and has
    // to be corrected.
    layer->setContentSize(Size(200, 500));
    EXPECT_EQ(layer->getContentOffset(), Point(0, -100)) << "rests at -100 .. 0 now";
    // A side of 0 is raised to 1. For the height, 400 - 300 would give a lowest offset of +100, so
    // the range collapses to 0 instead of turning inside out.
    layer->setContentSize(Size(0, 300));
    EXPECT_EQ(layer->getContentSize(), Size(1, 300));
    EXPECT_EQ(layer->getContentOffset(), Point(0, 0)) << "content smaller than the bound rests at 0 only";
    EXPECT_EQ(layer->getContainer()->numberOfRunningActions(), 0u) << "without animation";

    // Negative and zero sides both end as 1, and the layer's own bounding box follows the
    // corrected size.
    layer->setBoundSize(Size(-5, 0));
    EXPECT_EQ(layer->getBoundSize(), Size(1, 1));
    EXPECT_EQ(layer->boundingBox().size, Size(1, 1));
}

TEST_F(QVScrollLayerTest, DragsMoveOnlyAlongTheStyleAndWhereTheContentIsLarger)
{
    struct Case {
        const char* name;
        quenvale::QVScrollLayerStyle style;
        Size content;
        Point expected;  // after a drag of (-50, -30) from rest at 0
    };
    // The first row allows both directions, yet x stays at 0 because the content is exactly as
    // wide as the bound. Content 600 wide rests at x -400 to 0, so the -50 of the other rows stays
    // inside the range and is not damped.
    const Case cases[] = {
        {"narrow content", quenvale::kQVScrollLayerStyleBoth, Size(200, 1000), Point(0, -30)},
        {"both", quenvale::kQVScrollLayerStyleBoth, Size(600, 1000), Point(-50, -30)},
        {"horizontal", quenvale::kQVScrollLayerStyleHorizontal, Size(600, 1000), Point(-50, 0)},
        {"vertical", quenvale::kQVScrollLayerStyleVertical, Size(600, 1000), Point(0, -30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layer = makeLayer(c.content);
        layer->setStyle(c.style);
        press(Point(kInsideX, kInsideY));
        moveBy(Point(-50, -30));
        EXPECT_EQ(layer->getContentOffset(), c.expected);
        release();
    }
}

TEST_F(QVScrollLayerTest, DraggingPastAnEdgeIsDampedWithinTheBounceRoom)
{
    struct Case {
        const char* name;
        quenvale::QVScrollLayerBounces bounces;
        // A negative value leaves the room to the bounces setting alone; 0 or more caps it.
        float maxBounceY;
        float startY;
        float step;       // finger movement per move, outwards
        float firstMove;  // how far the content follows the first step
        float farthestMin, farthestMax;  // overshoot after 300 steps
    };
    // The room is a share of the 400-point bound: a quarter is 100, a half 200. The first outward
    // step follows the finger by room / 400, so 10 points become 2.5, 5, or 0.5 with the cap of
    // 20. The second row repeats the first at the other edge, with the signs turned round.
    const Case cases[] = {
        {"quarter at the top", quenvale::kQVScrollLayerBouncesQuarter, -1, 0, 10, 2.5f, 99, 100},
        {"quarter at the end", quenvale::kQVScrollLayerBouncesQuarter, -1, -600, -10, -2.5f, 99, 100},
        {"half", quenvale::kQVScrollLayerBouncesHalf, -1, 0, 10, 5, 199, 200},
        {"none", quenvale::kQVScrollLayerBouncesNone, -1, 0, 10, 0, 0, 0},
        {"at most 20 points", quenvale::kQVScrollLayerBouncesQuarter, 20, 0, 10, 0.5f, 20, 20},
        {"at most 0 points", quenvale::kQVScrollLayerBouncesQuarter, 0, 0, 10, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layer = makeLayer(Size(200, 1000));
        layer->setBounces(c.bounces);
        layer->setMaxBounceDistanceY(c.maxBounceY);
        layer->setContentOffset(Point(0, c.startY), false);
        press(Point(kInsideX, kInsideY));
        moveBy(Point(0, c.step));
        EXPECT_FLOAT_EQ(offsetY() - c.startY, c.firstMove);
        // Counts from 1 because the first step was made above. In all the finger travels 3000
        // points, far more than the room, so the content must be pressed against its limit by
        // then.
        for (int i = 1; i < 300; ++i)
            moveBy(Point(0, c.step));
        // The absolute value lets one pair of limits serve both edges, as the overshoot is
        // negative at the end of the content.
        const float overshoot = std::fabs(offsetY() - c.startY);
        EXPECT_GE(overshoot, c.farthestMin);
        EXPECT_LE(overshoot, c.farthestMax);
        release();
    }
}

TEST_F(QVScrollLayerTest, ReleaseVelocityIsTheLastMoveOverTheTimeSinceTheEventBeforeIt)
{
    struct Move {
        float dy;
        double after;
    };
    struct Case {
        const char* name;
        std::vector<Move> moves;
        double releaseAfter;
        float velocity;
        const char* end;
    };
    // The time runs from the event before the last move up to the release. In the first row that
    // is 30 / (0.03 + 0.07) = 300, and the earlier 10 points do not count. Holding still lowers
    // the speed: 0.4 / (0.25 + 0.25) = 0.8, too slow for a fling.
    const Case cases[] = {
        {"two moves", {{10, 0.05}, {30, 0.03}}, 0.07, 300, "did end, decelerating"},
        {"one move, timed from the press", {{30, 0.05}}, 0.05, 300, "did end, decelerating"},
        {"towards the end of the content", {{-30, 0.05}}, 0.05, -300, "did end, decelerating"},
        {"held still", {{0.4f, 0.25}}, 0.25, 0.8f, "did end, at rest"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Mid-range, so that neither the moves nor the flings after them reach an edge, where
        // damping and braking would change the numbers.
        layer->setContentOffset(Point(0, -300), false);
        // Cleared after the offset is set, so that reports from placing the content or from the
        // previous case are not counted.
        recorder.journal.clear();
        recorder.scrolls = 0;
        press(Point(kInsideX, kInsideY));
        for (const Move& move : c.moves)
            moveBy(Point(0, move.dy), move.after);
        release(c.releaseAfter);
        EXPECT_NEAR(layer->getVelocity().y, c.velocity, 1e-3);
        EXPECT_EQ(recorder.journal, (Journal{"will begin", c.end}));
        // One report for each move and none for press or release. This has to be checked before
        // the frames below, which report the fling as well.
        EXPECT_EQ(recorder.scrolls, int(c.moves.size()));
        frames(300);  // let it settle
    }
}

TEST_F(QVScrollLayerTest, AFlingInsideTheRangeKeepsItsRatePerFrameUntilItStops)
{
    struct Case {
        const char* name;
        // Kept as an int so that the table can also hold 7, which is no listed rate and behaves
        // like the normal one.
        int rate;
        float kept;
        float dt;
    };
    const Case cases[] = {
        {"normal", quenvale::kQVScrollLayerDecelerationRateNormal, 0.95f, scrolltest::kFrame},
        {"fast", quenvale::kQVScrollLayerDecelerationRateFast, 0.9f, scrolltest::kFrame},
        {"faster", quenvale::kQVScrollLayerDecelerationRateFaster, 0.8f, scrolltest::kFrame},
        {"fastest", quenvale::kQVScrollLayerDecelerationRateFastest, 0.65f, scrolltest::kFrame},
        {"unknown rate", 7, 0.95f, scrolltest::kFrame},
        {"long frames lose as much per frame", quenvale::kQVScrollLayerDecelerationRateNormal, 0.95f, 1 / 30.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layer->setDecelerationRate(quenvale::QVScrollLayerDecelerationRate(c.rate));
        EXPECT_FLOAT_EQ(layer->decelerationRateValue(), c.kept);
        // The longest fling, the one with 1/30 s frames, covers 300 / 30 / 0.05 = 200 points and
        // ends near -70, so no case touches the edge at 0.
        layer->setContentOffset(Point(0, -300), false);
        press(Point(kInsideX, kInsideY));
        moveBy(Point(0, 30), 0.1);
        release();  // 300 points per second upwards, from -270
        // The first frame moves the content at the full release speed and lowers the speed
        // afterwards; the two expectations below fix that order.
        frames(1, c.dt);
        EXPECT_NEAR(offsetY(), -270 + 300 * c.dt, 1e-3);
        EXPECT_NEAR(layer->getVelocity().y, 300 * c.kept, 1e-3);
        frames(1, c.dt);
        EXPECT_NEAR(layer->getVelocity().y, 300 * c.kept * c.kept, 1e-3);
        // At the slowest decay, 300 * 0.95^n falls below 1 after about 112 frames, so 400 are
        // ample.
        frames(400, c.dt);
        EXPECT_LE(std::fabs(layer->getVelocity().y), 1);
        const float stopped = offsetY();
        // The steps form a geometric series: at the normal rate 300 / 60 = 5 points, then 4.75 and
        // so on, in sum 5 / 0.05 = 100, which ends near -170. The tolerance of 1 covers the tail
        // that is cut off when the speed reaches 1: at most 1 / 30 / 0.05 = 0.67 points.
        EXPECT_NEAR(stopped, -270 + 300 * c.dt / (1 - c.kept), 1.0) << "the sum of the decaying steps";
        frames(10, c.dt);
        EXPECT_EQ(offsetY(), stopped);
    }
}

TEST_F(QVScrollLayerTest, AFlingPastAnEdgeIsBrakedHardThenSpringsBackInEightTenthsOfASecond)
{
    // A braking of 10000 points per second squared, expressed as the speed lost in one frame of
    // 1/60 s, about 166.7.
    constexpr float kMinBrakingPerFrame = 10000 / 60.f;
    struct Case {
        const char* name;
        float fromY;
        float pointsPerFrame;
        bool minimumBraking;
    };
    // Stopping at the minimum braking takes v * v / 20000 points. From 600 that is 18, well within
    // the room of 100; from 3000 it would be 450, so the fast case has to brake harder.
    const Case cases[] = {
        {"slow: the minimum braking", -2, 10, true},     // 600 points per second
        {"fast: stops within the room", -20, 50, false},  // 3000 points per second
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flingUp(c.fromY, c.pointsPerFrame);
        float farthest = offsetY();
        int brakedFrames = 0;
        while (layer->getVelocity().y != 0 && brakedFrames < 100) {
            const float before = layer->getVelocity().y;
            // Read before the frame runs: a frame that starts inside the range and only ends
            // beyond the edge is not judged as a braked one.
            const bool beyond = offsetY() > 0;
            frames(1);
            farthest = std::max(farthest, offsetY());
            const float after = layer->getVelocity().y;
            // The frame that reaches zero is left out because its loss is cut short: 600 falls by
            // 166.7 three times to 100, and the next frame can take only that 100.
            if (!beyond || after == 0)
                continue;
            ++brakedFrames;
            EXPECT_GE(before - after, kMinBrakingPerFrame - 1e-2f);
            if (c.minimumBraking) {
                EXPECT_NEAR(before - after, kMinBrakingPerFrame, 1e-2);
            }
        }
        EXPECT_GT(brakedFrames, 0);
        EXPECT_LE(farthest, 100) << "a quarter of the 400-point bound";

        const float springFrom = offsetY();
        ASSERT_GT(springFrom, 0);
        // Tag 11 marks the vertical spring-back and tag 10 the horizontal one, which lets the two
        // run side by side on the container.
        EXPECT_NE(layer->getContainer()->getActionByTag(11), nullptr);
        const int scrollsBefore = recorder.scrolls;
        // The spring-back lasts 0.8 s, or 48 frames. At half time an exponential ease-out has 2^-5
        // = 1/32 of the way left. Frame 47 must still be short of the edge and frame 48 must land
        // on it exactly.
        frames(24);
        EXPECT_NEAR(offsetY(), springFrom / 32, 0.05) << "halfway through an exponential ease-out";
        frames(23);
        EXPECT_GT(offsetY(), 0);
        frames(1);
        EXPECT_EQ(offsetY(), 0);
        EXPECT_GE(recorder.scrolls - scrollsBefore, 48) << "the spring-back is reported every frame";
        frames(2);
        EXPECT_FALSE(layer->shouldRelocateY());
    }
}

TEST_F(QVScrollLayerTest, BothAxesSpringBackAtOnceEachOnItsOwn)
{
    layer = makeLayer(Size(600, 1000));  // rests at x -400 .. 0, y -600 .. 0
    // Each axis starts 64 points outside its range, so even an offset set without animation starts
    // the spring-back. After half the time 64 / 32 = 2 points are left on each: x at 2, y at -602.
    layer->setContentOffset(Point(64, -664), false);
    EXPECT_NE(layer->getContainer()->getActionByTag(10), nullptr);
    EXPECT_NE(layer->getContainer()->getActionByTag(11), nullptr);
    frames(24);
    EXPECT_NEAR(layer->getContentOffset().x, 2, 0.01);
    EXPECT_NEAR(layer->getContentOffset().y, -602, 0.01);
    frames(24);
    EXPECT_EQ(layer->getContentOffset(), Point(0, -600));
    EXPECT_FALSE(layer->shouldRelocateX());
    EXPECT_FALSE(layer->shouldRelocateY());
}

TEST_F(QVScrollLayerTest, WithNoBounceRoomAFlingStopsAtTheEdge)
{
    layer->setMaxBounceDistanceY(0);
    // Undamped, the drag from -20 would end 30 points past the edge. With no room it must stop at
    // 0 already while the finger is down.
    flingUp(-20, 50);
    EXPECT_LE(offsetY(), 0);
    for (int i = 0; i < 120; ++i) {
        frames(1);
        // Checked after each frame, since an overshoot that springs back in between would go
        // unseen at the end.
        ASSERT_LE(offsetY(), 0);
    }
    EXPECT_EQ(offsetY(), 0);
}

TEST_F(QVScrollLayerTest, AnimatedOffsetsRunAtFourHundredPointsPerSecondAndSpringBackAfter)
{
    // Content of 2000 rests at y -1600 to 0, so the target of -800 lies inside and no spring-back
    // follows the first animation.
    layer = makeLayer(Size(200, 2000));
    layer->setContentOffset(Point(0, -800), true);
    frames(60);
    // Half the time gives 0.5^(1/3.2), about 0.805 of the way, so the content is near -644.
    EXPECT_NEAR(offsetY(), -800 * std::pow(0.5f, 1 / 3.2f), 0.5) << "eased out at rate 3.2";
    frames(59);
    EXPECT_GT(offsetY(), -800);
    frames(1);
    EXPECT_EQ(offsetY(), -800) << "800 points take 2 s";
    EXPECT_GE(recorder.scrolls, 120) << "reported while it moves";
    frames(2);
    // Read two frames after landing, to leave the end of the animation time for its last report.
    const int settled = recorder.scrolls;
    frames(5);
    EXPECT_EQ(recorder.scrolls, settled) << "and no longer once it has landed";

    layer->setContentOffset(Point(0, 0), false);
    layer->setContentOffset(Point(0, 100), true);  // beyond the top: 0.25 s, then back
    frames(15);
    EXPECT_EQ(offsetY(), 100);
    // 48 frames for the spring-back of 0.8 s and one more for the change from one animation to the
    // next.
    frames(49);
    EXPECT_EQ(offsetY(), 0);

    layer->setContentOffset(Point(0, -800), true);
    frames(30);
    press(Point(kInsideX, kInsideY));
    const float held = offsetY();
    frames(10);
    EXPECT_EQ(offsetY(), held) << "a touch stops the animation";
    release();
}

TEST_F(QVScrollLayerTest, TouchesAreTakenByStyleAndInsideTheBoundWhenClipping)
{
    struct Case {
        const char* name;
        quenvale::QVScrollLayerStyle style;
        bool clip;
        Point at;
        bool clockWorks;
        bool claimed;
    };
    // The bound starts at (100, 200), so (50, 50) lies outside it. Only clipping makes that
    // matter: without it the layer claims the touch there too.
    const Case cases[] = {
        {"style none", quenvale::kQVScrollLayerStyleNone, false, Point(kInsideX, kInsideY), true, false},
        {"clipping, outside", quenvale::kQVScrollLayerStyleBoth, true, Point(50, 50), true, false},
        {"clipping, inside", quenvale::kQVScrollLayerStyleBoth, true, Point(kInsideX, kInsideY), true, true},
        {"not clipping, outside", quenvale::kQVScrollLayerStyleVertical, false, Point(50, 50), true, true},
        {"failing clock", quenvale::kQVScrollLayerStyleBoth, false, Point(kInsideX, kInsideY), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layer->setStyle(c.style);
        layer->setClipToBounds(c.clip);
        EXPECT_EQ(layer->getClipTopBounds(), c.clip);
        // Pinned to -1 the clock cannot be read, and the touch is refused with a log line. The pin
        // and the log capture last for one case, so a failure cannot leak into the next.
        engine::ClockPin brokenClock(c.clockWorks ? 2000 : -1);
        engine::LogCapture log;
        // Called directly and not through the dispatcher, so the result is the layer's own answer,
        // whatever other handlers are registered.
        EXPECT_EQ(layer->onTouchBegan(engine::Touch::create(0, c.at)), c.claimed);
        EXPECT_EQ(log.contains("error in gettimeofday"), !c.clockWorks);
    }
}

TEST_F(QVScrollLayerTest, AFailingClockDuringAMoveSkipsItsNotifications)
{
    layer->setContentOffset(Point(0, -300), false);
    press(Point(kInsideX, kInsideY));
    recorder.scrolls = 0;
    engine::LogCapture log;
    {
        // The inner block limits the failure to one move. The clock works again for the next move,
        // which must be reported as usual.
        engine::ClockPin brokenClock(-1);
        moveBy(Point(0, 20));
    }
    EXPECT_TRUE(log.contains("error in gettimeofday"));
    EXPECT_EQ(offsetY(), -280) << "the content still follows the finger";
    EXPECT_EQ(recorder.scrolls, 0);
    moveBy(Point(0, 20));
    EXPECT_EQ(recorder.scrolls, 1);
    release();
}

TEST_F(QVScrollLayerTest, SwallowingDecidesWhetherHandlersBelowSeeTheTouch)
{
    struct Below : engine::TargetedTouchDelegate {
        int began = 0;
        // Claims each touch it sees, so a count of 0 means that the touch never arrived.
        bool onTouchBegan(engine::Touch*) override { return ++began > 0; }
    } below;
    touches().addTargetedDelegate(&below, 0, true);
    touches().tap(Point(kInsideX, kInsideY));
    EXPECT_EQ(below.began, 0);
    layer->setSwallowTouch(false);
    EXPECT_FALSE(layer->getSwallowTouch());
    touches().tap(Point(kInsideX, kInsideY));
    EXPECT_EQ(below.began, 1);
    // The delegate is a local of this test and must be out of the dispatcher before it is
    // destroyed.
    touches().removeDelegate(&below);
}

TEST_F(QVScrollLayerTest, TheViewRectangleCarriesTheAncestorsScales)
{
    struct Case {
        const char* name;
        float parentScaleX, parentScaleY;
        Point parentAt;
        engine::Rect expected;  // for a bound of 100 x 50 at (10, 20) in the parent
    };
    // In the flipped row the bound's x 10 to 110 is mirrored to 300 - 110 = 190 up to 300 - 10 =
    // 290. The rectangle must start at the smaller edge and keep a positive width.
    const Case cases[] = {
        {"unscaled", 1, 1, Point(0, 0), engine::Rect(10, 20, 100, 50)},
        {"doubled", 2, 2, Point(0, 0), engine::Rect(20, 40, 200, 100)},
        {"flipped", -1, 1, Point(300, 0), engine::Rect(190, 20, 100, 50)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* parent = engine::Node::create();
        parent->setScaleX(c.parentScaleX);
        parent->setScaleY(c.parentScaleY);
        parent->setPosition(c.parentAt);
        QVScrollLayer* inner = QVScrollLayer::create(Size(100, 50));
        inner->setPosition(10, 20);
        parent->addChild(inner);
        EXPECT_EQ(inner->getViewRect(), c.expected);
    }
}

// Offscreen: an outer clipping layer over green, an inner one over red that reaches
// beyond it, and a third over blue that lies wholly outside the outer one.
TEST(QVScrollLayerClipping, NestedClippingDrawsOnlyTheIntersection)
{
    engine::GLViewOptions options;
    options.headless = true;
    // This test makes its own headless loop, as it needs real pixels and not only offsets. The
    // assertion below ends it before the renderer is used when there is no context.
    std::unique_ptr<engine::AppLoop> loop = engine::AppLoop::create(options);
    ASSERT_NE(loop, nullptr) << "no offscreen GL ES context";
    // Builds a clipping square whose fill reaches 1000 points beyond its corner in each direction,
    // so that the colour's visible edge can come only from the clip.
    auto clipper = [](float x, float y, float side, const engine::Color4B& fill) {
        QVScrollLayer* layer = QVScrollLayer::create(Size(side, side), Size(side, side));
        layer->setPosition(x, y);
        layer->setClipToBounds(true);
        engine::LayerColor* colour = engine::LayerColor::create(fill, 2000, 2000);
        colour->setPosition(-1000, -1000);
        layer->addChild(colour);
        return layer;
    };
    engine::Node* root = engine::Node::create();
    QVScrollLayer* outer = clipper(100, 100, 200, engine::Color4B(0, 255, 0, 255));  // world 100 .. 300
    root->addChild(outer);
    outer->addChild(clipper(100, 100, 200, engine::Color4B(255, 0, 0, 255)));  // world 200 .. 400
    // Positions are relative to the parent: 100 + 250 = 350. This square overlaps its red sibling
    // but not the outer clip, which ends at 300.
    outer->addChild(clipper(250, 250, 50, engine::Color4B(0, 0, 255, 255)));   // world 350 .. 400

    engine::Renderer& renderer = loop->getRenderer();
    // One point maps to one pixel, so the sample coordinates further down are world coordinates.
    renderer.setProjection(Size(480, 800), engine::Rect(0, 0, 480, 800), Size(480, 800));
    renderer.beginFrame(engine::Color4F(0, 0, 0, 1));
    root->visit(renderer, engine::AffineTransform::identity());
    // Flushed so that the drawing is complete before the scissor state and the pixels are read.
    renderer.flush();
    EXPECT_FALSE(renderer.isScissorEnabled()) << "every clip was undone";
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    ASSERT_TRUE(renderer.readPixels(rgba, width, height));
    renderer.endFrame();
    auto colourAt = [&](int x, int y) {
        // The first row read back is the top one while y counts from the bottom, hence height - 1
        // - y; each pixel takes 4 bytes.
        const uint8_t* p = &rgba[(size_t(height - 1 - y) * width + x) * 4];
        return std::string(p[0] > 128 ? "r" : "") + (p[1] > 128 ? "g" : "") + (p[2] > 128 ? "b" : "");
    };
    // The clips intersect at 200 to 300 on both axes. At (150, 280) only x is outside the inner
    // square, and at (350, 250) only x is outside the outer one. An empty name is the black
    // background, which means that nothing was drawn there.
    EXPECT_EQ(colourAt(250, 250), "r") << "inside both";
    EXPECT_EQ(colourAt(150, 150), "g") << "inside the outer one only";
    EXPECT_EQ(colourAt(150, 280), "g");
    EXPECT_EQ(colourAt(350, 250), "") << "inside the inner one only";
    EXPECT_EQ(colourAt(375, 375), "") << "the third lies outside the outer one";
    EXPECT_EQ(colourAt(50, 50), "");
}

} // namespace
