/*
 * Draws through the GL ES renderer into a 64 x 64 offscreen surface and checks the pixels read
 * back. A test takes the context shared by the whole program, starts a frame, queues quads or
 * triangles, and probes with at(), which flushes the queue before reading. Because the renderer
 * outlives the test, every pushed clip must be popped and every frame ended. begin() sets the
 * projection anew, so the test with a letterboxed projection does not disturb those after it.
 * Later tests change textures or drop the device objects between frames to see that the next draw
 * uploads what it needs.
 */
#include <vector>

#include <gtest/gtest.h>

#include "OffscreenContext.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/Texture2D.h"
#include "support/GreyFragmentShader.h"

using namespace engine;
using rendertest::Pixel;

namespace {

// A solid texture of one premultiplied colour.
Texture2D* solidTexture(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255, int side = 4)
{
    std::vector<uint8_t> pixels;
    for (int i = 0; i < side * side; ++i)
        pixels.insert(pixels.end(), {r, g, b, a});
    return Texture2D::createWithData(pixels.data(), side, side, true);
}

// World y grows upwards while texture rows run downwards, so the bottom corners get v = 1 and the
// top ones v = 0. The first row of a texture's data thus ends up at the top of the quad.
Quad quadAt(float x, float y, float width, float height, Color4B color = Color4B(255, 255, 255, 255))
{
    Quad quad;
    quad.bottomLeft = {x, y, color, 0, 1};
    quad.bottomRight = {x + width, y, color, 1, 1};
    quad.topLeft = {x, y + height, color, 0, 0};
    quad.topRight = {x + width, y + height, color, 1, 0};
    return quad;
}

// Compares each colour channel within a small tolerance, which leaves room for rounding in
// blending. Alpha is not compared.
void expectPixel(const Pixel& pixel, int r, int g, int b, int tolerance = 2)
{
    EXPECT_NEAR(pixel.r, r, tolerance);
    EXPECT_NEAR(pixel.g, g, tolerance);
    EXPECT_NEAR(pixel.b, b, tolerance);
}

using testsupport::kGreyFragment;

} // namespace

TEST(GLES2Renderer, TexturedQuadCoversExactlyItsRectangle)
{
    REQUIRE_OFFSCREEN_CONTEXT(context);
    Texture2D* red = solidTexture(255, 0, 0);
    context->begin();
    // The quad spans 16 to 32 on both axes, so pixels 16 to 31 belong to it. The probes sit on
    // both sides of the border: 31 is the last pixel inside, while 15 and 32 are the first ones
    // outside.
    context->getRenderer().drawQuad(quadAt(16, 16, 16, 16), red, BlendFunc::alphaPremultiplied());
    expectPixel(context->at(16, 16), 255, 0, 0);
    expectPixel(context->at(31, 31), 255, 0, 0);
    expectPixel(context->at(15, 16), 0, 0, 0);
    expectPixel(context->at(32, 20), 0, 0, 0);
    expectPixel(context->at(20, 32), 0, 0, 0);
    context->getRenderer().endFrame();
    AutoreleasePool::getInstance()->drain();
}

TEST(GLES2Renderer, TextureRowsRunTopToBottom)
{
    REQUIRE_OFFSCREEN_CONTEXT(context);
    // Top row green, bottom row blue.
    const uint8_t pixels[] = {0, 255, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    Texture2D* texture = Texture2D::createWithData(pixels, 2, 2, true);
    // With nearest sampling the two rows become flat bands, each 32 pixels high. The probe at y =
    // 50 falls in the upper band and the one at y = 10 in the lower.
    texture->setAliasTexParameters();
    context->begin();
    context->getRenderer().drawQuad(quadAt(0, 0, 64, 64), texture, BlendFunc::alphaPremultiplied());
    expectPixel(context->at(10, 50), 0, 255, 0);
    expectPixel(context->at(10, 10), 0, 0, 255);
    context->getRenderer().endFrame();
    AutoreleasePool::getInstance()->drain();
}

TEST(GLES2Renderer, TintAndOpacityScaleTheTexel)
{
    REQUIRE_OFFSCREEN_CONTEXT(context);
    Texture2D* white = solidTexture(255, 255, 255);
    context->begin(Color4F(0, 0, 1, 1));
    Renderer& renderer = context->getRenderer();
    renderer.drawQuad(quadAt(0, 0, 20, 20, Color4B(255, 128, 0, 255)), white, BlendFunc::alphaPremultiplied());
    // The blend adds the source colour as it is, so the tint must already be multiplied by its
    // alpha: (255, 0, 0, 128) becomes (128, 0, 0, 128). Over the blue clear colour that gives red
    // 128 and blue 255 x (1 - 128/255) = 127.
    renderer.drawQuad(quadAt(30, 30, 20, 20, premultiplied(Color4B(255, 0, 0, 128))), white, BlendFunc::alphaPremultiplied());
    expectPixel(context->at(10, 10), 255, 128, 0);
    // Half-transparent red over blue: half of each.
    expectPixel(context->at(40, 40), 128, 0, 127, 3);
    renderer.endFrame();
    AutoreleasePool::getInstance()->drain();
}

TEST(GLES2Renderer, NestedClipsDrawOnlyTheirIntersection)
{
    REQUIRE_OFFSCREEN_CONTEXT(context);
    Texture2D* white = solidTexture(255, 255, 255);
    Texture2D* green = solidTexture(0, 255, 0);
    Renderer& renderer = context->getRenderer();
    context->begin();
    // The clips meet in the square from 20 to 40. Of the probes, (39, 39) is its last pixel, (10,
    // 30) lies in the outer clip alone, and (45, 30) and (30, 45) in the inner one alone.
    renderer.pushScissor(Rect(0, 0, 40, 40));
    renderer.pushScissor(Rect(20, 20, 40, 40));
    renderer.drawQuad(quadAt(0, 0, 64, 64), white, BlendFunc::alphaPremultiplied());
    renderer.popScissor();
    // Back in the outer clip only: a strip at the bottom.
    renderer.drawQuad(quadAt(0, 0, 64, 8), green, BlendFunc::alphaPremultiplied());
    renderer.popScissor();
    expectPixel(context->at(30, 30), 255, 255, 255);
    expectPixel(context->at(39, 39), 255, 255, 255);
    expectPixel(context->at(10, 30), 0, 0, 0);
    expectPixel(context->at(45, 30), 0, 0, 0);
    expectPixel(context->at(30, 45), 0, 0, 0);
    // This pixel is outside the inner clip, so green here proves that the pop brought the outer
    // clip back. The black pixel at x = 50 proves that it did not switch clipping off altogether.
    expectPixel(context->at(5, 4), 0, 255, 0);
    expectPixel(context->at(50, 4), 0, 0, 0);
    renderer.endFrame();
    AutoreleasePool::getInstance()->drain();
}

TEST(GLES2Renderer, ClipOutsideItsEnclosingClipHidesEverything)
{
    REQUIRE_OFFSCREEN_CONTEXT(context);
    Texture2D* white = solidTexture(255, 255, 255);
    Renderer& renderer = context->getRenderer();
    context->begin();
    // These clips have no pixel in common. An empty intersection must hide everything and not
    // count as no clip: (10, 10) would turn white if the inner clip were dropped, (50, 50) if the
    // outer one were.
    renderer.pushScissor(Rect(0, 0, 20, 20));
    renderer.pushScissor(Rect(40, 40, 20, 20));
    renderer.drawQuad(quadAt(0, 0, 64, 64), white, BlendFunc::alphaPremultiplied());
    renderer.popScissor();
    renderer.popScissor();
    expectPixel(context->at(10, 10), 0, 0, 0);
    expectPixel(context->at(50, 50), 0, 0, 0);
    renderer.endFrame();
    AutoreleasePool::getInstance()->drain();
}

TEST(GLES2Renderer, GreyProgramDrawsLuminanceAndIgnoresVertexColour)
{
    REQUIRE_OFFSCREEN_CONTEXT(context);
    GLProgram* grey = GLProgram::createWithSources(GLProgram::positionTextureColorVertexSource(), kGreyFragment);
    ASSERT_TRUE(grey->link());
    Texture2D* red = solidTexture(255, 0, 0);
    Texture2D* green = solidTexture(0, 255, 0);
    Renderer& renderer = context->getRenderer();
    context->begin();
    // Red times the blue tint would be black, so a grey of 76 shows that the tint was ignored. The
    // expected greys are the usual luminance weights applied to 255: 0.299 gives 76 for red, 0.587
    // gives 150 for green.
    renderer.drawQuad(quadAt(0, 0, 20, 20, Color4B(0, 0, 255, 255)), red, BlendFunc::alphaPremultiplied(), grey);
    renderer.drawQuad(quadAt(30, 0, 20, 20), green, BlendFunc::alphaPremultiplied(), grey);
    expectPixel(context->at(10, 10), 76, 76, 76);
    expectPixel(context->at(40, 10), 150, 150, 150);
    renderer.endFrame();
    AutoreleasePool::getInstance()->drain();
}

TEST(GLES2Renderer, BrokenShaderFailsToLinkWithOneLogLine)
{
    REQUIRE_OFFSCREEN_CONTEXT(context);
    // The capture starts before link() and lasts through the draw below, so the second count would
    // also include a line logged by another attempt.
    LogCapture capture;
    GLProgram* broken = GLProgram::createWithSources(GLProgram::positionTextureColorVertexSource(), "void main() { nonsense; }");
    EXPECT_FALSE(broken->link());
    EXPECT_EQ(capture.countContaining("shader program failed"), 1u);
    // Drawing with it draws nothing and does not retry the compile.
    context->begin();
    context->getRenderer().drawQuad(quadAt(0, 0, 64, 64), solidTexture(255, 255, 255), BlendFunc::alphaPremultiplied(), broken);
    expectPixel(context->at(10, 10), 0, 0, 0);
    context->getRenderer().endFrame();
    EXPECT_EQ(capture.countContaining("shader program failed"), 1u);
    AutoreleasePool::getInstance()->drain();
}

TEST(GLES2Renderer, ColourTrianglesAndLetterboxedProjection)
{
    REQUIRE_OFFSCREEN_CONTEXT(context);
    Renderer& renderer = context->getRenderer();
    // A 32 x 64 world shown in the middle of the 64 x 64 drawable at scale 1.
    renderer.setProjection(Size(32, 64), Rect(16, 0, 32, 64), Size(64, 64));
    // Calls beginFrame() directly, since the context's begin() would put the full-size projection
    // back. The white clear is expected inside the 32-pixel-wide view only, with the bars on
    // either side staying black.
    renderer.beginFrame(Color4F(1, 1, 1, 1));
    const Color4B red(255, 0, 0, 255);
    // World x = 0 lands on drawable x = 16, so the probe at (17, 1) is world (1, 1), well inside
    // the triangle, and (30, 30) is world (14, 30), which shows the clear colour.
    const ColorVertex triangles[] = {{0, 0, red}, {10, 0, red}, {0, 10, red}};
    renderer.drawTriangles(triangles, 3, BlendFunc::alphaPremultiplied());
    renderer.flush();
    expectPixel(context->at(17, 1), 255, 0, 0);
    expectPixel(context->at(8, 1), 0, 0, 0);    // letterbox bar
    expectPixel(context->at(30, 30), 255, 255, 255);
    expectPixel(context->at(56, 30), 0, 0, 0);  // letterbox bar
    renderer.endFrame();
}

TEST(GLES2Renderer, UpdatedTextureIsUploadedAgain)
{
    REQUIRE_OFFSCREEN_CONTEXT(context);
    Texture2D* texture = solidTexture(255, 0, 0);
    Renderer& renderer = context->getRenderer();
    context->begin();
    renderer.drawQuad(quadAt(0, 0, 64, 64), texture, BlendFunc::alphaPremultiplied());
    expectPixel(context->at(5, 5), 255, 0, 0);
    renderer.endFrame();
    const uint8_t blue[] = {0, 0, 255, 255};
    // The new picture is 1 x 1 where the old one was 4 x 4, so the texture must take a change of
    // size as well as of content.
    ASSERT_TRUE(texture->updateWithData(blue, 1, 1, true));
    context->begin();
    renderer.drawQuad(quadAt(0, 0, 64, 64), texture, BlendFunc::alphaPremultiplied());
    expectPixel(context->at(5, 5), 0, 0, 255);
    renderer.endFrame();

    // A region update reaches the device without disturbing the rest.
    Texture2D* page = solidTexture(255, 0, 0, 255, 4);
    page->setAliasTexParameters();
    // Draws the page once before changing it, so that the device already holds it and the update
    // is tested as a partial one. A first upload would carry the whole picture anyway.
    context->begin();
    renderer.drawQuad(quadAt(0, 0, 64, 64), page, BlendFunc::alphaPremultiplied());
    renderer.endFrame();
    const uint8_t green[] = {0, 255, 0, 255, 0, 255, 0, 255};
    ASSERT_TRUE(page->updateRegion(2, 1, 2, 1, green));  // row 1 from the top, right half
    context->begin();
    renderer.drawQuad(quadAt(0, 0, 64, 64), page, BlendFunc::alphaPremultiplied());
    // Each of the 4 x 4 texels covers 16 x 16 pixels. Pixel x = 40 gives column 40 / 16 = 2, and y
    // = 40 is 23 rows below the top, so row 23 / 16 = 1.
    expectPixel(context->at(40, 40), 0, 255, 0);  // texel (2, 1)
    expectPixel(context->at(10, 40), 255, 0, 0);  // texel (0, 1)
    expectPixel(context->at(40, 10), 255, 0, 0);  // texel (2, 3)
    renderer.endFrame();

    // Separate rectangles changed before one draw all reach the device, and only they.
    const uint8_t white[] = {255, 255, 255, 255};
    // The two changed texels are opposite corners, so their common bounding box is the entire
    // page. Texels (2, 1) and (0, 3) lie within that box and must keep their colours.
    ASSERT_TRUE(page->updateRegion(0, 0, 1, 1, white));
    ASSERT_TRUE(page->updateRegion(3, 3, 1, 1, white));
    context->begin();
    renderer.drawQuad(quadAt(0, 0, 64, 64), page, BlendFunc::alphaPremultiplied());
    expectPixel(context->at(8, 56), 255, 255, 255);  // texel (0, 0)
    expectPixel(context->at(56, 8), 255, 255, 255);  // texel (3, 3)
    expectPixel(context->at(40, 40), 0, 255, 0);     // texel (2, 1), as before
    expectPixel(context->at(8, 8), 255, 0, 0);       // texel (0, 3)
    renderer.endFrame();
    AutoreleasePool::getInstance()->drain();
}

TEST(GLES2Renderer, ALostContextIsRefilledFromTheSourcesOfTexturesWhoseCopiesWereReleased)
{
    REQUIRE_OFFSCREEN_CONTEXT(context);
    Renderer& renderer = context->getRenderer();
    // A 4 x 4 picture, red above and blue below, that its source can make again.
    auto picture = [] {
        std::vector<uint8_t> pixels;
        // Rows are stored from the top, four texels each, so indexes 0 to 7 are the two red rows
        // and 8 to 15 the two blue ones.
        for (int i = 0; i < 16; ++i)
            pixels.insert(pixels.end(), {uint8_t(i < 8 ? 255 : 0), 0, uint8_t(i < 8 ? 0 : 255), 255});
        return pixels;
    };
    int sourceCalls = 0;
    const std::vector<uint8_t> initial = picture();
    RefPtr<Texture2D> file(Texture2D::createWithPixels(PixelBuffer(initial.begin(), initial.end()), 4, 4, true));
    file->setAliasTexParameters();
    // The counter tells when the texture had to ask for its pixels again. Setting a source also
    // lets the texture drop its own copy after the upload, as the hasPixels() check below expects.
    file->setPixelSource([&](PixelBuffer& out) {
        ++sourceCalls;
        const std::vector<uint8_t> again = picture();
        out.assign(again.begin(), again.end());
        return true;
    });
    GLProgram* grey = GLProgram::createWithSources(GLProgram::positionTextureColorVertexSource(), kGreyFragment);
    // Draws the same texture twice side by side, with the default program and with the grey one,
    // so a lost context has to bring back both programs and the texture. The frame is left open
    // for the caller to probe and then end.
    auto drawBoth = [&] {
        context->begin();
        renderer.drawQuad(quadAt(0, 0, 32, 32), file.get(), BlendFunc::alphaPremultiplied());
        renderer.drawQuad(quadAt(32, 0, 32, 32), file.get(), BlendFunc::alphaPremultiplied(), grey);
    };
    drawBoth();
    expectPixel(context->at(10, 28), 255, 0, 0);
    expectPixel(context->at(10, 4), 0, 0, 255);
    // Kept as the reference for the grey program, so the check after the loss needs no computed
    // luminance.
    const Pixel greyRed = context->at(42, 28);
    renderer.endFrame();
    ASSERT_FALSE(file->hasPixels());

    // Two overlapping changes to the released texture: the later one wins where they meet.
    const uint8_t green[] = {0, 255, 0, 255, 0, 255, 0, 255};
    const uint8_t white[] = {255, 255, 255, 255};
    // The first update turns texels 0 and 1 of the top row green, the second turns texel 1 white,
    // so the order decides texel 1. No local copy exists at this point, and the source must still
    // not be called: its count stays 0.
    ASSERT_TRUE(file->updateRegion(0, 0, 2, 1, green));
    ASSERT_TRUE(file->updateRegion(1, 0, 1, 1, white));
    drawBoth();
    expectPixel(context->at(4, 28), 0, 255, 0);     // texel (0, 0)
    expectPixel(context->at(12, 28), 255, 255, 255);  // texel (1, 0)
    renderer.endFrame();
    EXPECT_EQ(sourceCalls, 0);

    ASSERT_TRUE(context->recreate());
    // The source now gives the picture as changed, as a real source does.
    std::vector<uint8_t> changed = picture();
    // A texel is four bytes, so green goes to bytes 0 to 3 and white to bytes 4 to 7, the same two
    // texels as the updates above. The old source would give the picture without them.
    std::copy(green, green + 4, changed.begin());
    std::copy(white, white + 4, changed.begin() + 4);
    file->setPixelSource([&](PixelBuffer& out) {
        ++sourceCalls;
        out.assign(changed.begin(), changed.end());
        return true;
    });
    drawBoth();
    expectPixel(context->at(4, 28), 0, 255, 0);
    expectPixel(context->at(12, 28), 255, 255, 255);
    expectPixel(context->at(20, 28), 255, 0, 0);
    expectPixel(context->at(10, 4), 0, 0, 255);
    // Pixel 52 is 20 into the grey quad, texel (2, 0) at 8 pixels per texel, which is still red.
    // The reference came from texel (1, 0), which is white by now.
    expectPixel(context->at(52, 28), greyRed.r, greyRed.g, greyRed.b);
    renderer.endFrame();
    // Two quads use the texture in this frame, yet one call to the source must serve both, and the
    // pixels it gave are released again after the upload.
    EXPECT_EQ(sourceCalls, 1);
    EXPECT_FALSE(file->hasPixels());
    AutoreleasePool::getInstance()->drain();
}

TEST(GLES2Renderer, DrawsAgainAfterTheContextWasRecreated)
{
    REQUIRE_OFFSCREEN_CONTEXT(context);
    Texture2D* red = solidTexture(255, 0, 0);
    // The test holds its own reference for as long as it uses the texture across frames; the
    // release() at the end balances it.
    red->retain();
    Renderer& renderer = context->getRenderer();
    context->begin();
    renderer.drawQuad(quadAt(0, 0, 32, 32), red, BlendFunc::alphaPremultiplied());
    renderer.endFrame();
    // Programs, uniforms and textures must all be made again for the new context.
    renderer.invalidateDeviceObjects();
    context->begin();
    renderer.drawQuad(quadAt(0, 0, 32, 32), red, BlendFunc::alphaPremultiplied());
    expectPixel(context->at(10, 10), 255, 0, 0);
    renderer.endFrame();

    // The game's call on a new context, reloading the shaders, renews the textures too.
    Renderer::setCurrent(&renderer);
    // The id the texture was last uploaded under. The reload must give the renderer a different
    // id, and after the next draw the texture must carry that new id, which shows it was uploaded
    // again.
    const uint32_t before = red->getDeviceContext();
    ShaderCache::getInstance()->reloadDefaultShaders();
    EXPECT_NE(renderer.getContextId(), before);
    context->begin();
    renderer.drawQuad(quadAt(0, 0, 32, 32), red, BlendFunc::alphaPremultiplied());
    expectPixel(context->at(10, 10), 255, 0, 0);
    EXPECT_EQ(red->getDeviceContext(), renderer.getContextId());
    renderer.endFrame();
    red->release();
    AutoreleasePool::getInstance()->drain();
}
