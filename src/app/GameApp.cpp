/*
 * Ties the engine's three life-cycle hooks to the game's shared services. Launch prepares the
 * screen, the texture settings and the configuration before it shows a first scene, because scenes
 * rely on all of them. Going to the background stops drawing and music, then blocks until the
 * saves are written; coming back restarts both and asks again for what may have changed meanwhile.
 * The object holds only the two test switches.
 */
#include "app/GameApp.h"

#include <string>
#include <vector>

#include "ZEVav/QVResolutionHelper.h"
#include "app/GameAppCallbacks.h"
#include "app/SplashLayer.h"
#include "app/TestLayer.h"
#include "config/BuildSettings.h"
#include "config/GameConfig.h"
#include "data/DataSource.h"
#include "data/EconomyConstants.h"
#include "data/GameUser.h"
#include "data/QVDateKitHelper.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/String.h"
#include "engine/events/NotificationCenter.h"
#include "engine/platform/BackgroundFileWriter.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "platform/QVLocalNotification.h"
#include "promo/QVAdKitHelper.h"

using namespace engine;

namespace {
// The atlases of this game ship enciphered with the four key words of the build.
constexpr bool kGameTextureEncrptionEnable = true;
constexpr double kFrameInterval = 1.0 / 60;
}

GameApp::GameApp(bool languageTest, bool resolutionTest)
    : isLanguageTest(languageTest), isResolutionTest(resolutionTest)
{
    // Before anything of the Java side can arrive: the platform bridge reaches the game
    // through these.
    GameAppCallbacks::install();
}

GameApp::~GameApp() = default;

GameApp* GameApp::sharedGameApp()
{
    // A null instance and an application of another class both come out of the cast as null, so
    // callers have to check.
    return dynamic_cast<GameApp*>(Application::getInstance());
}

bool GameApp::applicationDidFinishLaunching()
{
    // The host owns the window: the director already draws into its view.
    Director* director = Director::getInstance();
    // Has to come before a scene is made: pictures are found through the search paths set here.
    fitResolution();
    director->setAnimationInterval(kFrameInterval);
    // This setting and the key below belong to the whole texture cache, so both are in place
    // before the first scene loads a picture.
    TextureCache::setPvrImagesHavePremultipliedAlpha(true);
    if (kGameTextureEncrptionEnable)
        TextureCache::setPvrEncryptionKey(kGameTexturePvrSecretKey1, kGameTexturePvrSecretKey2,
                                          kGameTexturePvrSecretKey3, kGameTexturePvrSecretKey4);
    GameConfig::sharedGameConfig()->decryptGameCfg();
    // The save file is read on the first use of the data source, in the splash.
    if (isLanguageTest || isResolutionTest)
        director->runWithScene(TestLayer::scene(isLanguageTest, isResolutionTest));
    else
        director->runWithScene(SplashLayer::scene());
    return true;
}

void GameApp::fitResolution()
{
    quenvale::QVResolutionHelper* helper = quenvale::QVResolutionHelper::sharedResolutionHelper();
    Director* director = Director::getInstance();
    Size design = helper->getDesignResolution();
    // ShowAll scales the design evenly until it just fits, so nothing is cropped. A 480 x 320
    // design on a 960 x 720 screen is scaled by min(2, 2.25) = 2 and leaves 80 pixels of height as
    // borders.
    director->setDesignResolutionSize(design.width, design.height, ResolutionPolicy::ShowAll);
    director->setContentScaleFactor(helper->getFitContentScale());
    String* folder = helper->getSearchPatch();
    std::string path = folder ? folder->getString() : std::string();
    FileUtils::getInstance()->setSearchPaths({path, "Sound", "Font", "Android/" + path});
}

void GameApp::applicationDidEnterBackground()
{
    Director::getInstance()->stopAnimation();
    AudioEngine::getInstance()->pauseBackgroundMusic();
    saveGameAndWait();
    scheduleLocalNotifications();
}

void GameApp::saveGameAndWait()
{
    DataSource::saveDataSource();
    quenvale::QVAdKitHelper::saveAdKitData();
    // Comes last so that it covers the writes started by both saves above.
    engine::BackgroundFileWriter::getInstance()->waitForAll();
}

void GameApp::scheduleLocalNotifications()
{
    quenvale::QVLocalNotification::cancelAllNotifications();
}

void GameApp::applicationWillEnterForeground()
{
    Director::getInstance()->startAnimation();
    quenvale::QVAdKitHelper::checkReward();
    // The time fetched during the splash says nothing about how long the app was away, so it is
    // requested again.
    quenvale::QVDateKitHelper::sharedDateKitHelper()->requestServerTime(economy::kServerTimeTimeout);
    NotificationCenter::getInstance()->postNotification(kNotificationWillEnterForeground);
    AudioEngine::getInstance()->resumeBackgroundMusic();
    DataSource::sharedDataSource()->getGameUser()->checkRateReward();
}

engine::Application* createGameApplication()
{
    return new GameApp();
}
