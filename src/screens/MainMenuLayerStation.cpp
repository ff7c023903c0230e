// The free-coins station of the main menu: collect, countdown, retry and the daily-bonus
// dot, all following the server time.
#include "screens/MainMenuLayer.h"

#include "config/GameConfig.h"
#include "data/DataSource.h"
#include "data/EconomyConstants.h"
#include "data/GameUser.h"
#include "data/QVDateKitHelper.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "platform/QVGameCenter.h"
#include "screens/ScreenLayout.h"

using namespace engine;
using L = ScreenLayout;

namespace {
// The dot and the fountain are drawn above the labels and the bar, which are added without a
// z-order, and the dot is drawn above the fountain.
constexpr int kRedDotZOrder = 20;
constexpr int kFountainZOrder = 11;
// Multiplied into the caption's own colours: 166 of 255 leaves about 65 percent of the brightness
// while the button is held.
const Color3B kPressedCaption(166, 166, 166);

GameUser* user()
{
    return DataSource::sharedDataSource()->getGameUser();
}
} // namespace

// Makes the parts of all the station's states at once, in overlapping places, and leaves it to
// showStationState() to reveal one set. That method uses the pointers unchecked, so it must not
// run before this one has made every part.
void MainMenuLayer::createFreeCoinsStation()
{
    const Color3B bright = GameConfig::getBrightLabelColor();
    connectingLabel = LabelTTF::create(L::text("Connecting"), "Arial", L::number(18, 24));
    connectingLabel->setColor(bright);
    connectingLabel->setAnchorPoint(Point(0.5f, 1));
    connectingLabel->setPosition(L::point(Point(340.5f, 725), Point(454, 870)));
    addChild(connectingLabel);

    // The countdown says what it counts down to: its caption stands on its left.
    countdownLabel = L::ledLabel("", L::number(24, 35), bright);
    // The anchor changes with the layout as well as the position. With (0, 1) the text starts at
    // 342, 6 to the right of the caption's end at 336; with (0.5, 1) it is centred on 454.
    countdownLabel->setAnchorPoint(L::point(Point(0, 1), Point(0.5f, 1)));
    countdownLabel->setPosition(L::point(Point(342, 731), Point(454, 880)));
    addChild(countdownLabel);
    countdownCaption = LabelTTF::create(L::text("FreeCoinsIn"), "Arial", L::number(16, 22));
    countdownCaption->setColor(bright);
    countdownCaption->setAnchorPoint(Point(1, 0.5f));
    countdownCaption->setPosition(L::point(Point(336, 716), Point(330, 866)));
    addChild(countdownCaption);

    progressBar = ProgressTimer::create(L::frameSprite("MainMenuLayer/progress.png"));
    progressBar->setType(ProgressTimer::Type::Bar);
    // Midpoint and change rate together make the bar grow from its left end along x only, always
    // at full height.
    progressBar->setMidpoint(Point(0, 1));
    progressBar->setBarChangeRate(Point(1, 0));
    progressBar->setAnchorPoint(Point(0, 0));
    progressBar->setPosition(L::point(Point(256, 693), Point(342, 832)));
    addChild(progressBar);

    const char* caption = L::byLanguage("MainMenuLayer/collect-zh.png", "MainMenuLayer/collect-en.png");
    auto look = [caption](bool pressed) {
        Sprite* gold = L::frameSprite("MainMenuLayer/Gold.png");
        Sprite* text = L::frameSprite(caption);
        text->setPosition(L::point(Point(107, 25), Point(160, 30)));
        if (pressed)
            text->setColor(kPressedCaption);
        gold->addChild(text);
        return gold;
    };
    collectButton = MenuItemSprite::create(look(false), look(true));
    collectButton->setTarget(this, &MainMenuLayer::collectCoinsAction);
    collectButton->setAnchorPoint(Point(0, 0));
    collectButton->setPosition(L::point(Point(251, 688), Point(335, 826)));
    rootMenu->addChild(collectButton);

    retryButton = L::pillButton(L::text("Retry"), "MainMenuLayer/button_retry.png", L::number(20, 30));
    retryButton->setTarget(this, &MainMenuLayer::retryAction);
    retryButton->setAnchorPoint(Point(0.5f, 1));
    retryButton->setPosition(L::point(Point(340.5f, 731.7f), Point(454, 878)));
    rootMenu->addChild(retryButton);
    // Nothing shows until onEnter() calls updateTimeUI(), which knows the real state.
    showStationState(false, false, false, false);
}

// The profile decides whether the coins are due, whatever the button shows. On a refusal the
// station is only brought up to date, without sound or fountain.
void MainMenuLayer::collectCoinsAction(Ref*)
{
    if (!user()->collectFreeCoins()) {
        updateTimeUI();
        return;
    }
    playEffect(SoundEffectButton, false);
    updateTimeUI();
    updateCoins();
    if (ParticleSystemQuad* fountain = ParticleSystemQuad::create("MainMenuLayer/coin_water.plist")) {
        fountain->setPosition(L::point(Point(343, 693), Point(458, 832)));
        // The fountain leaves the child list by itself when it has finished, so no pointer to it
        // is kept.
        fountain->setAutoRemoveOnFinish(true);
        addChild(fountain, kFountainZOrder);
    }
    // The sound follows the tap by 0.8 seconds. The wait is an action of this layer, so it ends
    // with the layer's other actions when the layer is cleaned up.
    runAction(Sequence::create(DelayTime::create(0.8f), CallFunc::create([this] { playCoinsFallSound(); })));
}

void MainMenuLayer::retryAction(Ref*)
{
    // The request goes out before the refresh, so that the refresh can already find it loading and
    // show the connecting text. The outcome arrives later through didLoadServerTime() or
    // loadServerTimeFailed().
    quenvale::QVDateKitHelper::sharedDateKitHelper()->requestServerTime(economy::kServerTimeTimeout);
    updateTimeUI();
}

// Sets every part on each call, so nothing is left over from the state before. Callers pass true
// for one state at most.
void MainMenuLayer::showStationState(bool collect, bool countdown, bool connecting, bool retry)
{
    collectButton->setVisible(collect);
    progressBar->setVisible(countdown);
    countdownLabel->setVisible(countdown);
    countdownCaption->setVisible(countdown);
    connectingLabel->setVisible(connecting);
    retryButton->setVisible(retry);
    // A hidden button must not take taps either.
    collectButton->setEnabled(collect);
    retryButton->setEnabled(retry);
}

// The single place that chooses the station's state, and it may be called at any time. A request
// under way shows the connecting text, even if an earlier time had been loaded; no request and no
// time shows the retry button. Only with a loaded time does the profile choose between the collect
// button and the countdown.
void MainMenuLayer::updateTimeUI()
{
    GameUser* profile = user();
    const bool loading = quenvale::QVDateKitHelper::sharedDateKitHelper()->isLoadingTime();
    const bool loaded = !loading && profile->getDidLoadServerTime();
    if (loading || !loaded) {
        showStationState(false, false, loading, !loading);
        stopCountdown();
        // Without the server time nobody can tell whether the daily bonus is due, so the dot goes
        // as well.
        removeRedDotDailyReward();
        return;
    }
    if (profile->canCollectFreeCoins()) {
        showStationState(true, false, false, false);
        stopCountdown();
    } else {
        showStationState(false, true, false, false);
        startCountdown();
    }
    if (profile->canCollectDailyBonus())
        addRedDotDailyReward();
    else
        removeRedDotDailyReward();
}

double MainMenuLayer::freeCoinsRemaining() const
{
    return user()->secondsUntilFreeCoins();
}

void MainMenuLayer::startCountdown()
{
    // Refreshes come often while the countdown runs; the flag keeps them from scheduling a second
    // tick.
    if (!countdownScheduled) {
        schedule(&MainMenuLayer::updateCD, 1.0f);
        countdownScheduled = true;
    }
    // At exactly zero the coins are not yet collectable: show a full bar and let the next
    // tick settle it, rather than stepping again inside this refresh.
    if (freeCoinsRemaining() > 0) {
        // Fills the label and the bar at once, instead of leaving old values up until the first
        // tick a second later.
        updateCD(0);
    } else {
        countdownLabel->setString(L::clockText(0));
        progressBar->setPercentage(100);
    }
}

void MainMenuLayer::stopCountdown()
{
    if (countdownScheduled)
        unschedule(&MainMenuLayer::updateCD);
    countdownScheduled = false;
}

// The time passed in is ignored: each step asks the profile for what remains, so late or missed
// ticks, as after a stay in the background, do not add up to an error.
void MainMenuLayer::updateCD(float)
{
    const double remaining = freeCoinsRemaining();
    if (remaining > 0) {
        countdownLabel->setString(L::clockText(remaining));
        // The bar shows the time already waited: with four hours to wait and one hour left, 1 -
        // 3600 / 14400 is 0.75, so it stands at 75 percent.
        progressBar->setPercentage(float((1 - remaining / economy::kFreeCoinsInterval) * 100));
        return;
    }
    // The tick is stopped before the refresh, which then shows the collect button or, if the coins
    // are still not due, starts the countdown afresh.
    stopCountdown();
    updateTimeUI();
}

// The pointer records whether the dot is there, so each refresh may call this without stacking up
// dots.
void MainMenuLayer::addRedDotDailyReward()
{
    if (redDotSprite)
        return;
    redDotSprite = L::frameSprite("MainMenuLayer/reddot.png");
    redDotSprite->setAnchorPoint(Point(0.5f, 0.5f));
    redDotSprite->setPosition(L::point(Point(293, 192), Point(391, 231)));
    addChild(redDotSprite, kRedDotZOrder);
}

void MainMenuLayer::removeRedDotDailyReward()
{
    if (!redDotSprite)
        return;
    redDotSprite->removeFromParentAndCleanup(true);
    // Cleared so that the next call of addRedDotDailyReward() makes a new dot and does not take
    // the removed one for present.
    redDotSprite = nullptr;
}
