/*
 * Loads sprite atlases from real files and checks the frames, textures and log lines that result.
 * The fixture builds a temporary resource root holding a plist and an encrypted texture container,
 * and the tests load them through the shared frame and texture caches. Those caches, the file
 * lookup settings and the texture key are process-wide, so set-up points them at the new folder
 * and tear-down empties the caches and resets the key. Log captures let the tests count the lines
 * that a load writes.
 */
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TextureContainer.h"

using namespace engine;

namespace {

// Encodes the containers written here. It must hold the same four numbers that SetUp passes to
// setPvrEncryptionKey, or the atlas texture is refused as having the wrong key.
const TextureKey kKey = {{11, 22, 33, 44}};

// Two good entries, one of them rotated, and one whose frame has a single pair of numbers instead
// of two. The texture name has no folder: it is resolved beside the plist, giving
// "Shop/Shop.pvr.ccz". The size matches the 32 x 16 picture that SetUp encodes.
constexpr const char* kAtlas = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>Shop/coin.png</key>
    <dict>
      <key>frame</key><string>{{2,4},{10,12}}</string>
      <key>offset</key><string>{1,-2}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{14,18}</string>
    </dict>
    <key>Shop/gem.png</key>
    <dict>
      <key>frame</key><string>{{14,0},{6,8}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><true/>
      <key>sourceSize</key><string>{6,8}</string>
    </dict>
    <key>Shop/broken.png</key>
    <dict>
      <key>frame</key><string>{{1,2}}</string>
    </dict>
  </dict>
  <key>metadata</key>
  <dict>
    <key>textureFileName</key><string>Shop.pvr.ccz</string>
    <key>size</key><string>{32,16}</string>
  </dict>
</dict>
</plist>
)";

// An atlas folder "Shop/" under a temporary resource root.
class SpriteFrameCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/jubilora-atlas-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        FileUtils::getInstance()->setResourceRoot(root);
        FileUtils::getInstance()->setSearchPaths({});
        ASSERT_TRUE(FileUtils::getInstance()->createDirectory(root + "/Shop"));
        write("Shop/Shop.plist", std::string(kAtlas));
        std::vector<uint8_t> pixels(32 * 16 * 4, 200);
        std::vector<uint8_t> file = TextureContainer::encode(pixels.data(), 32, 16, true, kKey);
        write("Shop/Shop.pvr.ccz", std::string(file.begin(), file.end()));
        TextureCache::setPvrEncryptionKey(11, 22, 33, 44);
    }

    // The caches outlive the fixture, so anything left in them would be found by the next test
    // instead of being loaded from its own folder.
    void TearDown() override
    {
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        TextureContainer::setKey(TextureKey());
        AutoreleasePool::getInstance()->drain();
        std::system(("rm -rf " + root).c_str());
    }

    // The folder must exist already, as a stream does not create one. Binary mode keeps container
    // bytes unchanged, and the temporary stream closes at the end of the statement, so the file
    // can be read as soon as this returns.
    void write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(root + "/" + name, std::ios::binary) << bytes;
    }

    std::string root;
    LogCapture quiet;  // the malformed entry's line, in the tests that do not look at it
};

} // namespace

TEST_F(SpriteFrameCacheTest, LoadsFramesOnTheAtlasTexture)
{
    // Must exist before the load, because the malformed entry is reported while the atlas is being
    // read.
    LogCapture capture;
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("Shop/Shop.plist"));
    SpriteFrame* coin = cache->getSpriteFrameByName("Shop/coin.png");
    SpriteFrame* gem = cache->getSpriteFrameByName("Shop/gem.png");
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(coin->getRectInPixels(), Rect(2, 4, 10, 12));
    EXPECT_EQ(coin->getOffsetInPixels(), Point(1, -2));
    EXPECT_EQ(coin->getOriginalSizeInPixels(), Size(14, 18));
    EXPECT_FALSE(coin->isRotated());
    EXPECT_TRUE(gem->isRotated());
    // Both frames share the one cached texture, found by the key the screens remove.
    EXPECT_EQ(coin->getTexture(), gem->getTexture());
    EXPECT_EQ(coin->getTexture(), TextureCache::getInstance()->textureForKey("Shop/Shop.pvr.ccz"));
    EXPECT_EQ(coin->getTexture()->getPixelsWide(), 32);
    // The malformed entry is skipped with its own log line; the rest of the atlas loads.
    EXPECT_EQ(cache->getSpriteFrameByName("Shop/broken.png"), nullptr);
    // The lookup of the broken name just above is inside the same capture, so a count of one also
    // means that the lookup adds no line with that name.
    EXPECT_EQ(capture.countContaining("Shop/broken.png"), 1u);
}

TEST_F(SpriteFrameCacheTest, RemovingAnAtlasTouchesOnlyItsFramesAndTexture)
{
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    TextureCache* textures = TextureCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("Shop/Shop.plist"));
    const uint8_t white[] = {255, 255, 255, 255};
    // Added by hand and so tied to no plist; removing the Shop atlas must leave it alone.
    cache->addSpriteFrame(SpriteFrame::createWithTexture(Texture2D::createWithData(white, 1, 1, true), Rect(0, 0, 1, 1)), "Other/dot.png");

    cache->removeSpriteFramesFromFile("Shop/Shop.plist");
    textures->removeTextureForKey("Shop/Shop.pvr.ccz");
    EXPECT_EQ(cache->getSpriteFrameByName("Shop/coin.png"), nullptr);
    EXPECT_EQ(cache->getSpriteFrameByName("Shop/gem.png"), nullptr);
    EXPECT_NE(cache->getSpriteFrameByName("Other/dot.png"), nullptr);
    EXPECT_EQ(textures->textureForKey("Shop/Shop.pvr.ccz"), nullptr);
    // A second atlas that reuses a frame name owns it: removing the first leaves it.
    write("Shop/Sale.plist", std::string(kAtlas));
    // Both plists define the same names, so loading Sale second passes "Shop/coin.png" from Shop
    // to Sale. Removing Shop then leaves the frame, and removing Sale takes it away.
    ASSERT_TRUE(cache->addSpriteFramesWithFile("Shop/Shop.plist"));
    ASSERT_TRUE(cache->addSpriteFramesWithFile("Shop/Sale.plist"));
    cache->removeSpriteFramesFromFile("Shop/Shop.plist");
    EXPECT_NE(cache->getSpriteFrameByName("Shop/coin.png"), nullptr);
    cache->removeSpriteFramesFromFile("Shop/Sale.plist");
    EXPECT_EQ(cache->getSpriteFrameByName("Shop/coin.png"), nullptr);

    // Loading again after removal reads the files again.
    EXPECT_TRUE(cache->addSpriteFramesWithFile("Shop/Shop.plist"));
    EXPECT_NE(cache->getSpriteFrameByName("Shop/coin.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, EachFailedLoadLogsOneLineNamingTheFileAndTheReason)
{
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    TextureCache* textures = TextureCache::getInstance();
    std::string lost(kAtlas);
    // 12 is the length of "Shop.pvr.ccz". Only the texture name changes, so this plist itself
    // reads well and the load fails on the absent texture.
    lost.replace(lost.find("Shop.pvr.ccz"), 12, "Lost.pvr.ccz");
    write("Shop/Lost.plist", lost);
    write("Shop/empty.png", "");
    std::vector<uint8_t> pixels(8 * 8 * 4, 90);
    std::vector<uint8_t> damaged = TextureContainer::encode(pixels.data(), 8, 8, true, kKey);
    // Encoded with the right key and then cut short by five bytes, so the refusal comes from the
    // payload and not from the key.
    damaged.resize(damaged.size() - 5);
    write("Shop/damaged.pvr.ccz", std::string(damaged.begin(), damaged.end()));
    // The file is the one that the log line must name, which can differ from the one requested:
    // loading "Shop/Shop.plist" under a wrong key must name the texture container.
    struct Case {
        const char* what;
        std::function<bool()> load;
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        {"atlas under a wrong texture key", [&] {
             // One number differs from kKey. The result is held in a variable so that the right
             // key is back before the later cases run, among them the damaged container.
             TextureCache::setPvrEncryptionKey(11, 22, 33, 45);
             bool loaded = cache->addSpriteFramesWithFile("Shop/Shop.plist");
             TextureCache::setPvrEncryptionKey(11, 22, 33, 44);
             return loaded;
         }, "Shop/Shop.pvr.ccz", "wrong key"},
        {"atlas without its texture", [&] { return cache->addSpriteFramesWithFile("Shop/Lost.plist"); },
            "Shop/Lost.pvr.ccz", "not found"},
        {"missing atlas", [&] { return cache->addSpriteFramesWithFile("Missing/Missing.plist"); },
            "Missing/Missing.plist", "not found"},
        {"missing picture", [&] { return textures->addImage("Missing/Missing.png") != nullptr; },
            "Missing/Missing.png", "not found"},
        {"empty picture", [&] { return textures->addImage("Shop/empty.png") != nullptr; }, "Shop/empty.png", "empty"},
        {"damaged container", [&] { return textures->addImage("Shop/damaged.pvr.ccz") != nullptr; },
            "Shop/damaged.pvr.ccz", "payload"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.what);
        // A fresh capture for each case keeps earlier cases' lines out of the count.
        LogCapture capture;
        EXPECT_FALSE(item.load());
        // Exactly one line also means that an atlas whose texture fails must not go on to report
        // its malformed entry. Being an ASSERT, it ends the test before the checks below index the
        // first line.
        ASSERT_EQ(capture.getLines().size(), 1u);
        EXPECT_TRUE(capture.contains(item.file)) << capture.getLines()[0];
        EXPECT_TRUE(capture.contains(item.reason)) << capture.getLines()[0];
    }
    // A failed load must leave nothing behind, neither frames without a texture nor a cache entry
    // for the refused one.
    EXPECT_EQ(cache->getSpriteFrameByName("Shop/coin.png"), nullptr);
    EXPECT_EQ(textures->textureForKey("Shop/Shop.pvr.ccz"), nullptr);
    // The right key afterwards loads normally: a refused file is not cached as missing.
    EXPECT_TRUE(cache->addSpriteFramesWithFile("Shop/Shop.plist"));
}
