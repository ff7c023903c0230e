// Particle systems from dictionaries: emission up to the maximum, the end of a timed
// system, removal once finished, and refusal without a texture.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Double.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/Scene.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Gives each test a running, empty scene and a folder with an 8x8 opaque white coin.png, the
// picture the effects name by default.
class ParticleTest : public SceneTest {
protected:
    void SetUp() override
    {
        // The process id keeps test runs going on at the same time out of each other's folders.
        folder = fs::temp_directory_path() / ("particles-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        Image* dot = Image::create();
        dot->initWithRawData(std::vector<uint8_t>(8 * 8 * 4, 255), 8, 8, true);
        dot->saveToPng((folder / "coin.png").string());
        director().runWithScene(Scene::create());
        stepFrames(1);
    }
    void TearDown() override
    {
        // The cache outlives the test, so its textures go along with the files they were read
        // from.
        TextureCache::getInstance()->removeAllTextures();
        fs::remove_all(folder);
        SceneTest::TearDown();
    }
    /// 10 particles living 1 s (so 10 a second), for duration seconds, falling.
    Dictionary* effect(float duration, const char* texture = "coin.png")
    {
        Dictionary* d = Dictionary::create();
        auto set = [&](const char* key, double value) { d->setObject(Double::create(value), key); };
        set("maxParticles", 10);
        set("particleLifespan", 1);
        set("duration", duration);
        set("speed", 100);
        set("angle", 270);
        set("gravityy", -50);
        set("startParticleSize", 26);
        set("finishParticleSize", -1);
        set("startColorAlpha", 1);
        set("finishColorAlpha", 1);
        d->setObject(String::create(texture), "textureFileName");
        return d;
    }
    // Ends in a slash because file names are appended to it as they are.
    std::string directory() const { return folder.string() + "/"; }

    fs::path folder;
};

} // namespace

TEST_F(ParticleTest, EmitsAtItsRateAndNeverBeyondTheMaximum)
{
    // A duration of -1 means no end: the system is still active after the 150 frames below.
    ParticleSystemQuad* system = ParticleSystemQuad::createWithDictionary(effect(-1), directory());
    ASSERT_NE(system, nullptr);
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 10);
    director().getRunningScene()->addChild(system);
    stepFrames(30);  // 0.5 s
    // Half a second at 10 a second is 5; the tolerance allows for a birth falling on either side
    // of a frame.
    EXPECT_NEAR(double(system->getParticleCount()), 5, 1);
    size_t most = 0;
    for (int frame = 0; frame < 120; ++frame) {
        stepFrames(1);
        most = std::max(most, system->getParticleCount());
    }
    // Two more seconds are twice a particle's life, so births and deaths have long balanced.
    // Equality checks that the maximum is reached as well as kept.
    EXPECT_EQ(most, 10u) << "capped at the maximum";
    EXPECT_TRUE(system->isActive());
}

TEST_F(ParticleTest, TimedSystemStopsThenRemovesItselfWhenItsParticlesAreGone)
{
    // Held by a reference of its own, since the system leaves its parent when it finishes and is
    // still read after that.
    RefPtr<ParticleSystemQuad> system(ParticleSystemQuad::createWithDictionary(effect(0.5f), directory()));
    system->setAutoRemoveOnFinish(true);
    director().getRunningScene()->addChild(system.get());
    // 40 frames are about 0.67 s: emission ended at 0.5 s, but no particle has lived its full
    // second yet.
    stepFrames(40);
    EXPECT_FALSE(system->isActive());
    EXPECT_GT(system->getParticleCount(), 0u);
    // 110 frames in all, about 1.83 s; the last particles, born by 0.5 s, are gone by about 1.5 s.
    stepFrames(70);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_EQ(system->getParent(), nullptr);
}

TEST_F(ParticleTest, MissingTextureOrDictionaryGivesNull)
{
    LogCapture capture;
    EXPECT_EQ(ParticleSystemQuad::createWithDictionary(effect(1, "absent.png"), directory()), nullptr);
    EXPECT_TRUE(capture.contains("cannot load the particle texture"));
    EXPECT_EQ(ParticleSystemQuad::createWithDictionary(nullptr, directory()), nullptr);
    EXPECT_EQ(ParticleSystemQuad::create(directory() + "absent.plist"), nullptr);
    EXPECT_TRUE(capture.contains("cannot read the particle file"));
}

// A file's counts and blend factors outside what an unsigned holds (or what memory holds)
// are brought into range instead of converted as they stand, which is undefined.
TEST_F(ParticleTest, OutOfRangeCountsAndBlendFactorsAreBroughtIntoRange)
{
    // One value is used for all three keys, but the limits differ: particles stop at 100000, blend
    // factors at the largest 32-bit number.
    struct Case {
        double value;
        unsigned particles;
        uint32_t blend;
    };
    // 5e9 is just past the 32-bit limit of 4294967295 and 1e20 is past 64 bits too. Negative
    // values and NaN become 0, and a fraction is cut off, not rounded: 770.9 gives 770.
    const Case cases[] = {
        {1e20, 100000, UINT32_MAX},
        {5e9, 100000, UINT32_MAX},
        {-7, 0, 0},
        {std::nan(""), 0, 0},
        {770.9, 770, 770},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // A new dictionary each round, whose maximum of 10 is then overwritten, so no case sees
        // another's values.
        Dictionary* d = effect(1);
        d->setObject(Double::create(c.value), "maxParticles");
        d->setObject(Double::create(c.value), "blendFuncSource");
        d->setObject(Double::create(c.value), "blendFuncDestination");
        ParticleSystemQuad* system = ParticleSystemQuad::createWithDictionary(d, directory());
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->getTotalParticles(), c.particles);
        EXPECT_EQ(system->getBlendFunc().src, c.blend);
        EXPECT_EQ(system->getBlendFunc().dst, c.blend);
    }
}
