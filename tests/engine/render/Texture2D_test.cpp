// The CPU copy of a texture: released once a device has the pixels when the texture has a
// source to make them again, made again (with the changes since) when a device needs them
// whole, and kept when there is no source. The null renderer takes textures as a device does.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/render/null/NullRenderer.h"

using namespace engine;

namespace {

constexpr int kSide = 8;

// Every pixel of the side x side picture holds (value, x, y, 255).
std::vector<uint8_t> pattern(uint8_t value, int side = kSide)
{
    std::vector<uint8_t> pixels;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            pixels.insert(pixels.end(), {value, uint8_t(x), uint8_t(y), 255});
    return pixels;
}

std::vector<uint8_t> bytesOf(const PixelBuffer& pixels)
{
    return std::vector<uint8_t>(pixels.begin(), pixels.end());
}

// A texture of pattern(1) whose source counts its calls and gives pattern(1) again.
struct Sourced {
    RefPtr<Texture2D> texture;
    int calls = 0;
    bool fails = false;

    Sourced()
    {
        const std::vector<uint8_t> pixels = pattern(1);
        texture.reset(Texture2D::createWithPixels(PixelBuffer(pixels.begin(), pixels.end()), kSide, kSide, true));
        texture->setPixelSource([this](PixelBuffer& out) {
            ++calls;
            if (fails)
                return false;
            const std::vector<uint8_t> again = pattern(1);
            out.assign(again.begin(), again.end());
            return true;
        });
    }
};

void draw(NullRenderer& renderer, Texture2D* texture)
{
    Quad quad;
    quad.topRight = {10, 10, Color4B(), 1, 0};
    renderer.beginFrame();
    renderer.drawQuad(quad, texture, BlendFunc::alphaPremultiplied());
    renderer.endFrame();
}

} // namespace

TEST(Texture2D, TakesDecodedPixelsWithoutCopyingThem)
{
    const std::vector<uint8_t> pixels = pattern(3);
    PixelBuffer buffer(pixels.begin(), pixels.end());
    const uint8_t* bytes = buffer.data();
    RefPtr<Texture2D> texture(Texture2D::createWithPixels(std::move(buffer), kSide, kSide, true));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixels().data(), bytes);

    LogCapture capture;
    EXPECT_EQ(Texture2D::createWithPixels(PixelBuffer(10), kSide, kSide, true), nullptr);
    EXPECT_EQ(Texture2D::createWithPixels(PixelBuffer(), 0, kSide, true), nullptr);
    EXPECT_EQ(capture.getLines().size(), 2u);
    AutoreleasePool::getInstance()->drain();
}

TEST(Texture2D, ReleasesItsCopyOnceDrawnAndMakesItAgainForANewContext)
{
    NullRenderer renderer;
    Sourced sourced;
    Texture2D* texture = sourced.texture.get();
    draw(renderer, texture);
    EXPECT_FALSE(texture->hasPixels());
    EXPECT_TRUE(texture->isUploadedTo(renderer.getContextId()));
    EXPECT_EQ(sourced.calls, 0);

    // Drawn again in the same context: nothing to make again.
    draw(renderer, texture);
    EXPECT_EQ(sourced.calls, 0);
    EXPECT_EQ(renderer.getUploads(), 1u);

    renderer.invalidateDeviceObjects();
    EXPECT_FALSE(texture->isUploadedTo(renderer.getContextId()));
    ASSERT_TRUE(texture->preparePixels());
    EXPECT_EQ(sourced.calls, 1);
    EXPECT_EQ(bytesOf(texture->getPixels()), pattern(1));
    draw(renderer, texture);
    EXPECT_FALSE(texture->hasPixels());
    EXPECT_EQ(renderer.getUploads(), 2u);
    AutoreleasePool::getInstance()->drain();
}

TEST(Texture2D, WithoutASourceKeepsItsCopy)
{
    NullRenderer renderer;
    const std::vector<uint8_t> pixels = pattern(2);
    RefPtr<Texture2D> texture(Texture2D::createWithData(pixels.data(), kSide, kSide, true));
    draw(renderer, texture.get());
    EXPECT_EQ(bytesOf(texture->getPixels()), pixels);
    renderer.invalidateDeviceObjects();
    draw(renderer, texture.get());
    EXPECT_TRUE(texture->isUploadedTo(renderer.getContextId()));

    // Replacing the pixels wholesale makes a source's picture stale: it is dropped.
    Sourced sourced;
    ASSERT_TRUE(sourced.texture->updateWithData(pixels.data(), kSide, kSide, true));
    EXPECT_FALSE(sourced.texture->hasPixelSource());
    draw(renderer, sourced.texture.get());
    EXPECT_EQ(bytesOf(sourced.texture->getPixels()), pixels);
    AutoreleasePool::getInstance()->drain();
}

TEST(Texture2D, ChangesWhileReleasedGoToTheDeviceAndIntoThePictureMadeAgain)
{
    NullRenderer renderer;
    Sourced sourced;
    Texture2D* texture = sourced.texture.get();
    draw(renderer, texture);
    ASSERT_FALSE(texture->hasPixels());

    // Two overlapping changes: the later one wins where they meet.
    const std::vector<uint8_t> red(3 * 2 * 4, 200), blue(2 * 2 * 4, 90);
    ASSERT_TRUE(texture->updateRegion(1, 1, 3, 2, red.data()));
    ASSERT_TRUE(texture->updateRegion(3, 2, 2, 2, blue.data()));
    EXPECT_FALSE(texture->hasPixels());
    ASSERT_EQ(texture->getPendingRegions().size(), 2u);
    EXPECT_FALSE(texture->needsWholeUpload(renderer.getContextId()));
    draw(renderer, texture);
    EXPECT_TRUE(texture->getPendingRegions().empty());
    EXPECT_TRUE(texture->isUploadedTo(renderer.getContextId()));

    std::vector<uint8_t> expected = pattern(1);
    auto paint = [&](int x0, int y0, int width, int height, uint8_t value) {
        for (int y = y0; y < y0 + height; ++y)
            for (int x = x0; x < x0 + width; ++x)
                for (int c = 0; c < 4; ++c)
                    expected[(size_t(y) * kSide + size_t(x)) * 4 + size_t(c)] = value;
    };
    paint(1, 1, 3, 2, 200);
    paint(3, 2, 2, 2, 90);
    // A source that gives the picture as it is now; the changes drawn over it change nothing.
    texture->setPixelSource([&](PixelBuffer& out) {
        out.assign(expected.begin(), expected.end());
        return true;
    });
    ASSERT_TRUE(texture->updateRegion(3, 2, 2, 2, blue.data()));
    renderer.invalidateDeviceObjects();
    ASSERT_TRUE(texture->preparePixels());
    EXPECT_EQ(bytesOf(texture->getPixels()), expected);
    EXPECT_TRUE(texture->getPendingRegions().empty());
    AutoreleasePool::getInstance()->drain();
}

TEST(Texture2D, ChangesPilingUpWhileReleasedBringTheCopyBack)
{
    NullRenderer renderer;
    Sourced sourced;
    Texture2D* texture = sourced.texture.get();
    draw(renderer, texture);
    // A quarter of the picture's bytes, one row at a time, without a draw between.
    const std::vector<uint8_t> row(kSide * 4, 7);
    for (int y = 0; y < kSide / 4; ++y)
        ASSERT_TRUE(texture->updateRegion(0, y, kSide, 1, row.data()));
    EXPECT_FALSE(texture->hasPixels());
    ASSERT_TRUE(texture->updateRegion(0, kSide / 4, kSide, 1, row.data()));
    EXPECT_TRUE(texture->hasPixels());
    EXPECT_TRUE(texture->getPendingRegions().empty());
    EXPECT_TRUE(texture->needsWholeUpload(renderer.getContextId()));
    std::vector<uint8_t> expected = pattern(1);
    std::fill(expected.begin(), expected.begin() + (kSide / 4 + 1) * kSide * 4, 7);
    EXPECT_EQ(bytesOf(texture->getPixels()), expected);
    AutoreleasePool::getInstance()->drain();
}

TEST(Texture2D, ASourceThatFailsLogsOnceAndLeavesTheTextureUndrawn)
{
    NullRenderer renderer;
    Sourced sourced;
    Texture2D* texture = sourced.texture.get();
    draw(renderer, texture);
    renderer.invalidateDeviceObjects();
    sourced.fails = true;
    LogCapture capture;
    draw(renderer, texture);
    draw(renderer, texture);
    EXPECT_FALSE(texture->isUploadedTo(renderer.getContextId()));
    EXPECT_EQ(sourced.calls, 1);
    ASSERT_EQ(capture.getLines().size(), 1u);
    EXPECT_TRUE(capture.contains("8x8")) << capture.getLines()[0];
    AutoreleasePool::getInstance()->drain();
}
