/*
 * Checks how a frame size and a list of supported resolutions lead to one device type, and what
 * follows from that type: the design type, the content scale, the design size and the art folder.
 * The tests feed both inputs through fitFrame and read the results from the helper, whose state
 * carries over from one call to the next. When no type can be picked, the earlier results stay.
 * The static mappings are checked apart from that state, though sizes still follow the orientation
 * of the Director's frame.
 */
#include <gtest/gtest.h>

#include "ZEVav/ResolutionFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/String.h"

using namespace quenvale;

namespace {

class QVResolutionHelperTest : public ::testing::Test {
protected:
    // The helper keeps its frame, list and chosen type between tests, so a plain 480 x 800 setup
    // is put back.
    void TearDown() override
    {
        fitFrame(480, 800, {kQVResolution480x800});
        engine::AutoreleasePool::getInstance()->drain();
    }
};

} // namespace

TEST_F(QVResolutionHelperTest, PicksAResolutionForTheFrame)
{
    // An exact size match needs a supported type; otherwise the closest aspect ratio decides. For
    // 1080 x 1920 the ratio is 0.5625, equal to 720 / 1280, while 480 / 800 is 0.6. For 1080 x
    // 1620 both candidates are 2:3, so the wider 640 x 960 wins. In landscape the design size is
    // turned to 800 x 480, but the folder keeps its portrait name.
    const struct {
        const char* name;
        float frameWidth, frameHeight;
        std::initializer_list<QVResolutionType> supported;
        QVResolutionType resolution;
        QVFitResolutionType fit;
        float scale;
        engine::Size design;
        const char* searchPath;
    } cases[] = {
        {"exact 640x960", 640, 960, {kQVResolution320x480, kQVResolution640x960},
         kQVResolution640x960, kQVFitResolution320x480, 2.0f, {320, 480}, "640x960"},
        {"only 480x800 supported", 720, 1280, {kQVResolution480x800},
         kQVResolution480x800, kQVFitResolution480x800, 1.0f, {480, 800}, "480x800"},
        {"same ratio wins", 1080, 1920, {kQVResolution480x800, kQVResolution720x1280},
         kQVResolution720x1280, kQVFitResolution720x1280, 1.0f, {720, 1280}, "720x1280"},
        {"tie goes to the widest", 1080, 1620, {kQVResolution320x480, kQVResolution640x960},
         kQVResolution640x960, kQVFitResolution320x480, 2.0f, {320, 480}, "640x960"},
        {"320x568 frame uses 640x1136 art", 320, 568, {kQVResolution320x568, kQVResolution640x1136},
         kQVResolution640x1136, kQVFitResolution320x568, 2.0f, {320, 568}, "640x1136"},
        {"landscape", 1280, 720, {kQVResolution480x800},
         kQVResolution480x800, kQVFitResolution480x800, 1.0f, {800, 480}, "480x800"},
        {"768x1280 device", 768, 1280, {kQVResolution768x1280},
         kQVResolution768x1280, kQVFitResolution480x800, 1.6f, {480, 800}, "768x1280"},
        {"exact size of an unsupported type goes on", 640, 960, {kQVResolution480x800, kQVResolution320x480},
         kQVResolution320x480, kQVFitResolution320x480, 1.0f, {320, 480}, "320x480"},
        {"retina iPad", 1536, 2048, {kQVResolution768x1024, kQVResolution1536x2048},
         kQVResolution1536x2048, kQVFitResolution768x1024, 2.0f, {768, 1024}, "1536x2048"},
    };
    // The cases run on one helper, so each also shows that values from the previous case are fully
    // replaced.
    for (const auto& c : cases) {
        QVResolutionHelper* helper = fitFrame(c.frameWidth, c.frameHeight, c.supported);
        EXPECT_EQ(helper->getResolutionType(), c.resolution) << c.name;
        EXPECT_EQ(helper->getFitResolutionType(), c.fit) << c.name;
        EXPECT_FLOAT_EQ(helper->getFitContentScale(), c.scale) << c.name;
        EXPECT_EQ(helper->getDesignResolution(), c.design) << c.name;
        EXPECT_EQ(helper->getSearchPatch()->getString(), c.searchPath) << c.name;
    }
}

TEST_F(QVResolutionHelperTest, KeepsItsValuesWhenNothingCanBePicked)
{
    // Sets known values, scale 2 on the 320 x 480 design, which the failed picks below must leave
    // alone.
    QVResolutionHelper* helper = fitFrame(640, 960, {kQVResolution640x960});
    ASSERT_EQ(helper->getResolutionType(), kQVResolution640x960);

    fitFrame(1080, 1920, {});
    EXPECT_EQ(helper->getResolutionType(), kQVResolution640x960);

    // The list is not empty, but its entry is a string rather than a resolution, so there is still
    // nothing to pick, even though the text looks like a supported size.
    engine::Array* noResolutions = engine::Array::create();
    noResolutions->addObject(engine::String::create("640x1136"));
    helper->setSupportResolutions(noResolutions);
    EXPECT_EQ(helper->getResolutionType(), kQVResolution640x960);
    EXPECT_EQ(helper->getFitContentScale(), 2.0f);

    // Only 320x568 alone: applying it as a device changes nothing.
    fitFrame(320, 568, {kQVResolution320x568});
    EXPECT_EQ(helper->getResolutionType(), kQVResolution640x960);
    EXPECT_EQ(helper->getFitResolutionType(), kQVFitResolution320x480);

    // Null is refused and the current list object stays. That list is the one given just before:
    // supporting 320 x 568 was recorded even though it changed no chosen value.
    engine::Array* before = helper->getSupportResolutions();
    helper->setSupportResolutions(nullptr);
    EXPECT_EQ(helper->getSupportResolutions(), before);
    EXPECT_TRUE(helper->isSupportResolutionType(kQVResolution320x568));
}

TEST_F(QVResolutionHelperTest, SupportChecksSkipOtherObjects)
{
    QVResolutionHelper* helper = fitFrame(480, 800, {kQVResolution480x800, kQVResolution640x960});
    // The foreign object goes to the front, so the search has to step over it before it can reach
    // the 640 x 960 entry.
    helper->getSupportResolutions()->insertObject(engine::String::create("x"), 0);
    EXPECT_TRUE(helper->isSupportResolutionType(kQVResolution640x960));
    EXPECT_FALSE(helper->isSupportResolutionType(kQVResolution720x1280));
    // A freshly created object is not in the list itself, so the match is made on its type and not
    // on identity.
    EXPECT_TRUE(helper->isSupportResolution(QVResolution::create(kQVResolution480x800)));
    EXPECT_FALSE(helper->isSupportResolution(nullptr));
    fitFrame(480, 800, {});
    EXPECT_FALSE(helper->isSupportResolutionType(kQVResolution480x800));
}

TEST_F(QVResolutionHelperTest, RegisteredSearchPathReplacesTheDefaultOfItsTypeOnly)
{
    QVResolutionHelper* helper = fitFrame(640, 960, {kQVResolution640x960});
    // A path for a type that is not current is accepted without affecting the folder in use.
    helper->setSearchPath(engine::String::create("art/retina"), kQVResolution1536x2048);
    EXPECT_EQ(helper->getSearchPatch()->getString(), "640x960");
    helper->setSearchPath(engine::String::create("art/iphone4"), kQVResolution640x960);
    EXPECT_EQ(helper->getSearchPatch()->getString(), "art/iphone4");
    helper->setSearchPath(engine::String::create("art/iphone4b"), kQVResolution640x960);
    // Null does not clear a registration; the last real path stays.
    helper->setSearchPath(nullptr, kQVResolution640x960);
    EXPECT_EQ(helper->getSearchPatch()->getString(), "art/iphone4b");
    // The device type chooses the folder, not the design type (320x480 here).
    fitFrame(320, 480, {kQVResolution320x480});
    // Both types share the 320 x 480 design, yet the path registered for 640 x 960 does not leak
    // to this device.
    EXPECT_EQ(helper->getSearchPatch()->getString(), "320x480");
}

TEST_F(QVResolutionHelperTest, StaticMappingsOfEveryType)
{
    // Types 9 and -1 lie outside the known values and pin two separate fallbacks: the design
    // mapping answers 320 x 480 at scale 1, whereas size and folder answer 480 x 800. Type 1 has
    // its own size and folder but maps to the 320 x 480 design.
    const struct {
        int type;
        QVFitResolutionType fit;
        float scale;
        engine::Size portrait;
        const char* searchPath;
    } cases[] = {
        {0, kQVFitResolution320x480, 1.0f, {320, 480}, "320x480"},
        {1, kQVFitResolution320x480, 1.0f, {320, 568}, "320x568"},
        {2, kQVFitResolution480x800, 1.0f, {480, 800}, "480x800"},
        {3, kQVFitResolution320x480, 2.0f, {640, 960}, "640x960"},
        {4, kQVFitResolution320x568, 2.0f, {640, 1136}, "640x1136"},
        {5, kQVFitResolution720x1280, 1.0f, {720, 1280}, "720x1280"},
        {6, kQVFitResolution768x1024, 1.0f, {768, 1024}, "768x1024"},
        {7, kQVFitResolution480x800, 1.6f, {768, 1280}, "768x1280"},
        {8, kQVFitResolution768x1024, 2.0f, {1536, 2048}, "1536x2048"},
        {9, kQVFitResolution320x480, 1.0f, {480, 800}, "480x800"},
        {-1, kQVFitResolution320x480, 1.0f, {480, 800}, "480x800"},
    };
    // Sizes are turned to match the frame, so a portrait frame is needed for the table's portrait
    // values to hold.
    engine::Director::getInstance()->setFrameSize({480, 800});
    for (const auto& c : cases) {
        auto type = static_cast<QVResolutionType>(c.type);
        EXPECT_EQ(QVResolutionHelper::getFitResolutionType(type), c.fit) << c.type;
        EXPECT_FLOAT_EQ(QVResolutionHelper::getFitContentScale(type), c.scale) << c.type;
        EXPECT_EQ(QVResolution::getSizeFromType(type), c.portrait) << c.type;
        EXPECT_EQ(QVResolution::create(type)->getResolutionSize(), c.portrait) << c.type;
        EXPECT_EQ(QVResolution::getDefaultSearchPath(type)->getString(), c.searchPath) << c.type;
    }
    // With a wide frame the size swaps its sides, while the folder name stays in portrait form.
    engine::Director::getInstance()->setFrameSize({800, 480});
    EXPECT_TRUE(QVResolutionHelper::isLandscapeOrientation());
    EXPECT_EQ(QVResolution::getSizeFromType(kQVResolution320x480), engine::Size(480, 320));
    EXPECT_EQ(QVResolution::getDefaultSearchPath(kQVResolution320x480)->getString(), "320x480");
    // Equal sides count as portrait, because landscape needs a width greater than the height.
    engine::Director::getInstance()->setFrameSize({600, 600});
    EXPECT_FALSE(QVResolutionHelper::isLandscapeOrientation());
}

TEST_F(QVResolutionHelperTest, ApplyingADeviceTypeSetsItsThreeValues)
{
    QVResolutionHelper* helper = fitFrame(480, 800, {kQVResolution480x800});
    // Applying a type directly does not consult the supported list, which holds 480 x 800 alone
    // here.
    helper->fitResolution(kQVResolution768x1280);
    EXPECT_EQ(helper->getResolutionType(), kQVResolution768x1280);
    EXPECT_EQ(helper->getFitResolutionType(), kQVFitResolution480x800);
    EXPECT_FLOAT_EQ(helper->getFitContentScale(), 1.6f);
    // Neither an unknown value nor 320 x 568 can be applied as a device, so both calls leave 768 x
    // 1280 in place.
    helper->fitResolution(static_cast<QVResolutionType>(12));
    helper->fitResolution(kQVResolution320x568);
    EXPECT_EQ(helper->getResolutionType(), kQVResolution768x1280);
    // The 320 x 568 design is reached through this device type, at scale 2.
    helper->fitResolution(kQVResolution640x1136);
    EXPECT_EQ(helper->getFitResolutionType(), kQVFitResolution320x568);
    EXPECT_FLOAT_EQ(helper->getFitContentScale(), 2.0f);
}
