/*
 * Covers the start of the game with one still picture. While it stands, the menu's pictures are
 * decoded in the background and, after a short delay, the save and the services are loaded in one
 * go. A check then repeats frame by frame until the decoding is done or the time is up, and the
 * menu fades in.
 */
#include "app/SplashLayer.h"

#include "data/DataSource.h"
#include "data/EconomyConstants.h"
#include "data/QVDateKitHelper.h"
#include "engine/base/String.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "platform/QVGameCenter.h"
#include "platform/QVGameCommon.h"
#include "platform/QVThirdPartyLib.h"
#include "platform/QVUmengHelper.h"
#include "screens/MainMenuLayer.h"
#include "screens/ScreenLayout.h"
#include "store/IAPHelper.h"

using namespace engine;

namespace {
// About six frames at 60 a second, so the splash can be drawn before the loading holds up a frame.
constexpr float kEnterDelay = 0.1f;
constexpr float kFadeSeconds = 0.5f;
constexpr float kMostPictureWaitSeconds = 0.2f;
}

Scene* SplashLayer::scene()
{
    Scene* scene = Scene::create();
    if (SplashLayer* layer = create())
        scene->addChild(layer);
    return scene;
}

SplashLayer* SplashLayer::create()
{
    auto* layer = new SplashLayer();
    return engine::autoreleasedIfInitialized(layer, layer->init());
}

String* SplashLayer::getSplashTextureFile()
{
    return String::create(ScreenLayout::languagePicture("Splash.jpg"));
}

bool SplashLayer::init()
{
    if (!Layer::init())
        return false;
    // Copied, because the autoreleased String is only borrowed and the name is needed again as the
    // cache key below.
    const std::string file = getSplashTextureFile()->getString();
    // A missing picture is no failure: the layer stays and the start goes on without it.
    if (Sprite* splash = Sprite::create(file)) {
        splash->setAnchorPoint(Point(0, 0));
        splash->setPosition(Point(0, 0));
        addChild(splash);
    }
    // The sprite keeps its texture; the cache need not keep a picture shown only once.
    TextureCache::getInstance()->removeTextureForKey(file);
    // Started this early so that decoding runs during the delay and the start of the services.
    MainMenuLayer::decodePicturesInBackground();
    return true;
}

void SplashLayer::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    scheduleOnce(&SplashLayer::loadAndEnterGame, kEnterDelay);
}

void SplashLayer::loadAndEnterGame(float)
{
    using namespace quenvale;
    // Called for its effect: the first use reads the save file, here before any service starts.
    DataSource::sharedDataSource();
    QVUmengHelper::updateOnlineConfig();
    QVDateKitHelper::sharedDateKitHelper()->requestServerTime(economy::kServerTimeTimeout);
    QVThirdPartyLib::initBannerAd();
    QVThirdPartyLib::initInstersitialAd();
    QVThirdPartyLib::initChartboostAd();
    QVThirdPartyLib::initVideoAd();
    QVThirdPartyLib::initIAP();
    QVThirdPartyLib::initQVAdKit();
    QVThirdPartyLib::initQVShareKit();
    QVGameCommon::checkUpdate();
    IAPHelper::sharedIAPHelper()->requestAllLocalizedPrice();
    QVGameCenter::authenticateLocalUser();
    // Zero, because no time has been spent waiting yet.
    enterGameWhenPicturesAreReady(0);
}

void SplashLayer::enterGameWhenPicturesAreReady(float dt)
{
    // The splash stands still: showing it a few frames longer costs nothing, while making
    // the menu before its pictures are decoded would wait for them within one frame.
    waitedForPictures += dt;
    // With frames of 1/60 s the limit of 0.2 s is reached after about 12 of them; one slow frame
    // of 0.3 s ends the wait at once. The menu is then made even if decoding is still going on.
    if (!TextureCache::getInstance()->isBackgroundDecodingDone() && waitedForPictures < kMostPictureWaitSeconds) {
        scheduleOnce(&SplashLayer::enterGameWhenPicturesAreReady, 0);
        return;
    }
    Director::getInstance()->replaceScene(TransitionFade::create(kFadeSeconds, MainMenuLayer::scene()));
}
