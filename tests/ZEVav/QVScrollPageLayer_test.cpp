// The paged scroll layer: page geometry, the page a position snaps to, flicks of 350
// points per second, the damping past the first and last page, and page-count changes.
#include "ZEVav/QVScrollPageLayer.h"

#include <string>
#include <vector>

#include "ScrollTouchFixture.h"
#include "ZEVav/QVScrollPageLayerDelegate.h"
#include "engine/events/Touch.h"

using engine::Point;
using engine::Size;
using quenvale::QVScrollPageLayer;
using Journal = std::vector<std::string>;

namespace {

// Drives a three-page layer with one injected finger and a clock the tests move by hand, then
// compares the container's position, the chosen page and the delegate calls with worked values.
// The fixture puts the layer into the running scene and connects it to the recorder, which writes
// drag and page callbacks into a journal so that their order can be checked too. Geometry tests
// ask the layer directly. Gesture tests press, move and release, then step 42 frames of 1/60 s,
// the 0.7 s a snap takes.
class RecordingDelegate : public quenvale::QVScrollPageLayerDelegate {
public:
    void scrollPageLayerWillBeginDragging(QVScrollPageLayer*) override { journal.push_back("will begin"); }
    void scrollPageLayerDidEndDragging(QVScrollPageLayer*) override { journal.push_back("did end"); }
    void scrollPageLayerWillMoveToPage(QVScrollPageLayer*, int page) override
    {
        journal.push_back("will move to " + std::to_string(page));
    }
    void scrollPageLayerDidMoveToPage(QVScrollPageLayer*, int page) override
    {
        journal.push_back("did move to " + std::to_string(page));
    }
    void scrollPageLayerDidScroll(QVScrollPageLayer*) override { ++scrolls; }

    int scrolls = 0;
    Journal journal;
};

// A bound of 480 x 320 at the window's origin with three pages of 400 x 320: they rest
// at x = 40, -360 and -760.
class QVScrollPageLayerTest : public scrolltest::ScrollTouchFixture {
protected:
    void SetUp() override
    {
        // The base class starts the scene, so it must run before scene() can serve as the layer's
        // parent.
        ScrollTouchFixture::SetUp();
        layer = QVScrollPageLayer::create(Size(480, 320), Size(400, 320), 3);
        layer->setDelegate(&recorder);
        scene()->addChild(layer);
    }
    float x() const { return layer->getContainer()->getPosition().x; }

    QVScrollPageLayer* layer = nullptr;
    RecordingDelegate recorder;
};

TEST_F(QVScrollPageLayerTest, PagesRestCentredAndPositionsSnapToTheNearestPage)
{
    EXPECT_EQ(layer->getContainer()->getContentSize(), Size(1200, 320));
    EXPECT_EQ(layer->getContainer()->getPosition(), Point(40, 0));
    const float rests[] = {40, -360, -760};
    for (int page = 0; page < 3; ++page)
        EXPECT_EQ(layer->positionForPage(page), Point(rests[page], 0));
    // Page numbers outside 0 .. 2 are clamped to the first or last page.
    EXPECT_EQ(layer->positionForPage(-1), Point(40, 0));
    EXPECT_EQ(layer->positionForPage(5), Point(-760, 0));

    // The switch lies halfway between two rests, (40 - 360) / 2 = -160, and a position exactly on
    // it belongs to the higher page. Positions beyond the end pages stay with those pages.
    const std::pair<float, int> snaps[] = {{100, 0}, {40, 0}, {-159, 0}, {-160, 1}, {-360, 1},
                                           {-559, 1}, {-560, 2}, {-760, 2}, {-900, 2}};
    for (const auto& [position, page] : snaps)
        EXPECT_EQ(layer->pageForPosition(Point(position, 0)), page) << "at x = " << position;
}

TEST_F(QVScrollPageLayerTest, VerticalPagesAndPagesWiderThanTheBound)
{
    QVScrollPageLayer* column = QVScrollPageLayer::create(Size(320, 480), Size(320, 400), 3);
    column->setStyle(quenvale::QVScrollPageLayerStyle(2));
    EXPECT_EQ(column->getContainer()->getContentSize(), Size(320, 1200));
    EXPECT_EQ(column->positionForPage(1), Point(0, -360));
    EXPECT_EQ(column->pageForPosition(Point(0, -159)), 0);
    EXPECT_EQ(column->pageForPosition(Point(0, -160)), 1);

    // Pages of 400 in a bound of 300 rest at x = -50 and switch half a bound away.
    QVScrollPageLayer* wide = QVScrollPageLayer::create(Size(300, 300), Size(400, 300), 3);
    // The rest is (300 - 400) / 2 = -50. The switch comes at -50 - 150 = -200, not at the midpoint
    // of -250 between two rests, because half the bound is here less than half a page.
    EXPECT_EQ(wide->positionForPage(0), Point(-50, 0));
    EXPECT_EQ(wide->pageForPosition(Point(-199, 0)), 0);
    EXPECT_EQ(wide->pageForPosition(Point(-200, 0)), 1);

    // With style 0 neither axis is paged: the answers are the origin and page 0, although -700
    // lies nearest to -850, where a horizontal page 2 would rest.
    QVScrollPageLayer* unknown = QVScrollPageLayer::create(Size(300, 300), Size(400, 300), 3);
    unknown->setStyle(quenvale::QVScrollPageLayerStyle(0));
    EXPECT_EQ(unknown->positionForPage(2), Point(0, 0));
    EXPECT_EQ(unknown->pageForPosition(Point(-700, 0)), 0);
}

TEST_F(QVScrollPageLayerTest, ADragSnapsToTheNearestPageUnlessFlickedAtThreeHundredFiftyPointsPerSecond)
{
    struct Case {
        const char* name;
        int fromPage;
        float firstMove, lastMove;  // 0.1 s apart
        double hold;                // before release
        float velocity;
        int expectedPage;
    };
    // Both of the first moves from page 0 to -150 start at 40 and add up to -190, which stops
    // short of the switch at -160, so only speed can turn the page. From page 1 the drag ends at
    // -250, still page 1's ground, and the flick alone leads back to page 0.
    const Case cases[] = {
        {"slow to -150 goes back", 0, -150, -40, 0.4, -80, 0},
        {"flick to -150 at 400 goes on", 0, -150, -40, 0, -400, 1},
        {"flick to -150 at 340 goes back", 0, -156, -34, 0, -340, 0},
        {"flick back from page 1", 1, 70, 40, 0, 400, 0},
        {"flick past the last page stays", 2, -30, -80, 0, -400, 2},  // damped by half
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layer->setPage(c.fromPage);
        // Cleared after setPage, so that the journal holds nothing but this case's drag.
        recorder.journal.clear();
        press(Point(240, 160));
        moveBy(Point(c.firstMove, 0), 0.1);
        moveBy(Point(c.lastMove, 0), 0.1);
        release(c.hold);
        // The speed is the last move over all the time since the event before it, hold included:
        // -40 / (0.1 + 0.4) = -80. It follows the pages and not the finger, so the damped -80 in
        // 0.1 s counts as -400.
        EXPECT_NEAR(layer->getVelocity().x, c.velocity, 1e-2);
        EXPECT_EQ(layer->getPage(), c.expectedPage) << "the page changes at once";
        frames(41);
        EXPECT_NE(x(), layer->positionForPage(c.expectedPage).x);
        frames(1);
        EXPECT_EQ(x(), layer->positionForPage(c.expectedPage).x) << "in 0.7 s";
        const std::string page = std::to_string(c.expectedPage);
        // The move is reported even when the pages return to the page they came from.
        EXPECT_EQ(recorder.journal, (Journal{"will begin", "did end", "will move to " + page, "did move to " + page}));
    }
}

TEST_F(QVScrollPageLayerTest, AFlickOfExactlyThreeHundredFiftyPointsPerSecondGoesOn)
{
    // Steps of an eighth of a second keep the speed exact: 43.75 points in 0.125 s.
    press(Point(240, 160));
    moveBy(Point(-150, 0), 0.125);
    moveBy(Point(-43.75f, 0), 0.125);
    release();
    // The limit itself counts as a flick. The drag ends at 40 - 193.75 = -153.75, just short of
    // the switch at -160.
    EXPECT_EQ(layer->getVelocity().x, -350);
    EXPECT_EQ(layer->getPage(), 1) << "the drag alone would have gone back";
}

TEST_F(QVScrollPageLayerTest, ATapWhileThePagesSnapIsNoFlick)
{
    // A slow drag whose last move was a quick 400 points back, left on its way to page 1.
    press(Point(240, 160));
    moveBy(Point(-700, 0), 0.1);
    moveBy(Point(400, 0), 0.1);
    // The wait brings the speed down to 400 / 2.1, about 190, so position decides: 40 - 700 + 400
    // = -260 is nearest to page 1.
    release(2);
    ASSERT_EQ(layer->getPage(), 1);
    frames(3);
    ASSERT_GT(x(), layer->positionForPage(1).x);

    // The tap has no move to measure, so that last move must not make it a flick back.
    press(Point(240, 160));
    release();
    EXPECT_EQ(layer->getVelocity(), Point());
    EXPECT_EQ(layer->getPage(), 1);
    frames(42);
    EXPECT_EQ(x(), layer->positionForPage(1).x);
}

TEST_F(QVScrollPageLayerTest, VerticalPagesFollowOnlyTheVerticalPartOfAFlick)
{
    // The fixture's horizontal layer leaves the scene first, so that it can't take the touches
    // meant for the new one.
    layer->removeFromParent();
    layer = QVScrollPageLayer::create(Size(320, 480), Size(320, 400), 3);
    layer->setStyle(quenvale::kQVScrollPageLayerStyleVertical);
    scene()->addChild(layer);
    press(Point(160, 240));
    moveBy(Point(30, -150), 0.1);
    moveBy(Point(30, -40), 0.1);
    // The sideways 60 points are dropped, and 40 - 190 = -150 is short of the switch at -160, so
    // page 1 is reached by the flick alone.
    EXPECT_EQ(layer->getContainer()->getPosition(), Point(0, -150));
    release();
    EXPECT_NEAR(layer->getVelocity().y, -400, 1e-2);
    EXPECT_EQ(layer->getVelocity().x, 0);
    frames(42);
    EXPECT_EQ(layer->getPage(), 1);
    EXPECT_EQ(layer->getContainer()->getPosition(), Point(0, -360));
}

TEST_F(QVScrollPageLayerTest, DraggingBeyondTheFirstPageIsDampedByTheBouncesRate)
{
    struct Case {
        float rate;
        float firstMove;  // of a 10-point step from rest
        float farthestMin, farthestMax;  // overshoot after 100 steps
    };
    // The damping grows with the overshoot: 1010 points of finger travel at a constant half would
    // give 505, yet the pages stop within 200. Rate 0 pins them at the edge, and even rate 1 gives
    // less than the finger's travel.
    const Case cases[] = {{0.5f, 5, 190, 200}, {0, 0, 0, 0}, {1, 9.75f, 350, 390}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        layer->setPage(0);
        layer->setBouncesRate(c.rate);
        press(Point(240, 160));
        moveBy(Point(10, 0));
        EXPECT_FLOAT_EQ(x() - 40, c.firstMove);
        for (int i = 0; i < 100; ++i)
            moveBy(Point(10, 0));
        EXPECT_GE(x() - 40, c.farthestMin);
        EXPECT_LE(x() - 40, c.farthestMax);
        release();
        frames(42);
        EXPECT_EQ(x(), 40);
    }
}

TEST_F(QVScrollPageLayerTest, PageCountsAndRatesStayWithinTheirRanges)
{
    layer->scrollToPage(5, false);
    EXPECT_EQ(layer->getPage(), 2);
    EXPECT_EQ(x(), -760);
    // Page 2 no longer exists, so the layer falls back to the new last page and moves there at
    // once.
    layer->setNumberOfPage(2);
    EXPECT_EQ(layer->getPage(), 1);
    EXPECT_EQ(x(), -360);
    EXPECT_EQ(layer->getContainer()->getContentSize(), Size(800, 320));
    layer->setNumberOfPage(-3);
    EXPECT_EQ(layer->getNumberOfPage(), 0);
    EXPECT_EQ(layer->getPage(), 0);
    EXPECT_EQ(layer->getContainer()->getContentSize(), Size(0, 320));
    // Without pages there is nothing to scroll to, and page 0 stays the answer.
    layer->scrollToPage(2, true);
    EXPECT_EQ(layer->getPage(), 0);

    layer->setBouncesRate(1.5f);
    EXPECT_EQ(layer->getBouncesRate(), 1);
    layer->setBouncesRate(-1);
    EXPECT_EQ(layer->getBouncesRate(), 0);
    layer->setBoundSize(Size(0, -4));
    EXPECT_EQ(layer->getBoundSize(), Size(1, 1));
}

TEST_F(QVScrollPageLayerTest, ResizingDuringADragLeavesThePagesUnderTheFinger)
{
    press(Point(240, 160));
    moveBy(Point(-100, 0), 1.0);  // slowly
    layer->setBoundSize(Size(400, 320));
    // The new bound would have page 0 rest at 0, but during a drag the pages keep their place, 40
    // - 100 = -60, and the release does the snapping.
    EXPECT_EQ(x(), -60);
    release();
    frames(42);
    EXPECT_EQ(x(), 0) << "page 0 of the new bound";
}

TEST_F(QVScrollPageLayerTest, TouchesAreRefusedWhenScrollingIsOffOrOutsideAClippedBound)
{
    // Called directly, because the returned value is what tells whether the layer takes the touch.
    // The point at y = 400 lies above the bound of 320 and is refused only once clipping is on.
    EXPECT_TRUE(layer->onTouchBegan(engine::Touch::create(0, Point(240, 400))));
    layer->setClipToBounds(true);
    EXPECT_FALSE(layer->onTouchBegan(engine::Touch::create(0, Point(240, 400))));
    EXPECT_TRUE(layer->onTouchBegan(engine::Touch::create(0, Point(240, 160))));
    layer->setScrollEnabled(false);
    EXPECT_FALSE(layer->onTouchBegan(engine::Touch::create(0, Point(240, 160))));
}

} // namespace
