// Particle effects by type: the file table, the texture found next to the effect's file,
// files read once, and unreadable files not remembered.
#include "ui/ParticleUtil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Double.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystemQuad.h"

namespace {

// Runs the particle helper against a temporary resource folder, so each test decides which effect
// files exist and what they hold. writeEffect puts an effect and its texture there, the helper
// turns a type into a file name, a dictionary and finally a particle system, and the tests then
// delete or damage the files to see what was kept. SetUp redirects the shared file utilities to
// that folder, and TearDown puts the saved paths back.
class ParticleUtilTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, so this must be a writable array and not a
        // pointer to a literal. Afterwards it holds the real path.
        char pattern[] = "/tmp/jubilora-particles-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        std::filesystem::create_directory(root + "/Particles");
        files = engine::FileUtils::getInstance();
        // The file utilities are shared by the whole program, so the old root and search paths are
        // kept for TearDown.
        savedRoot = files->getResourceRoot();
        savedPaths = files->getSearchPaths();
        files->setResourceRoot(root);
        files->setSearchPaths({});
    }
    void TearDown() override
    {
        // Autoreleased effects may still hold their textures, so they go before the cache is
        // emptied.
        engine::AutoreleasePool::getInstance()->drain();
        engine::TextureCache::getInstance()->removeAllTextures();
        files->setResourceRoot(savedRoot);
        files->setSearchPaths(savedPaths);
        std::filesystem::remove_all(root);
    }

    /// An effect file "Particles/<name>.plist" whose texture "<name>.png" lies next to it.
    void writeEffect(const std::string& name, unsigned maxParticles)
    {
        std::vector<uint8_t> rgba(4 * 4 * 4, 255);
        engine::Image* image = engine::Image::create();
        image->initWithRawData(rgba, 4, 4, true);
        // A failed ASSERT leaves only this helper; the calling test goes on and fails at its own
        // checks.
        ASSERT_TRUE(image->saveToPng(root + "/Particles/" + name + ".png"));
        engine::Dictionary* effect = engine::Dictionary::create();
        effect->setObject(engine::Double::create(maxParticles), "maxParticles");
        effect->setObject(engine::Double::create(1), "particleLifespan");
        effect->setObject(engine::Double::create(-1), "duration");
        // Only the bare file name is stored. The folder has to come from the effect's own path,
        // which is what the texture check relies on.
        effect->setObject(engine::String::create(name + ".png"), "textureFileName");
        ASSERT_TRUE(engine::PropertyList::writeDictionary(effect, root + "/Particles/" + name + ".plist"));
    }

    std::string root;
    engine::FileUtils* files = nullptr;
    std::string savedRoot;
    std::vector<std::string> savedPaths;
};

TEST_F(ParticleUtilTest, EachTypeNamesItsFile)
{
    // The index is the type's number. The values 0 and 7, on either side of the six effects, name
    // no file and must give null from both calls.
    const char* expected[] = {nullptr, "Particles/coin_upsidedown.plist", "Particles/coin_water.plist",
        "Particles/coin_rain.plist", "Particles/comet.plist", "Particles/explode.plist", "Particles/firework.plist",
        nullptr};
    for (int type = 0; type <= 7; ++type) {
        engine::String* file = ParticleUtil::getPlistFile(ParticleType(type));
        if (expected[type]) {
            ASSERT_NE(file, nullptr) << type;
            EXPECT_EQ(file->getString(), expected[type]);
        } else {
            EXPECT_EQ(file, nullptr) << type;
            EXPECT_EQ(ParticleUtil::createWithParticleType(ParticleType(type)), nullptr);
        }
    }
}

TEST_F(ParticleUtilTest, AnEffectFindsItsTextureAndIsReadOnce)
{
    writeEffect("comet", 40);
    engine::ParticleSystemQuad* comet = ParticleUtil::createWithParticleType(kParticleComet);
    ASSERT_NE(comet, nullptr);
    EXPECT_EQ(comet->getTotalParticles(), 40u);
    EXPECT_NE(comet->getTexture(), nullptr);

    // With the file gone, the second creation can succeed only from data kept in memory.
    std::filesystem::remove(root + "/Particles/comet.plist");
    engine::ParticleSystemQuad* again = ParticleUtil::createWithParticleType(kParticleComet);
    ASSERT_NE(again, nullptr) << "the dictionary read the first time is kept";
    // Only the dictionary is shared; each call makes a new particle system, so one effect can run
    // several times at once.
    EXPECT_NE(again, comet);
    EXPECT_EQ(ParticleUtil::getPlistData(kParticleComet), ParticleUtil::getPlistData(kParticleComet));
}

TEST_F(ParticleUtilTest, AnUnreadableEffectGivesNothingAndIsTriedAgainLater)
{
    engine::LogCapture log;
    // A dictionary that was read is kept, so this test needs a type that no earlier test has
    // loaded. Comet could be answered from memory.
    EXPECT_EQ(ParticleUtil::createWithParticleType(kParticleFirework), nullptr);
    std::filesystem::create_directories(root + "/Particles");
    FILE* damaged = std::fopen((root + "/Particles/firework.plist").c_str(), "w");
    // The text breaks off inside an open key, so the file exists but cannot be parsed.
    std::fputs("<plist><dict><key>", damaged);
    std::fclose(damaged);
    EXPECT_EQ(ParticleUtil::createWithParticleType(kParticleFirework), nullptr);

    // Overwrites the damaged file at the same path. The creation works only if neither earlier
    // failure was remembered for this type.
    writeEffect("firework", 25);
    engine::ParticleSystemQuad* firework = ParticleUtil::createWithParticleType(kParticleFirework);
    ASSERT_NE(firework, nullptr);
    EXPECT_EQ(firework->getTotalParticles(), 25u);
}

} // namespace
