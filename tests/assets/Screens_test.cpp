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
#include "engine/base/String.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "ZEVav/QVLanguageHelper.h"
#include "ZEVav/QVLocalizedString.h"
#include "app/SplashLayer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "screens/GameLayer.h"
#include "screens/DailyBonusAlert.h"
#include "screens/DiscountAlert.h"
#include "screens/EvaluateAlert.h"
#include "screens/MainMenuLayer.h"
#include "screens/ScreenLayout.h"
#include "screens/SettingsAlert.h"
#include "screens/StoreAlert.h"
#include "screens/VideoAlert.h"

using namespace engine;

namespace {

/// A log line that names one of the asset files: something a screen asked for is missing
/// or unreadable.
bool namesAnAsset(const std::string& line)
{
    // The name may stand anywhere in the line, so a message such as "cannot load
    // GameLayer/GameLayer.plist" counts; the match is case-sensitive.
    for (const char* extension : {".png", ".pvr.ccz", ".plist", ".fnt", ".ttf", ".jpg", ".wav", ".mp3"})
        if (line.find(extension) != std::string::npos)
            return true;
    return false;
}

// The tests share one save folder for the whole suite, while the engine's singletons are set up
// before each test and emptied after it, so no scene or cached picture of one test can satisfy the
// next.
class Screens : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // mkdtemp writes the folder's real name over the six X's, so this has to be a writable
        // array and not a pointer to a literal.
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
        Director* director = Director::getInstance();
        // Frame and design resolution are the same size, so the scale is 480/480 = 800/800 = 1.
        director->setFrameSize(Size(480, 800));
        director->setDesignResolutionSize(480, 800, ResolutionPolicy::ShowAll);
    }
    void TearDown() override
    {
        // The running scene goes first, then the caches that served it; the pool is drained last,
        // so that whatever the steps above left in it is gone before the next test.
        Director::getInstance()->reset();
        AudioEngine::getInstance()->setBackend(nullptr);
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        AutoreleasePool::getInstance()->drain();
    }

    /// Builds the scene, runs it for two seconds of frames and returns every line that names
    /// an asset.
    template <typename MakeScene>
    static std::vector<std::string> assetLinesOf(MakeScene makeScene)
    {
        // Capturing starts before the scene is made, because a screen can already ask for its
        // pictures while it is being built.
        LogCapture capture;
        Scene* scene = makeScene();
        EXPECT_NE(scene, nullptr);
        // An ASSERT cannot be used in a function that returns a value. Without a scene the whole
        // log is returned unfiltered, so the caller reports every line that may explain the
        // failure.
        if (!scene)
            return capture.getLines();
        Director::getInstance()->runWithScene(scene);
        // 120 steps of 1/60 s make the two seconds, which also catches files first asked for after
        // the scene has started.
        for (int frame = 0; frame < 120; ++frame) {
            Director::getInstance()->step(1 / 60.0f);
            AutoreleasePool::getInstance()->drain();
        }
        std::vector<std::string> lines;
        for (const std::string& line : capture.getLines())
            if (namesAnAsset(line))
                lines.push_back(line);
        return lines;
    }

    /// A scene holding only the alert, shown without animation.
    static Scene* sceneWithAlert(AlertBase* alert)
    {
        EXPECT_NE(alert, nullptr);
        Scene* scene = Scene::create();
        Layer* layer = Layer::create();
        scene->addChild(layer);
        // A null alert is already recorded as a failure above; the empty scene is still returned,
        // so the remaining screens get their run.
        if (alert)
            alert->showInNode(layer, false);
        return scene;
    }

    // Static because the suite's set-up and tear-down run without a fixture object.
    static std::string saves;
};

std::string Screens::saves;

} // namespace

TEST_F(Screens, ThePlayScreenFindsEverythingItNames)
{
    for (bool helpMode : {false, true}) {
        SCOPED_TRACE(helpMode ? "in help mode" : "in play");
        // One failure per line lists every asset at fault in a single run instead of stopping at
        // the first.
        for (const std::string& line : assetLinesOf([&] { return GameLayer::scene(helpMode); }))
            ADD_FAILURE() << line;
        // TearDown comes only after both modes, so the first mode's scene has to be dropped here.
        Director::getInstance()->reset();
    }
}

TEST_F(Screens, TheSplashMainMenuAndEveryAlertFindEverythingTheyNameInBothLanguages)
{
    struct Screen {
        const char* name;
        Scene* (*make)();
    };
    // The lambdas capture nothing and so convert to plain function pointers. Nine entries in two
    // languages give 18 runs; the video alert is listed twice, once for each value of its flag.
    static constexpr Screen screens[] = {
        {"splash", [] { return SplashLayer::scene(); }},
        {"main menu", [] { return MainMenuLayer::scene(false); }},
        {"daily bonus", [] { return sceneWithAlert(DailyBonusAlert::create()); }},
        {"store", [] { return sceneWithAlert(StoreAlert::create()); }},
        {"video", [] { return sceneWithAlert(VideoAlert::create(false)); }},
        {"video collect", [] { return sceneWithAlert(VideoAlert::create(true)); }},
        {"discount", [] { return sceneWithAlert(DiscountAlert::create()); }},
        {"rate prompt", [] { return sceneWithAlert(EvaluateAlert::create()); }},
        {"settings", [] { return sceneWithAlert(SettingsAlert::create()); }},
    };
    for (auto language : {quenvale::kQVLanguageEnglish, quenvale::kQVLanguageChinese}) {
        quenvale::QVLanguageHelper::setCurrentLanguage(language);
        // Released after the switch and before any screen is made, so texts cached for the
        // previous language are not shown in this one.
        quenvale::QVLocalizedString::releaseCache();
        for (const Screen& screen : screens) {
            SCOPED_TRACE(std::string(screen.name) + (language == quenvale::kQVLanguageChinese ? " in Chinese" : " in English"));
            for (const std::string& line : assetLinesOf(screen.make))
                ADD_FAILURE() << line;
            Director::getInstance()->reset();
        }
    }
    // The language outlives the test and TearDown leaves it alone, so it is put back here.
    quenvale::QVLanguageHelper::setCurrentLanguage(quenvale::kQVLanguageNone);
    quenvale::QVLocalizedString::releaseCache();
}

// Pictures with a language variant: the published name in English, its "_z" variant in
// Chinese; a tree without the variant shows the published picture in Chinese too.
TEST_F(Screens, TheSplashAndTheWinBannersShowTheLanguagesOwnPicture)
{
    // The suffix goes before the whole ".pvr.ccz", not before the last dot: MegaWin.pvr.ccz
    // becomes MegaWin_z.pvr.ccz. The last row is the fallback, a picture that keeps its published
    // name in Chinese.
    const struct {
        quenvale::QVLanguageType language;
        const char* published;
        const char* shown;
    } cases[] = {
        {quenvale::kQVLanguageEnglish, "Splash.jpg", "Splash.jpg"},
        {quenvale::kQVLanguageChinese, "Splash.jpg", "Splash_z.jpg"},
        {quenvale::kQVLanguageEnglish, "GameLayer/BigWin.pvr.ccz", "GameLayer/BigWin.pvr.ccz"},
        {quenvale::kQVLanguageChinese, "GameLayer/MegaWin.pvr.ccz", "GameLayer/MegaWin_z.pvr.ccz"},
        {quenvale::kQVLanguageChinese, "GameLayer/GameLayerBg.pvr.ccz", "GameLayer/GameLayerBg.pvr.ccz"},
    };
    for (const auto& c : cases) {
        // languagePicture is given only the name, so the language has to be current before each
        // call.
        quenvale::QVLanguageHelper::setCurrentLanguage(c.language);
        EXPECT_EQ(ScreenLayout::languagePicture(c.published), c.shown) << c.published;
    }
    quenvale::QVLanguageHelper::setCurrentLanguage(quenvale::kQVLanguageChinese);
    // The splash screen's own choice of file is checked too, not just the shared lookup.
    EXPECT_EQ(SplashLayer::getSplashTextureFile()->getString(), "Splash_z.jpg");
    quenvale::QVLanguageHelper::setCurrentLanguage(quenvale::kQVLanguageNone);
}
