// Every name the game loads exists in the generated tree and loads through the engine's own
// loaders without a single log line: atlases and their frames, pictures, fonts, particle
// effects, sounds, property lists.

#include <cstdlib>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "AssetTree.h"
#include "config/BuildSettings.h"
#include "engine/audio/sdlmixer/SdlMixerBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/platform/PropertyList.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TextureContainer.h"
#include "engine/scene/BMFontConfiguration.h"
#include "engine/scene/ParticleSystemQuad.h"

using namespace engine;
using assettest::entriesOfKind;
using assettest::ManifestEntry;

namespace {

// Starts each test with empty caches and the build's texture key, so a load that succeeds really
// read the file and does not repeat an earlier test's result.
class AssetManifest : public ::testing::Test {
protected:
    void SetUp() override
    {
        assettest::useGeneratedTree();
        // The key must be in place before the first texture loads. Setting it for every test also
        // undoes the wrong key that one of them installs.
        TextureCache::setPvrEncryptionKey(kGameTexturePvrSecretKey1, kGameTexturePvrSecretKey2,
            kGameTexturePvrSecretKey3, kGameTexturePvrSecretKey4);
        TextureCache::setPvrImagesHavePremultipliedAlpha(true);
    }
    void TearDown() override
    {
        // Frames go before textures because they refer to them; the pool is drained last to let go
        // of what the loaders returned.
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        BMFontConfiguration::purgeCache();
        AutoreleasePool::getInstance()->drain();
    }

    // Read afresh for each test, as the framework builds a new fixture object every time. An
    // unreadable file gives an empty list, not an error.
    const std::vector<ManifestEntry> manifest = assettest::readManifest();
};

// Puts each entry on its own indented line, so a failure shows the whole list: "a" and "b" become
// "\n  a\n  b".
std::string joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const auto& l : lines)
        out += "\n  " + l;
    return out;
}

} // namespace

TEST_F(AssetManifest, ListsEveryKindOfAssetTheGameLoads)
{
    // a manifest cut short (or unreadable) would let every other check pass on nothing
    for (const char* kind : {"atlas", "frame", "texture", "image", "particle", "fnt", "font", "sound", "music", "plist",
             "archive", "text"})
        EXPECT_FALSE(entriesOfKind(manifest, kind).empty()) << kind;
    // Exact counts, so adding or removing a sound in the manifest means changing this number too.
    EXPECT_EQ(entriesOfKind(manifest, "sound").size(), 26u);
    EXPECT_EQ(entriesOfKind(manifest, "particle").size(), 8u);
}

TEST_F(AssetManifest, EveryNamedFileIsFoundThroughTheGameSearchPaths)
{
    // Captures from here on, so a warning logged while a file is searched for fails the test even
    // if the file is found.
    LogCapture capture;
    std::vector<std::string> missing;
    for (const ManifestEntry& e : manifest) {
        // A frame lives inside its atlas and a text is a key within a file, so neither has a file
        // of its own to find.
        if (e.kind == "frame" || e.kind == "text")
            continue;
        // One atlas entry stands for two files: "GameLayer/GameLayer" means GameLayer.plist for
        // the frames and GameLayer.pvr.ccz for the pixels.
        const std::vector<std::string> names = e.kind == "atlas"
            ? std::vector<std::string>{e.name + ".plist", e.name + ".pvr.ccz"}
            : std::vector<std::string>{e.name};
        for (const std::string& name : names)
            if (FileUtils::getInstance()->fullPathForFilename(name).empty())
                missing.push_back(name);
    }
    EXPECT_TRUE(missing.empty()) << "missing:" << joined(missing);
    EXPECT_TRUE(capture.getLines().empty()) << joined(capture.getLines());
}

TEST_F(AssetManifest, EveryAtlasLoadsWithTheBuildKeyAndHoldsItsFrames)
{
    LogCapture capture;
    std::vector<std::string> problems;
    // All atlases are loaded before any frame is looked up, since the frame cache is shared and
    // searched by name alone. The atlas name on a frame entry serves only the message.
    for (const ManifestEntry& atlas : entriesOfKind(manifest, "atlas"))
        if (!SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas.name + ".plist"))
            problems.push_back("atlas " + atlas.name);
    for (const ManifestEntry& frame : entriesOfKind(manifest, "frame"))
        if (!SpriteFrameCache::getInstance()->getSpriteFrameByName(frame.name))
            problems.push_back("frame " + frame.name + " of " + frame.atlas);
    EXPECT_TRUE(problems.empty()) << joined(problems);
    EXPECT_TRUE(capture.getLines().empty()) << joined(capture.getLines());
}

TEST_F(AssetManifest, TheLanguageAtlasesOfTheStoreHoldTheSameFrameNames)
{
    // only one of the two is loaded, by language, so each must carry every worded frame
    std::set<std::string> zh, en;
    for (const ManifestEntry& frame : entriesOfKind(manifest, "frame")) {
        if (frame.atlas == "StoreAlert/StoreAlert-zh")
            zh.insert(frame.name);
        if (frame.atlas == "StoreAlert/StoreAlert-en")
            en.insert(frame.name);
    }
    // Two empty sets would be equal too. With this check and the equality, neither can be empty.
    EXPECT_FALSE(zh.empty());
    EXPECT_EQ(zh, en);
}

TEST_F(AssetManifest, AWrongTextureKeyFailsCleanly)
{
    // Flips a single bit in one of the four key parts, the smallest mistake possible, and leaves
    // the others right.
    TextureCache::setPvrEncryptionKey(kGameTexturePvrSecretKey1 ^ 1u, kGameTexturePvrSecretKey2,
        kGameTexturePvrSecretKey3, kGameTexturePvrSecretKey4);
    LogCapture capture;
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("GameLayer/GameLayer.plist"));
    // The failed atlas must not leave its frames behind, or a sprite could be made on a texture
    // that never loaded.
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("GameLayer/SymbolBorder.png"), nullptr);
    EXPECT_EQ(TextureCache::getInstance()->addImage("GameLayer/GameLayerBg.pvr.ccz"), nullptr);
    // refused with a line naming each file, nothing thrown, nothing half-loaded
    EXPECT_TRUE(capture.contains("GameLayer/GameLayer.pvr.ccz")) << joined(capture.getLines());
    EXPECT_TRUE(capture.contains("GameLayer/GameLayerBg.pvr.ccz")) << joined(capture.getLines());
}

TEST_F(AssetManifest, EveryPictureLoads)
{
    LogCapture capture;
    std::vector<std::string> failed;
    for (const char* kind : {"texture", "image"})
        for (const ManifestEntry& e : entriesOfKind(manifest, kind))
            if (!TextureCache::getInstance()->addImage(e.name))
                failed.push_back(e.name);
    EXPECT_TRUE(failed.empty()) << joined(failed);
    EXPECT_TRUE(capture.getLines().empty()) << joined(capture.getLines());
}

TEST_F(AssetManifest, EveryTextureFileIsOfTheCurrentContainerVersion)
{
    // The generator and the reader change together: old files still read, but the game
    // ships the version whose check costs no pass over the pixels.
    std::vector<std::string> old;
    // Counts the containers examined, so the test cannot pass because no name matched the
    // extension.
    size_t seen = 0;
    for (const char* kind : {"texture", "atlas"}) {
        for (const ManifestEntry& e : entriesOfKind(manifest, kind)) {
            // Atlas entries carry no extension while texture entries do. Wrapping the literal in a
            // string makes this compare text and not pointers.
            std::string name = kind == std::string("atlas") ? e.name + ".pvr.ccz" : e.name;
            // The extension is 8 characters long. The length test comes first because size() - 8
            // would wrap around for a shorter name.
            if (name.size() < 8 || name.compare(name.size() - 8, 8, ".pvr.ccz") != 0)
                continue;
            std::vector<unsigned char> bytes = FileUtils::getInstance()->getDataFromFile(name);
            ++seen;
            // The size is tested first so that byte 4, where the version stands, exists when it is
            // read. A file that could not be read is empty and is reported as old.
            if (bytes.size() < 8 || !TextureContainer::isContainer(bytes.data(), bytes.size())
                || bytes[4] != TextureContainer::kVersion)
                old.push_back(name);
        }
    }
    EXPECT_GT(seen, 10u);
    EXPECT_TRUE(old.empty()) << joined(old);
}

TEST_F(AssetManifest, EveryBitmapFontLoadsWithItsPage)
{
    LogCapture capture;
    for (const ManifestEntry& e : entriesOfKind(manifest, "fnt")) {
        const BMFontConfiguration* font = BMFontConfiguration::configurationFor(e.name);
        ASSERT_NE(font, nullptr) << e.name;
        // The page file is named relative to its font: "Font/price.fnt" gives the folder "Font/".
        // Without a slash, npos + 1 wraps to 0 and the folder is empty.
        const std::string folder = e.name.substr(0, e.name.rfind('/') + 1);
        EXPECT_NE(TextureCache::getInstance()->addImage(folder + font->getPageFile()), nullptr) << e.name;
        // A configuration can load and still hold no characters; the digit 0 is the glyph each of
        // these fonts must have.
        EXPECT_NE(font->glyphFor('0'), nullptr) << e.name;
    }
    EXPECT_TRUE(capture.getLines().empty()) << joined(capture.getLines());
}

TEST_F(AssetManifest, EveryParticleEffectBuildsWithItsTexture)
{
    LogCapture capture;
    for (const ManifestEntry& e : entriesOfKind(manifest, "particle")) {
        ParticleSystemQuad* system = ParticleSystemQuad::create(e.name);
        ASSERT_NE(system, nullptr) << e.name;
        // A system without particles would build without complaint and show nothing.
        EXPECT_GT(system->getTotalParticles(), 0u) << e.name;
    }
    EXPECT_TRUE(capture.getLines().empty()) << joined(capture.getLines());
}

TEST_F(AssetManifest, EveryPropertyListReadsAsADictionary)
{
    LogCapture capture;
    for (const char* kind : {"plist", "archive"})
        for (const ManifestEntry& e : entriesOfKind(manifest, kind))
            EXPECT_NE(PropertyList::readDictionary(FileUtils::getInstance()->fullPathForFilename(e.name)), nullptr) << e.name;
    EXPECT_TRUE(capture.getLines().empty()) << joined(capture.getLines());
}

TEST_F(AssetManifest, EverySoundLoadsThroughTheMixer)
{
    // SDL reads this variable when audio is opened, so it must be set before the mixer is built.
    // The dummy driver lets the test run on a machine without a sound device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    LogCapture capture;
    SdlMixerBackend mixer;
    ASSERT_TRUE(mixer.isOpen());
    // Sounds and music are loaded by different mixer calls, so the kind in the manifest decides
    // which decoder path a file has to pass.
    for (const ManifestEntry& e : entriesOfKind(manifest, "sound"))
        EXPECT_TRUE(mixer.preloadEffect(e.name, FileUtils::getInstance()->fullPathForFilename(e.name))) << e.name;
    for (const ManifestEntry& e : entriesOfKind(manifest, "music"))
        EXPECT_TRUE(mixer.preloadMusic(e.name, FileUtils::getInstance()->fullPathForFilename(e.name))) << e.name;
    EXPECT_TRUE(capture.getLines().empty()) << joined(capture.getLines());
}
