// Test support for the play screen: a temporary resource and save folder, stand-in art
// (every frame and picture the screen names, as plain rectangles), a recording audio
// backend, a fresh profile, a fresh director at 480 x 800 and a seeded random generator.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ZEVav/QVLanguageHelper.h"
#include "ZEVav/QVLocalizedString.h"
#include "ZEVav/StringTableFixture.h"
#include "data/DataSource.h"
#include "data/GameUser.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/recording/RecordingBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/events/TouchDispatcher.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "ui/AnimatedLabel.h"
#include "screens/BetMenuItem.h"
#include "screens/GameLayer.h"
#include "ui/GameSound.h"
#include "game/Slots.h"
#include "game/QVRandomHelper.h"
#include "game/RandomUtil.h"
#include "support/FreshSingletons.h"

namespace playtest {

struct StandInFrame {
    std::string name;
    int width, height;
};

// Sizes close to the real art, so that buttons can be hit where the player would tap.
inline std::vector<StandInFrame> standInFrames()
{
    std::vector<StandInFrame> frames = {
        {"GameLayer/RandomNumberBg.png", 100, 60}, {"GameLayer/SymbolBorder.png", 59, 59},
        {"GameLayer/arrow.png", 40, 60},           {"GameLayer/button_shop_1.png", 80, 60},
        {"GameLayer/button_shop_2.png", 80, 60},   {"GameLayer/button_menu_1.png", 80, 60},
        {"GameLayer/button_menu_2.png", 80, 60},   {"GameLayer/button_left_1.png", 100, 70},
        {"GameLayer/button_left_2.png", 100, 70},  {"GameLayer/button_right_1.png", 100, 70},
        {"GameLayer/button_right_2.png", 100, 70}, {"GameLayer/button_samll_1-en.png", 60, 70},
        {"GameLayer/button_samll_2-en.png", 60, 70}, {"GameLayer/button_big_1-en.png", 60, 70},
        {"GameLayer/button_big_2-en.png", 60, 70}, {"GameLayer/button_play_1-en.png", 100, 80},
        {"GameLayer/button_play_2-en.png", 100, 80}, {"GameLayer/videobutton_1.png", 80, 80},
        {"GameLayer/videobutton_2.png", 80, 80},   {"GameLayer/video_en_1.png", 60, 20},
        {"GameLayer/video_en_2.png", 60, 20},      {"GameLayer/videocircle.png", 24, 24},
        {"Help/wintitle.png", 420, 80},           {"Help/button_skip.png", 104, 38},
    };
    for (int slot = 1; slot <= 8; ++slot) {
        for (int state = 1; state <= 2; ++state)
            frames.push_back({"GameLayer/bet_" + std::to_string(slot) + "_" + std::to_string(state) + ".png", 56, 90});
    }
    return frames;
}

inline engine::Image* solidImage(int width, int height)
{
    std::vector<uint8_t> pixels(size_t(width) * height * 4, 255);
    engine::Image* image = engine::Image::create();
    image->initWithRawData(std::move(pixels), width, height, true);
    return image;
}

inline void installStandInArt()
{
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    engine::Texture2D* sheet = textures->addImage(solidImage(512, 128), "playtest-sheet");
    for (const StandInFrame& frame : standInFrames()) {
        engine::SpriteFrame* sprite =
            engine::SpriteFrame::createWithTexture(sheet, engine::Rect(0, 0, float(frame.width), float(frame.height)));
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(sprite, frame.name);
    }
    const char* pictures[] = {"GameLayer/MegaWin.pvr.ccz", "GameLayer/BigWin.pvr.ccz", "GameLayer/MegaWin_z.pvr.ccz",
                              "GameLayer/BigWin_z.pvr.ccz", "GameLayer/EffectShine.pvr.ccz"};
    for (const char* picture : pictures)
        textures->addImage(solidImage(300, 150), picture);
    // The panels of the alerts the screen opens: store, discount, rate prompt, video reward.
    const char* panels[] = {"Common/AlertBg_2.pvr.ccz", "Common/AlertBg_3.pvr.ccz", "Common/AlertBg_4.pvr.ccz",
                            "Common/AlertBg_6.pvr.ccz"};
    for (const char* panel : panels)
        textures->addImage(solidImage(440, 400), panel);
}

class PlayScreenTest : public testsupport::FreshSingletonsTest {
protected:
    void SetUp() override
    {
        FreshSingletonsTest::SetUp();
        std::filesystem::create_directories(folder.path() + "/writable");
        auto backend = std::make_unique<engine::RecordingBackend>();
        audio = backend.get();
        engine::AudioEngine::getInstance()->setBackend(std::move(backend));
        quenvale::QVLanguageHelper::setCurrentLanguage(quenvale::kQVLanguageEnglish);
        director().setFrameSize(engine::Size(480, 800));
        installStandInArt();
        // Both helpers seed from the clock on first use; after that the seed is ours.
        RandomUtil::lazyInitialize();
        quenvale::QVRandomHelper::initialize();
        srand48(1);
    }
    void TearDown() override { FreshSingletonsTest::TearDown(); }

    static engine::Director& director() { return *engine::Director::getInstance(); }
    static GameUser* user() { return DataSource::sharedDataSource()->getGameUser(); }

    /// The profile as a restart would read it from the save file.
    static int savedCoins()
    {
        DataSource::purgeDataSource();
        return user()->getCoinsCount();
    }

    /// A screen that is not on the stage: its timers and actions wait, so only the rules run.
    GameLayer* offStageScreen(bool help = false)
    {
        screen.reset(GameLayer::create(help));
        return screen.get();
    }

    /// A screen running as the director's scene.
    GameLayer* runningScreen(bool help = false)
    {
        engine::Scene* scene = GameLayer::scene(help);
        if (director().getRunningScene())
            director().replaceScene(scene);
        else
            director().runWithScene(scene);
        screen.reset(static_cast<GameLayer*>(scene->getChildren().front().get()));
        step(1);
        return screen.get();
    }

    static void step(int frames)
    {
        for (int i = 0; i < frames; ++i)
            director().step(1 / 60.f);
    }
    static void stepSeconds(float seconds) { step(int(std::lround(seconds * 60))); }

    /// Steps frames until the light (or roll) has stopped; false when it never did.
    bool runUntilSettled(int maxFrames = 60 * 90)
    {
        for (int i = 0; i < maxFrames; ++i) {
            if (screen->getRound().getGameState() != GameStateRunning)
                return true;
            step(1);
        }
        return false;
    }

    void bet(int slot, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            screen->betMenuItemAction(screen->getBetMenuItem(slot));
    }

    /// Plays until a round's stop square satisfies wanted (each try a fresh round, its
    /// result collected); false when no seed up to the limit gave one.
    template <typename Wanted>
    bool playUntil(Wanted wanted, int tries = 400)
    {
        for (int i = 0; i < tries; ++i) {
            screen->playMenuItemAction(nullptr);
            if (wanted(*screen))
                return true;
            screen->finishOneBet();
            if (screen->getRound().getGameState() == GameStateWinPending)
                screen->playMenuItemAction(nullptr);
        }
        return false;
    }

    /// Plays one round whose main draw satisfies wanted: seeds are tried on the slot engine
    /// first, so no other round is played. False when no seed up to the limit gave one.
    template <typename Wanted>
    bool playWhenSpinGives(Wanted wanted, int seeds = 2000)
    {
        for (int seed = 1; seed <= seeds; ++seed) {
            srand48(seed);
            if (!wanted(Slots::sharedSlots()->spin()))
                continue;
            srand48(seed);
            screen->playMenuItemAction(nullptr);
            return true;
        }
        return false;
    }

    static engine::Point centreOf(const engine::Node* node)
    {
        engine::Rect box = node->boundingBox();
        engine::Point local(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
        return node->getParent() ? node->getParent()->convertToWorldSpace(local) : local;
    }
    static void tap(const engine::Node* node) { director().getTouchDispatcher()->tap(centreOf(node)); }

    size_t effects(const char* file) const { return audio->count(engine::RecordingBackend::Kind::PlayEffect, file); }

    StringTableFolder folder;
    engine::LogCapture logs;
    engine::RecordingBackend* audio = nullptr;
    engine::RefPtr<GameLayer> screen;
};

} // namespace playtest
