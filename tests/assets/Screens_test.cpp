// The screens that exist find every picture, frame and font they name in the generated
// tree: a headless run through them logs no line about any asset file.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "AssetTree.h"
#include "config/BuildSettings.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/recording/RecordingBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "game/GameLayer.h"

using namespace engine;

namespace {

/// A log line that names one of the asset files: something a screen asked for is missing
/// or unreadable.
bool namesAnAsset(const std::string& line)
{
    for (const char* extension : {".png", ".pvr.ccz", ".plist", ".fnt", ".ttf", ".jpg", ".wav", ".mp3"})
        if (line.find(extension) != std::string::npos)
            return true;
    return false;
}

class Screens : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        char pattern[] = "/tmp/jubilora-screens-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        saves = pattern;
        FileUtils::getInstance()->setWritablePath(saves);
    }
    static void TearDownTestSuite() { std::system(("rm -rf " + saves).c_str()); }

    void SetUp() override
    {
        assettest::useGeneratedTree();
        TextureCache::setPvrEncryptionKey(kGameTexturePvrSecretKey1, kGameTexturePvrSecretKey2,
            kGameTexturePvrSecretKey3, kGameTexturePvrSecretKey4);
        TextureCache::setPvrImagesHavePremultipliedAlpha(true);
        AudioEngine::getInstance()->setBackend(std::make_unique<RecordingBackend>());
        Director* director = Director::sharedDirector();
        director->setFrameSize(Size(480, 800));
        director->setDesignResolutionSize(480, 800, ResolutionPolicy::ShowAll);
    }
    void TearDown() override
    {
        Director::sharedDirector()->reset();
        AudioEngine::getInstance()->setBackend(nullptr);
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        AutoreleasePool::shared().drain();
    }

    /// Builds the scene, runs it for two seconds of frames and returns every line that names
    /// an asset.
    template <typename MakeScene>
    static std::vector<std::string> assetLinesOf(MakeScene makeScene)
    {
        LogCapture capture;
        Scene* scene = makeScene();
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return capture.getLines();
        Director::sharedDirector()->runWithScene(scene);
        for (int frame = 0; frame < 120; ++frame) {
            Director::sharedDirector()->step(1 / 60.0f);
            AutoreleasePool::shared().drain();
        }
        std::vector<std::string> lines;
        for (const std::string& line : capture.getLines())
            if (namesAnAsset(line))
                lines.push_back(line);
        return lines;
    }

    static std::string saves;
};

std::string Screens::saves;

} // namespace

TEST_F(Screens, ThePlayScreenFindsEverythingItNames)
{
    for (bool helpMode : {false, true}) {
        SCOPED_TRACE(helpMode ? "in help mode" : "in play");
        for (const std::string& line : assetLinesOf([&] { return GameLayer::scene(helpMode); }))
            ADD_FAILURE() << line;
        Director::sharedDirector()->reset();
    }
}
