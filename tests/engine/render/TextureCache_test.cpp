// The texture cache's file textures: on the device at once without a CPU copy, made again
// from their files for a new context, and decoded ahead on a thread of their own.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TextureContainer.h"
#include "engine/render/null/NullRenderer.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const TextureKey kKey = {{0x1234u, 0x5678u, 0x9abcu, 0xdef0u}};

// Picture n is an n x 3 container whose pixels all hold (n, x, y, 255).
std::vector<uint8_t> picturePixels(int n)
{
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < n; ++x)
            pixels.insert(pixels.end(), {uint8_t(n), uint8_t(x), uint8_t(y), 255});
    return pixels;
}

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("texture-cache-" + std::to_string(getpid()));
        fs::create_directories(folder / "Menu");
        for (int n = 1; n <= 4; ++n)
            write(n);
        FileUtils::getInstance()->setResourceRoot(folder.string());
        FileUtils::getInstance()->setSearchPaths({""});
        TextureContainer::setKey(kKey);
        Renderer::setCurrent(&renderer);
    }
    void TearDown() override
    {
        TextureCache::getInstance()->removeAllTextures();
        AutoreleasePool::getInstance()->drain();
        Renderer::setCurrent(nullptr);
        TextureContainer::setKey(TextureKey());
        fs::remove_all(folder);
    }

    static std::string name(int n) { return "Menu/picture" + std::to_string(n) + ".pvr.ccz"; }
    void write(int n)
    {
        const std::vector<uint8_t> pixels = picturePixels(n);
        const std::vector<uint8_t> file = TextureContainer::encode(pixels.data(), n, 3, true, kKey);
        std::ofstream(folder / name(n), std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
            std::streamsize(file.size()));
    }
    static std::vector<uint8_t> pixelsOf(Texture2D* texture)
    {
        EXPECT_TRUE(texture->preparePixels());
        return std::vector<uint8_t>(texture->getPixels().begin(), texture->getPixels().end());
    }

    fs::path folder;
    NullRenderer renderer;
};

} // namespace

TEST_F(TextureCacheTest, AFileTextureIsOnTheDeviceAtOnceAndMadeAgainFromItsFile)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(name(2));
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->isUploadedTo(renderer.getContextId()));
    EXPECT_FALSE(texture->hasPixels());
    renderer.invalidateDeviceObjects();
    EXPECT_EQ(pixelsOf(texture), picturePixels(2));

    // A file gone by then leaves the texture undrawn, with a line naming the file.
    Texture2D* other = TextureCache::getInstance()->addImage(name(3));
    renderer.invalidateDeviceObjects();
    fs::remove(folder / name(3));
    LogCapture capture;
    EXPECT_FALSE(other->preparePixels());
    EXPECT_TRUE(capture.contains("picture3")) << (capture.getLines().empty() ? "" : capture.getLines()[0]);
}

TEST_F(TextureCacheTest, PicturesDecodedInTheBackgroundAreTakenInsteadOfTheFiles)
{
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* cached = cache->addImage(name(4));
    cache->addImagesInBackground({name(1), name(2), "Menu/missing.pvr.ccz", name(4)});
    // A failure is logged when its file is asked for, on this thread, once.
    LogCapture capture;
    cache->waitForBackgroundDecoding();
    EXPECT_TRUE(capture.getLines().empty());
    EXPECT_EQ(cache->addImage("Menu/missing.pvr.ccz"), nullptr);
    EXPECT_EQ(capture.getLines().size(), 1u);
    EXPECT_TRUE(capture.contains("missing.pvr.ccz"));

    // Files changed since are not read again: their pictures were decoded already.
    auto widen = [&](int n) {
        const std::vector<uint8_t> pixels = picturePixels(5);
        const std::vector<uint8_t> file = TextureContainer::encode(pixels.data(), 5, 3, true, kKey);
        std::ofstream(folder / name(n), std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
            std::streamsize(file.size()));
    };
    widen(1);
    widen(2);
    Texture2D* first = cache->addImage(name(1));
    Texture2D* second = cache->addImage(name(2));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getPixelsWide(), 1);
    EXPECT_EQ(second->getPixelsWide(), 2);
    EXPECT_EQ(cache->addImage(name(4)), cached) << "a cached file is not decoded again";
    write(1);
    write(2);
    renderer.invalidateDeviceObjects();
    EXPECT_EQ(pixelsOf(first), picturePixels(1));
    EXPECT_EQ(pixelsOf(second), picturePixels(2));

    // Pictures nobody took go with the cache's textures.
    cache->addImagesInBackground({name(3)});
    cache->removeAllTextures();
    widen(3);
    EXPECT_EQ(cache->addImage(name(3))->getPixelsWide(), 5);
}
