// Test support for the menu screens and alerts: the economy fixture (temporary folders, a
// pinned clock, a recording Java side, the store catalogue) plus a recording audio
// backend, a fresh director at 480 x 800, stand-in pictures for the panels and frames the
// tests tap, time servers that can never answer, and helpers to step frames and to put
// the server time into any state.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <string>
#include <vector>

#include "ZEVav/QVLanguageHelper.h"
#include "data/AppInfo.h"
#include "data/DataSource.h"
#include "data/GameUser.h"
#include "data/QVDateKitHelper.h"
#include "economy/EconomyFixture.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/recording/RecordingBackend.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/events/TouchDispatcher.h"
#include "engine/jni/inprocess/InProcessJava.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "platform/QVAdController.h"
#include "platform/QVJniMethods.h"
#include "platform/QVThirdPartyLib.h"
#include "promo/QVAdKitHelper.h"

namespace screentest {

struct StandIn {
    const char* name;
    int width, height;
};

// Sizes close to the real art, so that a tap lands where the player's would.
constexpr StandIn kFrames[] = {
    {"MainMenuLayer/button_shop_1.png", 66, 66},   {"MainMenuLayer/button_shop_2.png", 66, 66},
    {"MainMenuLayer/Gold.png", 214, 50},           {"MainMenuLayer/progress.png", 208, 12},
    {"MainMenuLayer/button_play_1-en.png", 132, 80}, {"MainMenuLayer/button_play_2-en.png", 132, 80},
    {"DailyBonusAlert/btn_Collect.png", 200, 60},  {"DailyBonusAlert/btn_Collect_on.png", 200, 60},
    {"DailyBonusAlert/btn_Retry.png", 200, 60},    {"DailyBonusAlert/btn_Retry_on.png", 200, 60},
    {"DailyBonusAlert/btn_Loading.png", 200, 60},  {"DailyBonusAlert/bg_day.png", 140, 130},
    {"StoreAlert/button_coins_1.png", 140, 174},   {"StoreAlert/button_coins_2.png", 140, 174},
    {"StoreAlert/button_coins_3.png", 140, 174},   {"StoreAlert/tab_freeCoins_1.png", 196, 52},
    {"StoreAlert/tab_freeCoins_2.png", 196, 52},   {"StoreAlert/button_freeCoins_1.png", 160, 170},
    {"VideoAlert/button_2.png", 220, 60},          {"VideoAlert/button_1.png", 220, 60},
    {"SettingsAlert/switchButtonBg-en.png", 112, 42}, {"FeatureAlert/FeatureAlertInstall.png", 220, 58},
    {"FeatureAlert/FeatureAlertClose.png", 50, 50}, {"FeatureAlert/FeatureAlertCloseOn.png", 50, 50},
};

constexpr StandIn kPictures[] = {
    {"Common/AlertBg_1.pvr.ccz", 440, 490}, {"Common/AlertBg_2.pvr.ccz", 480, 680},
    {"Common/AlertBg_3.pvr.ccz", 440, 340}, {"Common/AlertBg_4.pvr.ccz", 440, 400},
    {"Common/AlertBg_5.pvr.ccz", 480, 700}, {"Common/AlertBg_6.pvr.ccz", 450, 345},
    {"Common/day7_bg.pvr.ccz", 440, 130},   {"DailyBonusAlert/DailyBonusAlert.pvr.ccz", 64, 64},
    {"StoreAlert/StoreAlert.pvr.ccz", 64, 64},
};

inline engine::Image* solidImage(int width, int height)
{
    std::vector<uint8_t> pixels(size_t(width) * height * 4, 255);
    engine::Image* image = engine::Image::create();
    image->initWithRawData(std::move(pixels), width, height, true);
    return image;
}

class ScreenTest : public economytest::EconomyFixture {
protected:
    void SetUp() override
    {
        EconomyFixture::SetUp();
        writeResourcePlist("GameCfg/IAPProductCfg_Android.plist", standardCatalogue());
        writeStrings({{"Notice", "Notice"}, {"NoFreeCoinAdNow", "No offer now"}, {"OK", "OK"}});
        recordJava({quenvale::QVJniMethod::OpenRateUrl, quenvale::QVJniMethod::GameExit,
                    quenvale::QVJniMethod::CancelAllLocalNotifications, quenvale::QVJniMethod::ShowVideoAd,
                    quenvale::QVJniMethod::OpenUrl, quenvale::QVJniMethod::OpenAppStore,
                    quenvale::QVJniMethod::ShowInterstitialAd, quenvale::QVJniMethod::UmengEventAttributes});
        auto backend = std::make_unique<engine::RecordingBackend>();
        audio = backend.get();
        engine::AudioEngine::getInstance()->setBackend(std::move(backend));
        quenvale::QVLanguageHelper::setCurrentLanguage(quenvale::kQVLanguageEnglish);
        director().setFrameSize(engine::Size(480, 800));
        installStandInArt();
        // Nothing listens there: a request stays loading for a frame or two, then fails.
        quenvale::QVDateKitHelper::sharedDateKitHelper()->setServerUrls("http://127.0.0.1:9", "http://127.0.0.1:9");
        quenvale::QVAdController::resetForTesting();
    }

    void TearDown() override
    {
        waitForServerTimeAnswer();
        // Pictures a screen asked for in the background are read from the resource root,
        // which the economy fixture sets back next.
        engine::TextureCache::getInstance()->waitForBackgroundDecoding();
        EconomyFixture::TearDown();
    }

    /// Every call of these Java methods is counted (answering false, 0 or "").
    void recordJava(std::initializer_list<quenvale::QVJniMethod> ids)
    {
        for (quenvale::QVJniMethod id : ids) {
            const engine::JavaMethod& method = quenvale::qvJniMethod(id);
            engine::InProcessJava::getInstance()->registerMethod(method.classPath, method.name, method.signature,
                [this, id](const std::vector<engine::JavaValue>& arguments) {
                    javaCalls.push_back({id, arguments});
                    return engine::JavaValue();
                });
        }
    }
    /// The Java method answers with text.
    static void answerText(quenvale::QVJniMethod id, const std::string& text)
    {
        const engine::JavaMethod& method = quenvale::qvJniMethod(id);
        engine::InProcessJava::getInstance()->registerMethod(method.classPath, method.name, method.signature,
            [text](const std::vector<engine::JavaValue>&) { return engine::JavaValue(text); });
    }
    size_t javaCount(quenvale::QVJniMethod id) const
    {
        size_t n = 0;
        for (const auto& call : javaCalls)
            n += call.first == id;
        return n;
    }

    static void installStandInArt()
    {
        engine::TextureCache* textures = engine::TextureCache::getInstance();
        engine::Texture2D* sheet = textures->addImage(solidImage(256, 256), "screentest-sheet");
        for (const StandIn& frame : kFrames) {
            engine::SpriteFrame* sprite = engine::SpriteFrame::createWithTexture(
                sheet, engine::Rect(0, 0, float(frame.width), float(frame.height)));
            engine::SpriteFrameCache::getInstance()->addSpriteFrame(sprite, frame.name);
        }
        for (const StandIn& picture : kPictures)
            textures->addImage(solidImage(picture.width, picture.height), picture.name);
    }

    static engine::Director& director() { return *engine::Director::getInstance(); }
    static GameUser* user() { return DataSource::sharedDataSource()->getGameUser(); }
    static AppInfo* appInfo() { return DataSource::sharedDataSource()->getAppInfo(); }

    /// The server time as if an answer equal to the pinned clock had just arrived.
    static void serverTimeLoaded()
    {
        user()->setDidLoadServerTime(true);
        user()->setServerTime(engine::now());
        user()->setLocalTimeOffset(0);
    }

    /// A time request sent by a test gets its (failed) answer, in real time, before the
    /// test goes on: the helper is shared by all tests.
    void waitForServerTimeAnswer()
    {
        auto* helper = quenvale::QVDateKitHelper::sharedDateKitHelper();
        for (auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
             helper->isLoadingTime() && std::chrono::steady_clock::now() < limit;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            director().step(1 / 60.f);
        }
    }

    /// Runs scene, steps past its entry, and returns its first child.
    template <typename T>
    T* run(engine::Scene* scene)
    {
        director().runWithScene(scene);
        step(2);
        return dynamic_cast<T*>(scene->getChildren().front().get());
    }

    /// Advances the pinned clock with the frames.
    void step(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            clock.advance(1 / 60.0);
            director().step(1 / 60.f);
        }
    }
    void stepSeconds(double seconds) { step(int(std::lround(seconds * 60))); }

    static engine::Point centreOf(const engine::Node* node)
    {
        engine::Rect box = node->boundingBox();
        engine::Point local(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
        return node->getParent() ? node->getParent()->convertToWorldSpace(local) : local;
    }
    static void tap(const engine::Node* node) { director().getTouchDispatcher()->tap(centreOf(node)); }

    size_t effects(const char* file) const { return audio->count(engine::RecordingBackend::Kind::PlayEffect, file); }

    engine::LogCapture logs;
    engine::RecordingBackend* audio = nullptr;
    std::vector<std::pair<quenvale::QVJniMethod, std::vector<engine::JavaValue>>> javaCalls;
};

} // namespace screentest
