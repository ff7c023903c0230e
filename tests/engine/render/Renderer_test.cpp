/*
 * Checks how draws are grouped into batches, using the null renderer, whose recorded batches and
 * frame counts can be read back after endFrame. The renderer tests submit a fixed series of draws,
 * then compare the result with totals worked out by hand. The last test creates no renderer and
 * looks programs up in the shared shader cache.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/null/NullRenderer.h"

using namespace engine;

namespace {

// Each call makes a separate texture object, so two results count as different state although
// their pixels are equal. Callers do not release the result; the tests drain the autorelease pool
// at their end.
Texture2D* texture()
{
    const uint8_t white[] = {255, 255, 255, 255};
    return Texture2D::createWithData(white, 1, 1, true);
}

Quad quad()
{
    Quad q;
    q.topRight = {10, 10, Color4B(), 1, 0};
    return q;
}

} // namespace

TEST(Renderer, BatchesConsecutiveQuadsThatShareState)
{
    NullRenderer renderer;
    Texture2D* atlasA = texture();
    Texture2D* atlasB = texture();
    GLProgram* grey = GLProgram::createWithSources("v", "f");
    const BlendFunc normal = BlendFunc::alphaPremultiplied();
    struct Submission {
        Texture2D* texture;
        BlendFunc blend;
        GLProgram* program;
    };
    const std::vector<Submission> submissions = {
        {atlasA, normal, nullptr}, {atlasA, normal, nullptr}, {atlasA, normal, nullptr},  // one call
        {atlasB, normal, nullptr}, {atlasB, normal, nullptr},                             // texture changes
        {atlasB, BlendFunc::additive(), nullptr},                                         // blend changes
        {atlasB, BlendFunc::additive(), grey},                                            // program changes
        {atlasA, normal, nullptr},                                                        // back: a new call
    };
    renderer.beginFrame();
    for (const Submission& item : submissions)
        renderer.drawQuad(quad(), item.texture, item.blend, item.program);
    renderer.endFrame();
    // The runs are 3 + 2 + 1 + 1 + 1. The last quad has the first run's state but starts a fifth
    // call, since joining that run would move it ahead of the draws between.
    EXPECT_EQ(renderer.getLastFrameStats().drawCalls, 5u);
    EXPECT_EQ(renderer.getLastFrameStats().quads, 8u);
    ASSERT_EQ(renderer.getBatches().size(), 5u);
    EXPECT_EQ(renderer.getBatches()[0].quads.size(), 3u);
    EXPECT_EQ(renderer.getBatches()[3].program.get(), grey);
    AutoreleasePool::getInstance()->drain();
}

TEST(Renderer, TrianglesAndClipsBreakBatchesAndClipsNest)
{
    NullRenderer renderer;
    renderer.setProjection(Size(100, 200), Rect(10, 0, 50, 100), Size(70, 100));  // half scale, offset 10
    Texture2D* atlas = texture();
    const ColorVertex triangle[] = {{0, 0, Color4B()}, {1, 0, Color4B()}, {0, 1, Color4B()}};
    renderer.beginFrame();
    renderer.drawQuad(quad(), atlas, BlendFunc::alphaPremultiplied());
    renderer.drawTriangles(triangle, 3, BlendFunc::alphaPremultiplied());
    renderer.drawTriangles(triangle, 3, BlendFunc::alphaPremultiplied());
    renderer.pushScissor(Rect(0, 0, 60, 60));
    renderer.pushScissor(Rect(20, 21, 100, 100));
    // The inner clip is cut to the outer one: x runs from 20 to 60 and y from 21 to 60.
    EXPECT_EQ(renderer.getScissorRect(), Rect(20, 21, 40, 39));
    renderer.drawQuad(quad(), atlas, BlendFunc::alphaPremultiplied());
    renderer.popScissor();
    renderer.popScissor();
    EXPECT_FALSE(renderer.isScissorEnabled());
    // Same texture and blend as the quad before it, so the end of the clip alone must start a new
    // batch.
    renderer.drawQuad(quad(), atlas, BlendFunc::alphaPremultiplied());
    renderer.endFrame();

    const auto& batches = renderer.getBatches();
    ASSERT_EQ(batches.size(), 4u);
    EXPECT_FALSE(batches[1].textured);
    // Counts vertices: two submissions of three, merged into one batch.
    EXPECT_EQ(batches[1].triangles.size(), 6u);
    // World y 21 to 60 becomes 10.5 to 30 in pixels, so the lower edge moves out to 10 and the
    // height is 20.
    EXPECT_TRUE(batches[2].scissorEnabled);
    // World (20, 21, 40, 39) at half scale from x = 10, rounded outwards to whole pixels.
    EXPECT_EQ(batches[2].scissorPixels, Rect(20, 10, 20, 20));
    EXPECT_FALSE(batches[3].scissorEnabled);
    EXPECT_EQ(renderer.getLastFrameStats().triangles, 2u + 2u + 2u + 2u);
    AutoreleasePool::getInstance()->drain();
}

TEST(ShaderCache, HasTheStandardProgramsAndNamesUnknownOnes)
{
    ShaderCache* cache = ShaderCache::getInstance();
    EXPECT_NE(cache->getProgram(GLProgram::kPositionTextureColor), nullptr);
    EXPECT_NE(cache->getProgram(GLProgram::kPositionColor), nullptr);
    LogCapture capture;
    EXPECT_EQ(cache->getProgram("ShaderNoSuch"), nullptr);
    EXPECT_TRUE(capture.contains("ShaderNoSuch"));
}
