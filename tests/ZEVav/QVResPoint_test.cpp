/*
 * Checks points, sizes and rectangles that hold one value for the current design, chosen from
 * candidates for several devices. A test makes a device current, fills the holder and compares the
 * result with hand-computed design coordinates. Candidates tagged with a device type are divided
 * by that type's scale, those tagged with a design type are stored as given, and a later match
 * replaces an earlier one. A holder without a match answers zero and logs a warning.
 */
#include <gtest/gtest.h>

#include "ZEVav/QVResPoint.h"
#include "ZEVav/QVResRect.h"
#include "ZEVav/QVResSize.h"
#include "ZEVav/ResolutionFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

using namespace quenvale;
using engine::Point;

namespace {

class QVResPointTest : public ::testing::Test {
protected:
    // Later tests share the current device, so the 480 x 800 default is restored here.
    void TearDown() override
    {
        useDevice(kQVResolution480x800);
        engine::AutoreleasePool::getInstance()->drain();
    }

    // The placement a screen writes: one point per device it supports, in device pixels.
    static QVResPoint* buttonPosition()
    {
        // The two 640-pixel-wide devices have different designs, 320 x 568 and 320 x 480, so their
        // points never compete although both have scale 2.
        QVResPoint* point = QVResPoint::create();
        point->setPoint(Point(1430, 1830), kQVResolution1536x2048);
        point->setPoint(Point(596, 1028), kQVResolution640x1136);
        point->setPoint(Point(596, 777), kQVResolution640x960);
        point->setPoint(Point(339, 354), kQVResolution480x800);
        return point;
    }
};

} // namespace

TEST_F(QVResPointTest, KeepsTheDevicePointOfTheCurrentDesignDividedByItsScale)
{
    // At scale 2 the 640 x 960 point (596, 777) becomes (298, 388.5): halves are kept, not
    // rounded. At scale 1 the 480 x 800 point is unchanged.
    const struct {
        QVResolutionType device;
        Point expected;
    } cases[] = {
        {kQVResolution640x960, {298, 388.5f}},
        {kQVResolution480x800, {339, 354}},
        {kQVResolution640x1136, {298, 514}},
        {kQVResolution1536x2048, {715, 915}},
    };
    for (const auto& c : cases) {
        useDevice(c.device);
        engine::LogCapture capture;
        EXPECT_EQ(buttonPosition()->getPoint(), c.expected) << c.device;
        // A match must be silent, so a warning here would mean that the value came about in some
        // other way.
        EXPECT_TRUE(capture.getLines().empty());
    }
}

TEST_F(QVResPointTest, NoMatchingCandidateWarnsAndGivesZero)
{
    // None of the four placements maps to the 720 x 1280 design.
    useDevice(kQVResolution720x1280);
    engine::LogCapture capture;
    EXPECT_EQ(buttonPosition()->getPoint(), Point(0, 0));
    EXPECT_EQ(QVResPoint::create()->getPoint(), Point(0, 0));
    // One warning comes from the holder whose candidates all missed and one from the holder that
    // was never filled.
    EXPECT_EQ(capture.countContaining("WARNING: QVResPoint can't find point for this resolution!"), 2u);
}

TEST_F(QVResPointTest, DesignSettersStoreUndividedAndTheLastMatchWins)
{
    // This device has scale 2, which must not touch values already given in design units: (10, 20)
    // stays (10, 20).
    useDevice(kQVResolution640x1136); // design 320x568
    QVResPoint* point = QVResPoint::create();
    point->setPoint(Point(10, 20), kQVFitResolution320x568);
    // A candidate for another design is ignored; it neither replaces nor clears the stored point.
    point->setPoint(Point(99, 99), kQVFitResolution320x480);
    EXPECT_EQ(point->getPoint(), Point(10, 20));
    point->setPoint(Point(30, 40), kQVFitResolution320x568);
    EXPECT_EQ(point->getPoint(), Point(30, 40));

    // As a device type, 320 x 568 falls under the 320 x 480 design, unlike the design type of the
    // same size used above.
    useDevice(kQVResolution320x480);
    QVResPoint* small = QVResPoint::create();
    small->setPoint(Point(50, 60), kQVResolution320x568); // maps to 320x480 at scale 1
    EXPECT_EQ(small->getPoint(), Point(50, 60));
}

TEST_F(QVResPointTest, FiveAndSixValueCreateTakeTheCurrentDesignsValue)
{
    // Each value carries its own position, so the result shows which candidate was taken.
    const Point values[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}};
    const struct {
        QVResolutionType device;
        Point five;
        Point six;
    } cases[] = {
        {kQVResolution320x480, {1, 1}, {1, 1}},   {kQVResolution640x1136, {2, 2}, {2, 2}},
        {kQVResolution480x800, {3, 3}, {100, 50}}, {kQVResolution720x1280, {4, 4}, {4, 4}},
        {kQVResolution768x1024, {5, 5}, {5, 5}},
    };
    for (const auto& c : cases) {
        useDevice(c.device);
        EXPECT_EQ(QVResPoint::create(values[0], values[1], values[2], values[3], values[4])->getPoint(), c.five)
            << c.device;
        // The sixth value is in 768 x 1280 pixels and counts on the 480 x 800 design alone: (160 /
        // 1.6, 80 / 1.6) = (100, 50).
        EXPECT_EQ(QVResPoint::create(values[0], values[1], values[2], values[3], values[4], Point(160, 80))
                      ->getPoint(),
                  c.six)
            << c.device;
    }
}

TEST_F(QVResPointTest, SizesAndRectanglesScaleEveryField)
{
    useDevice(kQVResolution768x1280); // design 480x800 at 1.6
    QVResSize* size = QVResSize::create();
    size->setSize(engine::Size(160, 320), kQVResolution768x1280);
    EXPECT_EQ(size->getSize(), engine::Size(100, 200));
    QVResRect* rect = QVResRect::create();
    // Origin and extent are both divided by 1.6: 16 and 32 become 10 and 20, 160 and 320 become
    // 100 and 200.
    rect->setRect(engine::Rect(16, 32, 160, 320), kQVResolution768x1280);
    EXPECT_EQ(rect->getRect(), engine::Rect(10, 20, 100, 200));

    engine::LogCapture capture;
    EXPECT_EQ(QVResSize::create()->getSize(), engine::Size());
    EXPECT_EQ(QVResRect::create()->getRect(), engine::Rect());
    EXPECT_EQ(capture.getLines(), (std::vector<std::string>{
                                      "WARNING: QVResSize can't find size for this resolution!",
                                      "WARNING: QVResRect can't find rect for this resolution!"}));
}
