// TTF labels: the picture follows the text, an empty text has no size, and the labels of
// a screen share the text atlas's pages (one draw call) without one label's text ever
// showing through another's, however often their texts change.
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Image.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Scene.h"
#include "engine/text/TextAtlas.h"
#include "engine/text/TextRenderer.h"

using namespace engine;

namespace {

const std::string kCoinsChinese = "\xe9\x87\x91\xe5\xb8\x81";  // coins

// The pixels the label shows: its rectangle of its page.
std::vector<uint8_t> shownPixels(const LabelTTF* label)
{
    // Fetches the pixels back first, since a page on the device may hold no copy of them.
    Texture2D* page = label->getTexture();
    EXPECT_TRUE(page->preparePixels());
    const Rect& rect = label->displayFrame()->getRectInPixels();
    std::vector<uint8_t> out;
    for (int y = int(rect.getMinY()); y < int(rect.getMaxY()); ++y) {
        // Pixels are four bytes, and rows are as long as the page, not the label. In a page 512
        // wide, a label at x 10 has its row 2 starting at (2 * 512 + 10) * 4 = 4136.
        auto row = page->getPixels().begin() + (size_t(y) * page->getPixelsWide() + size_t(rect.getMinX())) * 4;
        out.insert(out.end(), row, row + size_t(rect.size.width) * 4);
    }
    return out;
}

// Renders the label's text anew with its own definition, past the atlas. Comparing this with
// shownPixels() tells whether the label's place in the page holds its own picture.
std::vector<uint8_t> pictureOf(const LabelTTF* label)
{
    const PixelBuffer& picture = TextRenderer::renderImage(label->getString(), label->getTextDefinition())->getData();
    return std::vector<uint8_t>(picture.begin(), picture.end());
}

// Runs label tests on the null renderer, with an empty scene already entered.
class LabelTTFTest : public SceneTest {
protected:
    void SetUp() override
    {
        Renderer::setCurrent(&renderer);
        director().runWithScene(Scene::create());
        stepFrames(1);
        scene = director().getRunningScene();
    }
    void TearDown() override
    {
        // The scene and its labels go while the renderer is still current. Afterwards the current
        // renderer is reset, because the one used here is a member and dies with the fixture.
        SceneTest::TearDown();
        Renderer::setCurrent(nullptr);
        AutoreleasePool::getInstance()->drain();
    }

    NullRenderer renderer;
    Scene* scene = nullptr;
};

} // namespace

TEST_F(LabelTTFTest, SizeFollowsTheTextAndEmptyTextHasNone)
{
    LabelTTF* label = LabelTTF::create("88", "Arial", 24);
    ASSERT_NE(label, nullptr);
    // Copied before the text changes, to compare the longer text with.
    const Size two = label->getContentSize();
    EXPECT_GT(two.width, 10);
    EXPECT_GE(two.height, 24);
    label->setString("8888");
    EXPECT_GT(label->getContentSize().width, two.width * 1.5f);
    EXPECT_NE(label->getTexture(), nullptr);
    EXPECT_EQ(shownPixels(label), pictureOf(label));
    // An empty text must take the label back to having no texture, not leave the last picture in
    // place.
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    EXPECT_EQ(label->getTexture(), nullptr);
}

// The text would run past 207 points on one line, so the box, not the text, has to decide the
// size. One point is allowed for rounding.
TEST_F(LabelTTFTest, WrappingBoxFixesTheWidth)
{
    LabelTTF* label = LabelTTF::create("install and play to get coins", "Arial", 22, Size(207, 94),
        TextAlignment::Left, VerticalTextAlignment::Center);
    ASSERT_NE(label, nullptr);
    EXPECT_NEAR(label->getContentSize().width, 207, 1);
    EXPECT_NEAR(label->getContentSize().height, 94, 1);
}

TEST_F(LabelTTFTest, LabelsOfAScreenInBothLanguagesDrawInOneCall)
{
    const char* texts[] = {"Bet", "Win", "Coins 1200", "\xe6\x8a\xbc\xe6\xb3\xa8", "\xe8\xb5\xa2", "Free coins", "7"};
    // Fourteen labels from seven texts: the first seven carry the Chinese suffix, the rest do not.
    // Font sizes run from 14 to 53, and labels 0, 3, 6, 9 and 12 have a shadow, so the pictures
    // differ in many ways and must still share a page.
    for (int i = 0; i < 14; ++i) {
        LabelTTF* label = LabelTTF::create(texts[i % 7] + (i < 7 ? kCoinsChinese : std::string()), "Arial",
            float(14 + i * 3));
        if (i % 3 == 0)
            label->enableShadow(Size(2, -2), 0.5f);
        label->setPosition(float(40 + (i % 4) * 100), float(100 + i * 40));
        scene->addChild(label);
    }
    director().drawScene();
    // One batch with one quad per label. A label whose picture lay in another page would need a
    // batch of its own.
    ASSERT_EQ(renderer.getBatches().size(), 1u);
    EXPECT_EQ(renderer.getBatches()[0].quads.size(), 14u);
    // Two labels of the same text and look show the same picture.
    LabelTTF* one = LabelTTF::create("Bet", "Arial", 20);
    LabelTTF* other = LabelTTF::create("Bet", "Arial", 20);
    // Equal text and look give the same rectangle, so the picture is shared. Recolouring one label
    // must move it to another rectangle instead of painting over the shared one.
    EXPECT_EQ(one->getTextureRect(), other->getTextureRect());
    other->setFontFillColor(Color3B(255, 0, 0));
    EXPECT_NE(one->getTextureRect(), other->getTextureRect());
}

TEST_F(LabelTTFTest, CountingLabelsReuseTheirRoomAndNeverOverwriteAShownLabel)
{
    TextAtlas* atlas = TextAtlas::getInstance();
    // Drops pages left by earlier tests, as the counts below cover the whole atlas.
    atlas->removeUnusedPages();
    LabelTTF* title = LabelTTF::create(kCoinsChinese + " Coins", "Arial", 26);
    // Both labels are retained because the loop drains the pool in every round, and no parent
    // holds them.
    title->retain();
    LabelTTF* counter = LabelTTF::create("0", "Arial", 20);
    counter->retain();
    // Taken before the loop, so that any later damage to the title's place in the page is noticed.
    const std::vector<uint8_t> titlePicture = pictureOf(title);
    // A counter changes every frame, now and then in another size (a win banner's digits).
    const float sizes[] = {20, 20, 20, 48, 14, 90};
    size_t mostPages = 0;
    for (int frame = 0; frame < 3000; ++frame) {
        // The size changes every 100 frames and the six sizes repeat every 600: frame 350 uses
        // index 3, size 48, and the last frame uses size 90.
        counter->setFontSize(sizes[(frame / 100) % 6]);
        counter->setString(std::to_string(frame * 7919));
        mostPages = std::max(mostPages, atlas->getPageCount());
        AutoreleasePool::getInstance()->drain();
    }
    // If the room of old texts were not used again, 3000 pictures would spill into further pages.
    EXPECT_EQ(mostPages, 1u);
    EXPECT_EQ(shownPixels(title), titlePicture);
    EXPECT_EQ(shownPixels(counter), pictureOf(counter));
    EXPECT_FALSE(title->getTextureRect().intersectsRect(counter->getTextureRect()));
    // Once the labels are gone their page goes too.
    title->release();
    counter->release();
    // Pages are not counted as gone by the releases alone; this call is what removes them.
    atlas->removeUnusedPages();
    EXPECT_EQ(atlas->getPageCount(), 0u);
}

TEST_F(LabelTTFTest, ShowsItsTextAfterTheGLContextWasMadeAgain)
{
    REQUIRE_OFFSCREEN_CONTEXT(context);
    GLES2Renderer& gles = context->getRenderer();
    const int side = rendertest::kSide;
    // The RefPtr keeps the label alive through the loop below, which drains the pool after each
    // change.
    RefPtr<LabelTTF> kept(LabelTTF::create(kCoinsChinese + " 88", "Arial", 14));
    LabelTTF* label = kept.get();
    // With the anchor in its corner and the position at (4, 4), the picture's lower left pixel
    // lands on pixel (4, 4), which the comparison relies on.
    label->setAnchorPoint(Point(0, 0));
    label->setPosition(4, 4);
    // The drawn pixels over black are the picture's premultiplied colours.
    auto expectDrawn = [&](const char* when) {
        SCOPED_TRACE(when);
        context->begin();
        label->visit(gles, AffineTransform::identity());
        std::vector<uint8_t> drawn;
        int width = 0, height = 0;
        // Read before endFrame(), while the frame just drawn is still open.
        ASSERT_TRUE(gles.readPixels(drawn, width, height));
        gles.endFrame();
        Image* picture = TextRenderer::renderImage(label->getString(), label->getTextDefinition());
        int wrong = 0;
        for (int y = 0; y < picture->getHeight(); ++y) {
            // Columns that would fall past the right edge of the surface are left out.
            for (int x = 0; x < picture->getWidth() && x + 4 < side; ++x) {
                const uint8_t* want = &picture->getData()[(size_t(y) * picture->getWidth() + x) * 4];
                // Turns the label's height above the bottom into a row counted from the top. The
                // picture's last row lands on side - 5, and for a picture 20 high its first row
                // lands on side - 24.
                const int row = side - 1 - (4 + picture->getHeight() - 1 - y);
                const uint8_t* got = &drawn[(size_t(row) * width + size_t(x + 4)) * 4];
                // Compares the red channel and lets it differ by up to 3, so small rounding in the
                // blending does not count as wrong.
                wrong += std::abs(int(want[0]) - int(got[0])) > 3;
            }
        }
        EXPECT_EQ(wrong, 0);
    };
    expectDrawn("first upload");
    // Drops the device objects, so the next drawing has to bring the page's texture back.
    gles.invalidateDeviceObjects();
    expectDrawn("after the context was made again");
    for (int i = 0; i < 300; ++i) {
        label->setString(kCoinsChinese + " " + std::to_string(i));
        AutoreleasePool::getInstance()->drain();
    }
    expectDrawn("after many changes");
}
