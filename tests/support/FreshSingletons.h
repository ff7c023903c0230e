// FreshSingletons: every singleton of the game and of the engine back to the state of a
// new process, before and after each test of a fixture built on it, so that no test sees
// what an earlier one left (bets in the shared weights, music still playing, cached art,
// a loaded profile). Suites derive their fixtures from FreshSingletonsTest rather than
// resetting their own part of the state.
#pragma once

#include <gtest/gtest.h>

#include "ZEVav/QVLocalizedString.h"
#include "ZEVav/QVResolutionHelper.h"
#include "config/GameConfig.h"
#include "config/IAPConfig.h"
#include "data/DataSource.h"
#include "data/QVDateKitHelper.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/events/Scheduler.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "game/Slots.h"
#include "promo/QVAdKitHelper.h"
#include "store/IAPHelper.h"
#include "ui/GameSound.h"
#include "ui/ParticleUtil.h"
#include "ui/StringUtil.h"

namespace testsupport {

/// The game's singletons first (some listen to the engine's), then the engine's.
inline void resetSingletons()
{
    DataSource::purgeDataSource();
    quenvale::QVDateKitHelper::purgeSharedDateKitHelper();
    Slots::purgeSharedSlots();
    GameSound::purgeSharedGameSound();
    GameConfig::purgeSharedGameConfig();
    IAPConfig::purgeSharedIAPConfig();
    IAPHelper::purgeSharedIAPHelper();
    quenvale::QVAdKitHelper::purgeSharedAdKitHelper();
    quenvale::QVLocalizedString::releaseCache();
    quenvale::QVResolutionHelper::purgeSharedResolutionHelper();
    StringUtil::purgeSharedStrUtil();
    ParticleUtil::purgeShared();

    engine::Director::getInstance()->reset();
    engine::Scheduler::getInstance()->unscheduleAll();
    engine::AnimationCache::getInstance()->removeAllAnimations();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::AudioEngine::getInstance()->setBackend(nullptr);
    engine::AutoreleasePool::getInstance()->drain();
}

class FreshSingletonsTest : public ::testing::Test {
protected:
    void SetUp() override { resetSingletons(); }
    void TearDown() override { resetSingletons(); }
};

} // namespace testsupport
