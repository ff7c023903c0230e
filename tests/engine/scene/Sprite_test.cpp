// Sprites, batches and progress bars as the renderer receives them.
#include <vector>

#include "SceneTestSupport.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

using namespace engine;

namespace {

Texture2D* solidTexture(int width, int height)
{
    // The cast comes first so that the whole product is computed as size_t. White pixels leave a
    // sprite's tint unchanged.
    std::vector<uint8_t> pixels(size_t(width) * height * 4, 255);
    return Texture2D::createWithData(pixels.data(), width, height, true);
}

// Puts a recording renderer in place of a device, so tests can read the quads and draw calls of a
// frame.
class DrawTest : public SceneTest {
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
        // The director is reset while the renderer is still current. The global pointer is cleared
        // afterwards, before the renderer member is destroyed.
        SceneTest::TearDown();
        Renderer::setCurrent(nullptr);
    }
    // Returns the renderer's record of the latest frame. Read it before drawing again, because the
    // next frame replaces it.
    const std::vector<NullRenderer::RecordedBatch>& drawFrame()
    {
        director().drawScene();
        return renderer.getBatches();
    }

    NullRenderer renderer;
    Scene* scene = nullptr;
};

} // namespace

TEST_F(DrawTest, SpriteQuadCoversItsRectAroundTheAnchorWithTintAndOpacity)
{
    Sprite* sprite = Sprite::createWithTexture(solidTexture(64, 32));
    sprite->setPosition(100, 200);
    sprite->setColor(Color3B(255, 128, 0));
    // Opacity 128 scales each colour channel by 128 / 255: red 255 becomes 128, green 128 becomes
    // 64, and blue stays 0. Alpha is 128 itself.
    sprite->setOpacity(128);
    scene->addChild(sprite);
    const auto& batches = drawFrame();
    ASSERT_EQ(batches.size(), 1u);
    ASSERT_EQ(batches[0].quads.size(), 1u);
    const Quad& q = batches[0].quads[0];
    // The anchor is the centre, so a 64 x 32 picture reaches 32 and 16 to each side of (100, 200).
    EXPECT_EQ(Point(q.bottomLeft.x, q.bottomLeft.y), Point(68, 184));
    EXPECT_EQ(Point(q.topRight.x, q.topRight.y), Point(132, 216));
    // Texture rows run downwards while the scene's y runs upwards, so v is 0 at the top edge.
    EXPECT_EQ(q.topLeft.v, 0.f);
    EXPECT_EQ(q.bottomLeft.v, 1.f);
    // Premultiplied texture: the colour is scaled by the opacity.
    EXPECT_EQ(q.bottomLeft.color, Color4B(128, 64, 0, 128));
}

TEST_F(DrawTest, TrimmedRotatedFrameSitsAtItsOffsetAndTurnsItsTextureCoordinates)
{
    Texture2D* atlas = solidTexture(100, 100);
    // A 20 x 10 picture stored turned a quarter at (50, 0), trimmed from 30 x 30 and
    // moved 2 right of centre.
    SpriteFrame* frame = SpriteFrame::createWithTexture(atlas, Rect(50, 0, 20, 10), true, Point(2, 0), Size(30, 30));
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    // The size is that of the untrimmed picture, so layout does not depend on how much was
    // trimmed.
    EXPECT_EQ(sprite->getContentSize(), Size(30, 30));
    const Quad q = sprite->getQuad();
    // The 20 x 10 picture is centred in 30 x 30 and then moved: (30 - 20) / 2 + 2 = 7 across and
    // (30 - 10) / 2 = 10 up.
    EXPECT_EQ(Point(q.bottomLeft.x, q.bottomLeft.y), Point(7, 10));
    EXPECT_EQ(Point(q.topRight.x, q.topRight.y), Point(27, 20));
    // Upright bottom-left is the stored top-left; upright top-right the stored bottom-right.
    EXPECT_FLOAT_EQ(q.bottomLeft.u, 0.5f);
    // Stored on its side, the picture takes 10 x 20 pixels at (50, 0) of the 100 x 100 atlas, so u
    // runs from 0.5 to 0.6 and v from 0 to 0.2.
    EXPECT_FLOAT_EQ(q.bottomLeft.v, 0.f);
    EXPECT_FLOAT_EQ(q.topRight.u, 0.6f);
    EXPECT_FLOAT_EQ(q.topRight.v, 0.2f);
    EXPECT_TRUE(sprite->isFrameDisplayed(frame));
}

TEST_F(DrawTest, SpritesOfOneAtlasGoOutInOneDrawCallAndHiddenOnesNotAtAll)
{
    Texture2D* atlas = solidTexture(32, 32);
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(atlas);
    for (int i = 0; i < 10; ++i) {
        Sprite* sprite = Sprite::createWithTexture(atlas, Rect(0, 0, 8, 8));
        sprite->setPosition(float(i * 10), 0);
        // One of the ten is hidden, which leaves the 9 quads expected below.
        sprite->setVisible(i != 3);
        batch->addChild(sprite);
    }
    scene->addChild(batch);
    LogCapture capture;
    // A batch draws with a single texture, so a sprite of another texture is refused. It must not
    // add to the quad count either.
    batch->addChild(Sprite::createWithTexture(solidTexture(4, 4)));
    EXPECT_TRUE(capture.contains("SpriteBatchNode: refused"));
    drawFrame();
    EXPECT_EQ(renderer.getLastFrameStats().drawCalls, 1u);
    EXPECT_EQ(renderer.getLastFrameStats().quads, 9u);
}

TEST_F(DrawTest, MissingFrameNameOrPictureGivesNullWithOneLoggedLine)
{
    LogCapture capture;
    EXPECT_EQ(Sprite::createWithSpriteFrameName("Nowhere/none.png"), nullptr);
    EXPECT_TRUE(capture.contains("Invalid spriteFrameName: Nowhere/none.png"));
    // Clearing here makes the line count below cover just the two calls that follow.
    capture.clear();
    EXPECT_EQ(Sprite::create("Nowhere/none.png"), nullptr);
    EXPECT_EQ(SpriteBatchNode::create("Nowhere/none.png"), nullptr);
    EXPECT_EQ(capture.getLines().size(), 2u);
    EXPECT_EQ(capture.countContaining("Nowhere/none.png"), 2u);
}

TEST_F(DrawTest, ProgressBarShowsItsShareFromTheMidpoint)
{
    ProgressTimer* bar = ProgressTimer::create(Sprite::createWithTexture(solidTexture(200, 20)));
    bar->setMidpoint(Point(0, 1));
    // The bar changes along x only, so its height stays at the full 20. The midpoint's x of 0
    // makes it grow from the left edge.
    bar->setBarChangeRate(Point(1, 0));
    bar->setAnchorPoint(Point(0, 0));
    bar->setPercentage(74.1f);
    scene->addChild(bar);
    const auto& batches = drawFrame();
    ASSERT_EQ(batches.size(), 1u);
    const Quad& q = batches[0].quads[0];
    EXPECT_FLOAT_EQ(q.bottomLeft.x, 0);
    // 74.1% of 200 is 148.2. The u coordinate stops at 0.741 as well, so the picture is cut off
    // and not squeezed.
    EXPECT_NEAR(q.topRight.x, 148.2f, 1e-3f);
    EXPECT_FLOAT_EQ(q.topRight.y, 20);
    EXPECT_NEAR(q.topRight.u, 0.741f, 1e-5f);

    bar->setMidpoint(Point(1, 0.5f));
    bar->setPercentage(25);
    // With the midpoint at the right edge, a quarter of the bar begins at 1 - 0.25 = 0.75.
    EXPECT_EQ(bar->getVisibleFraction(), Rect(0.75f, 0, 0.25f, 1)) << "from the right";
    bar->setPercentage(150);
    EXPECT_EQ(bar->getPercentage(), 100);
    // An empty bar sends no quad at all, not one of zero width.
    bar->setPercentage(0);
    drawFrame();
    EXPECT_TRUE(renderer.getBatches().empty());
}
