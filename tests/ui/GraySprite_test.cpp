// The grey sprite: its own shader program with the NTSC weights, the failures of its
// creation, and (offscreen) grey pixels whatever its colour and opacity.
#include "ui/GraySprite.h"

#include "engine/base/Log.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/OffscreenContext.h"
#include "ui/FrameAtlasFixture.h"

using engine::Point;

namespace {

// Creates grey sprites from an atlas frame and from a picture file, then checks the shader program
// they share, the null results for unknown names, and the pixels they draw. The atlas comes from
// the base fixture, and frames are added to it by name before a sprite asks for them. The pixel
// test replaces the sprite's texture with a generated one and reads single points back from an
// offscreen context.
class GraySpriteTest : public atlastest::FrameAtlasFixture {};

TEST_F(GraySpriteTest, DrawsWithTheSharedGreyProgram)
{
    addFrame("Common/button.png", 20, 10);
    GraySprite* fromFrame = GraySprite::createWithSpriteFrameName("Common/button.png");
    GraySprite* fromFile = GraySprite::create(atlastest::kAtlasFile);
    ASSERT_NE(fromFrame, nullptr);
    ASSERT_NE(fromFile, nullptr);
    engine::GLProgram* program = fromFrame->getShaderProgram();
    ASSERT_NE(program, nullptr);
    // Both creation routes must give the same pointer as the cache entry, so the program is not
    // built once per sprite.
    EXPECT_EQ(fromFile->getShaderProgram(), program);
    EXPECT_EQ(engine::ShaderCache::getInstance()->getProgram(GraySprite::kShaderName), program);
    EXPECT_NE(program->getFragmentSource().find("vec3(0.299, 0.587, 0.114)"), std::string::npos);
    EXPECT_EQ(program->getVertexSource(), engine::GLProgram::positionTextureColorVertexSource());
    EXPECT_EQ(fromFrame->getContentSize(), engine::Size(20, 10));
}

TEST_F(GraySpriteTest, UnknownFramesAndPicturesGiveNoSprite)
{
    engine::LogCapture log;
    EXPECT_EQ(GraySprite::createWithSpriteFrameName("Common/nope.png"), nullptr);
    EXPECT_TRUE(log.contains("Invalid spriteFrameName: Common/nope.png"));
    EXPECT_EQ(GraySprite::create("Common/nope.png"), nullptr);
}

TEST_F(GraySpriteTest, PixelsAreGreyWithTheTexturesAlphaWhateverColourAndOpacity)
{
    REQUIRE_OFFSCREEN_CONTEXT(context);
    // Left half opaque orange, right half transparent.
    std::vector<uint8_t> pixels(16 * 16 * 4, 0);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Four bytes per texel in rows of 16: x = 3, y = 2 starts at byte (2 * 16 + 3) * 4 =
            // 140.
            uint8_t* p = &pixels[(size_t(y) * 16 + x) * 4];
            p[0] = 250, p[1] = 150, p[2] = 50, p[3] = 255;
        }
    }
    engine::Texture2D* texture = engine::Texture2D::createWithData(pixels.data(), 16, 16, true);
    GraySprite* sprite = GraySprite::create(atlastest::kAtlasFile);
    ASSERT_NE(sprite, nullptr);
    sprite->setTexture(texture);
    sprite->setTextureRect(engine::Rect(0, 0, 16, 16));
    // Scale 4 spreads 16 texels over 64 points, and the centre at 32 makes them cover 0 to 64.
    // Reading x = 16 hits texel 4, which is orange; x = 48 hits texel 12, which is transparent.
    sprite->setScale(4);
    sprite->setPosition(Point(32, 32));
    sprite->setColor(engine::Color3B(0, 0, 255));
    sprite->setOpacity(0);

    context->begin(engine::Color4F(0, 0.5f, 0, 1));
    sprite->visit(context->getRenderer(), engine::AffineTransform::identity());
    const rendertest::Pixel grey = context->at(16, 32);
    // The weighted sum is 74.75 + 88.05 + 5.7 = 168.5 before rounding; the tolerance of 2 absorbs
    // rounding on the graphics side.
    const int expected = int(0.299 * 250 + 0.587 * 150 + 0.114 * 50 + 0.5);
    EXPECT_NEAR(grey.r, expected, 2);
    EXPECT_NEAR(grey.g, expected, 2);
    EXPECT_NEAR(grey.b, expected, 2);
    const rendertest::Pixel behind = context->at(48, 32);
    // The background's green of 0.5 is 127.5 out of 255, hence 128.
    EXPECT_NEAR(behind.g, 128, 2) << "transparent texels leave the background";
    EXPECT_NEAR(behind.r, 0, 2);
    context->getRenderer().endFrame();
    engine::Renderer::setCurrent(nullptr);  // the other tests of this program draw nowhere
}

} // namespace
