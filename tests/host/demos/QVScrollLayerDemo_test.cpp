// The scrolling demo rendered headless: pages swiped, the field of tiles flung with its
// nested list, the table flung and a row tapped; the screenshot shows each layer inside
// its own clip. With JUBILORA_KEEP_DEMO set the screenshot stays to be looked at.
#include "host/demos/QVScrollLayerDemo.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "ZEVav/QVScrollLayer.h"
#include "ZEVav/QVScrollPageLayer.h"
#include "ZEVav/QVTableLayer.h"
#include "ZEVav/QVTableLayerCell.h"
#include "engine/app/sdl/AppLoop.h"
#include "engine/base/Clock.h"
#include "engine/events/TouchDispatcher.h"
#include "engine/scene/Director.h"

using engine::Point;
using quenvale::QVScrollLayerDemo;

namespace {

constexpr float kFrame = 1 / 60.f;

// Plays touches against the loop frame by frame. Finger events go straight to the shared
// dispatcher, always as touch 0, so one gesture has to end before the next begins.
class DemoRun {
public:
    explicit DemoRun(engine::AppLoop& appLoop) : loop(appLoop) {}

    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            loop.runFrame(kFrame);
    }
    /// A finger that moves by step once a frame and lifts with its last move.
    void drag(const Point& from, const Point& step, int steps)
    {
        Point at = from;
        touches().touchBegan(0, at);
        for (int i = 0; i < steps; ++i) {
            // One frame passes before each move, so moves lie 1/60 s apart on the pinned clock and
            // a step of 20 points means 1200 points a second. No frame passes between the last
            // move and the lift, so the finger lets go while still moving, which is what starts a
            // fling.
            frames(1);
            at += step;
            touches().touchMoved(0, at);
        }
        touches().touchEnded(0, at);
    }
    /// A finger held still for a while.
    void hold(const Point& at, int count)
    {
        touches().touchBegan(0, at);
        frames(count);
        touches().touchEnded(0, at);
    }

private:
    static engine::TouchDispatcher& touches() { return *engine::Director::getInstance()->getTouchDispatcher(); }

    engine::AppLoop& loop;
};

struct Shot {
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
    std::vector<int> at(int x, int y) const  // y up
    {
        // Rows are stored from the top, so y is flipped: in a picture 800 high, y = 20 is row 779.
        // A pixel takes four bytes, of which alpha is left out.
        const uint8_t* p = &rgba[(size_t(height - 1 - y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
};

/// The visible row whose cell holds the window point, or -1.
int rowAt(quenvale::QVTableLayer* table, const Point& point)
{
    // Rows that have no cell at the moment give null and are passed over. Only y is compared, so
    // the point's x must already lie within the table.
    for (int row = 0; row < QVScrollLayerDemo::kRows; ++row) {
        quenvale::QVTableLayerCell* cell = table->cellForRow(row);
        if (!cell)
            continue;
        Point local = cell->convertToNodeSpace(point);
        if (local.y >= 0 && local.y < cell->getContentSize().height)
            return row;
    }
    return -1;
}

} // namespace

TEST(QVScrollLayerDemo, SwipesFlingsAndATapShowEachLayerInsideItsOwnClip)
{
    engine::GLViewOptions options;
    options.headless = true;
    std::unique_ptr<engine::AppLoop> loop = engine::AppLoop::create(options);
    ASSERT_NE(loop, nullptr) << "no offscreen GL ES context";
    engine::ClockPin clock(1000);
    // Each frame moves the pinned clock by one frame's time, so finger speed follows the frame
    // count and not how fast the machine renders.
    loop->setFrameCallback([&clock](unsigned, double) { clock.advance(kFrame); });
    engine::Director* director = engine::Director::getInstance();
    // The director is shared by the whole program, so whatever an earlier test left in it goes
    // first.
    director->reset();
    director->setFrameSize(loop->getView().getDrawableSize());
    director->setDesignResolutionSize(480, 800, engine::ResolutionPolicy::ShowAll);
    engine::Scene* scene = QVScrollLayerDemo::scene();
    ASSERT_NE(scene, nullptr);
    director->runWithScene(scene);
    auto* demo = static_cast<QVScrollLayerDemo*>(scene->getChildren()[0].get());
    DemoRun run(*loop);
    run.frames(1);
    // With y up, showing the first row means the lowest offset; scrolling down the list raises it.
    EXPECT_EQ(demo->getTable()->getContentOffset().y, 260 - 40 * QVScrollLayerDemo::kRowHeight);

    run.drag(Point(300, 665), Point(-20, 0), 5);  // a flick to the left
    run.frames(60);
    EXPECT_EQ(demo->getPages()->getPage(), 1);
    run.drag(Point(270, 480), Point(0, -20), 4);  // the nested list, downwards
    run.frames(150);
    // Kept for the exact comparison after the field has moved. The 150 frames, 2.5 s, give this
    // fling time to run out, so a later change would come from the field's drag.
    const float nestedY = demo->getNestedList()->getContentOffset().y;
    EXPECT_LT(nestedY, -100);
    run.drag(Point(430, 500), Point(-10, -3), 4);  // the field, left and down
    run.frames(150);
    const Point field = demo->getField()->getContentOffset();
    EXPECT_LT(field.x, -200);
    EXPECT_LT(field.y, -40);
    EXPECT_EQ(demo->getNestedList()->getContentOffset().y, nestedY) << "the field moved alone";
    const float tableStart = demo->getTable()->getContentOffset().y;
    run.drag(Point(240, 100), Point(0, 20), 5);  // the table, flung up
    run.frames(150);
    // The finger covers 5 * 20 = 100 points, so the other 300 or more have to come from the fling.
    EXPECT_GT(demo->getTable()->getContentOffset().y, tableStart + 400);

    const Point onRow(240, 160);
    const int row = rowAt(demo->getTable(), onRow);
    // Rules out -1, and also a table still resting near its first row.
    ASSERT_GE(row, 8);
    run.hold(onRow, 30);  // long enough for the highlight to fade in
    EXPECT_EQ(demo->getTappedRow(), row);
    // Kept short, because the pixel checks below want the highlight still visible after the lift.
    run.frames(3);

    // mkdtemp writes the folder's name over the X's, so this has to be a writable array.
    char pattern[] = "/tmp/jubilora-scroll-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/scroll-demo.png";
    ASSERT_TRUE(loop->saveScreenshot(path));
    Shot shot;
    ASSERT_TRUE(loop->getRenderer().readPixels(shot.rgba, shot.width, shot.height));
    // At this width one pixel is one design point, so the checks below can use world positions
    // directly.
    ASSERT_EQ(shot.width, 480);
    const std::vector<int> background = {24, 32, 64};
    EXPECT_EQ(shot.at(100, 600), (std::vector<int>{60, 160, 80})) << "page 2, swiped in";
    EXPECT_EQ(shot.at(470, 600), background) << "pages stop at their bound";
    EXPECT_EQ(shot.at(440, 545), background) << "tiles stop at the field's top";
    EXPECT_EQ(shot.at(440, 320), background) << "and at its bottom";
    EXPECT_EQ(shot.at(10, 400), background) << "the nested list stops at the field's left edge";
    EXPECT_EQ(shot.at(240, 20), background) << "rows stop at the table's bottom";
    // At the height of the tap, y = 160, but far to its left.
    const std::vector<int> lit = shot.at(40, 160);
    EXPECT_GT(lit[0], 180) << "the tapped row is still lit";
    EXPECT_GT(lit[1], 150);

    if (std::getenv("JUBILORA_KEEP_DEMO"))
        std::printf("scroll demo screenshot: %s\n", path.c_str());
    else
        std::system(("rm -rf " + std::string(pattern)).c_str());
    // Lets the scene go while the loop, destroyed at the end of the test, still exists.
    director->reset();
}
