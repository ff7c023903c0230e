/*
 * Checks how draws are grouped into batches, using a renderer whose finished batches and frame
 * statistics can be inspected without looking at pixels. Tests submit quads and triangles between
 * beginFrame() and endFrame(), then compare the batches, in drawing order, with what texture,
 * blend, program, clip and overlap allow. Fewer batches mean fewer draw calls, but joining must
 * not change what covers what. The last test looks up shader programs in the cache instead.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/null/NullRenderer.h"

using namespace engine;

namespace {

Texture2D* texture()
{
    const uint8_t white[] = {255, 255, 255, 255};
    return Texture2D::createWithData(white, 1, 1, true);
}

// Every call gives the same corners, so any two of these quads overlap. In the tests that use it a
// draw can therefore never slip past a different batch to join an earlier one.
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
    // Serves only as a program different from the default one; the test never links it, so the
    // sources need not be real shaders.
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
    // The submissions form runs of 3, 2, 1, 1 and 1 quads: five calls for eight quads. The last
    // one has the state of the first run but overlaps what was drawn since, so it starts a call of
    // its own.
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
    // The inner clip reaches from (20, 21) to (120, 121) and is cut off at 60 by the outer one,
    // which leaves 60 - 20 = 40 by 60 - 21 = 39.
    EXPECT_EQ(renderer.getScissorRect(), Rect(20, 21, 40, 39));
    renderer.drawQuad(quad(), atlas, BlendFunc::alphaPremultiplied());
    renderer.popScissor();
    renderer.popScissor();
    EXPECT_FALSE(renderer.isScissorEnabled());
    renderer.drawQuad(quad(), atlas, BlendFunc::alphaPremultiplied());
    renderer.endFrame();

    const auto& batches = renderer.getBatches();
    // The batches are the first quad, both triangles together, the clipped quad and the last quad.
    // The second holds 6 vertices because triangles are kept as separate corners.
    ASSERT_EQ(batches.size(), 4u);
    EXPECT_FALSE(batches[1].textured);
    EXPECT_EQ(batches[1].triangles.size(), 6u);
    EXPECT_TRUE(batches[2].scissorEnabled);
    // World (20, 21, 40, 39) at half scale from x = 10, rounded outwards to whole pixels.
    EXPECT_EQ(batches[2].scissorPixels, Rect(20, 10, 20, 20));
    EXPECT_FALSE(batches[3].scissorEnabled);
    // Counts triangles, not vertices, and a quad counts as two: three quads give 6 and the two
    // plain triangles the other 2.
    EXPECT_EQ(renderer.getLastFrameStats().triangles, 2u + 2u + 2u + 2u);
    AutoreleasePool::getInstance()->drain();
}

Quad quadAt(float x, float y, float side = 10)
{
    Quad q;
    q.bottomLeft = {x, y, Color4B(), 0, 1};
    q.bottomRight = {x + side, y, Color4B(), 1, 1};
    q.topLeft = {x, y + side, Color4B(), 0, 0};
    q.topRight = {x + side, y + side, Color4B(), 1, 0};
    return q;
}

// Sprites of two atlases in alternating order: a draw joins an earlier batch of its atlas
// only when nothing drawn in between overlaps it (touching edges count), within the
// look-ahead; what each pixel sees drawn over it keeps its order.
TEST(Renderer, JoinsEarlierBatchesOnlyOverWhatItDoesNotOverlap)
{
    Texture2D* a = texture();
    Texture2D* b = texture();
    Texture2D* c = texture();
    const BlendFunc normal = BlendFunc::alphaPremultiplied();
    struct Draw {
        Texture2D* texture;
        float x, y;
    };
    struct Case {
        const char* what;
        // How many of the latest batches a draw may examine. With 1 it can join the last batch
        // alone; with 2 the final draw of the last case sees c and b but not a, which is three
        // back.
        size_t lookAhead;
        std::vector<Draw> draws;
        std::vector<std::pair<Texture2D*, size_t>> batches;  // texture and quads, in drawing order
    };
    // Quads are 10 wide, so b at x = 20 covers 20 to 30: a quad at (25, 5) overlaps it, and one at
    // x = 30 shares its edge. In the fifth case b at (95, 5) overlaps c at 100 to 110 and may not
    // move ahead of it, whereas the last a, at 200, is clear of everything and joins the first
    // batch.
    const std::vector<Case> cases = {
        {"apart, alternating", 16, {{a, 0, 0}, {b, 20, 0}, {a, 40, 0}, {b, 60, 0}}, {{a, 2}, {b, 2}}},
        {"neighbours only", 1, {{a, 0, 0}, {b, 20, 0}, {a, 40, 0}, {b, 60, 0}}, {{a, 1}, {b, 1}, {a, 1}, {b, 1}}},
        {"over what lies between", 16, {{a, 0, 0}, {b, 20, 0}, {a, 25, 5}}, {{a, 1}, {b, 1}, {a, 1}}},
        {"touching what lies between", 16, {{a, 0, 0}, {b, 20, 0}, {a, 30, 0}}, {{a, 1}, {b, 1}, {a, 1}}},
        {"past a batch it overlaps", 16, {{a, 0, 0}, {b, 50, 0}, {c, 100, 0}, {b, 95, 5}, {a, 200, 0}},
            {{a, 2}, {b, 1}, {c, 1}, {b, 1}}},
        {"beyond the look-ahead", 2, {{a, 0, 0}, {b, 20, 0}, {c, 40, 0}, {a, 60, 0}}, {{a, 1}, {b, 1}, {c, 1}, {a, 1}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // A new renderer for each case, so that neither batches nor the look-ahead carry over.
        NullRenderer renderer;
        renderer.setBatchLookAhead(test.lookAhead);
        renderer.beginFrame();
        for (const Draw& draw : test.draws)
            renderer.drawQuad(quadAt(draw.x, draw.y), draw.texture, normal);
        renderer.endFrame();
        const auto& batches = renderer.getBatches();
        // Stops the test on a wrong count, since the loop below indexes both lists by the same
        // number.
        ASSERT_EQ(batches.size(), test.batches.size());
        for (size_t i = 0; i < batches.size(); ++i) {
            EXPECT_EQ(batches[i].texture.get(), test.batches[i].first) << "batch " << i;
            EXPECT_EQ(batches[i].quads.size(), test.batches[i].second) << "batch " << i;
        }
        EXPECT_EQ(renderer.getLastFrameStats().drawCalls, test.batches.size());
    }
    AutoreleasePool::getInstance()->drain();
}

// A batch keeps the clip it was made under: a draw under another clip, or an untextured
// triangle over it, is a barrier like any other overlapping draw.
TEST(Renderer, ClipsAndTrianglesTakePartInJoining)
{
    NullRenderer renderer;
    Texture2D* a = texture();
    Texture2D* b = texture();
    const BlendFunc normal = BlendFunc::alphaPremultiplied();
    const ColorVertex shade[] = {{0, 100, Color4B()}, {300, 100, Color4B()}, {0, 120, Color4B()}};
    // The look-ahead is left at its default, which must reach back at least three batches: the
    // unclipped draw at x = 20 passes the two clipped batches to join the first.
    renderer.beginFrame();
    renderer.drawQuad(quadAt(0, 0), a, normal);
    renderer.pushScissor(Rect(0, 0, 200, 200));
    renderer.drawQuad(quadAt(40, 0), a, normal);  // another clip: a batch of its own
    renderer.drawQuad(quadAt(60, 0), b, normal);
    renderer.drawQuad(quadAt(80, 0), a, normal);  // joins the clipped batch of a
    renderer.popScissor();
    renderer.drawQuad(quadAt(20, 0), a, normal);  // joins the first batch
    renderer.drawTriangles(shade, 3, normal);
    // The shade reaches up to about y = 113 at x = 100, so this quad, from y = 105 to 115, really
    // lies under it. Joining a batch from before the triangles would put the quad beneath them.
    renderer.drawQuad(quadAt(100, 105), b, normal);  // under the shade: after it
    renderer.drawQuad(quadAt(120, 0), b, normal);    // joins it, not the clipped batch of b
    renderer.endFrame();
    const auto& batches = renderer.getBatches();
    // In order: a unclipped with two quads, a clipped with two, b clipped with one, the shade, and
    // b unclipped with two.
    ASSERT_EQ(batches.size(), 5u);
    EXPECT_EQ(batches[0].quads.size(), 2u);
    EXPECT_FALSE(batches[0].scissorEnabled);
    EXPECT_EQ(batches[1].quads.size(), 2u);
    EXPECT_TRUE(batches[1].scissorEnabled);
    EXPECT_TRUE(batches[2].scissorEnabled);
    EXPECT_EQ(batches[2].texture.get(), b);
    EXPECT_FALSE(batches[3].textured);
    EXPECT_EQ(batches[4].texture.get(), b);
    EXPECT_EQ(batches[4].quads.size(), 2u);
    AutoreleasePool::getInstance()->drain();
}

TEST(ShaderCache, HasTheStandardProgramsAndNamesUnknownOnes)
{
    ShaderCache* cache = ShaderCache::getInstance();
    EXPECT_NE(cache->getProgram(GLProgram::kPositionTextureColor), nullptr);
    EXPECT_NE(cache->getProgram(GLProgram::kPositionColor), nullptr);
    // Starts after the two known names were looked up, so the text it holds comes from the unknown
    // one. That look-up must return null and also log the name asked for.
    LogCapture capture;
    EXPECT_EQ(cache->getProgram("ShaderNoSuch"), nullptr);
    EXPECT_TRUE(capture.contains("ShaderNoSuch"));
}
