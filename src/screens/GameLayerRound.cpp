// GameLayer: the controls of a round: each forwards to the round's rules and then shows
// what they decided (bet counters, credit and win displays, the store when coins run out,
// the light run, the gamble's roll, the rate prompt).
#include <cstdio>

#include "data/AppInfo.h"
#include "data/DataSource.h"
#include "data/GameUser.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Assert.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/scene/LabelTTF.h"
#include "formats/QVDate.h"
#include "game/RandomUtil.h"
#include "screens/BetMenuItem.h"
#include "screens/GameLayer.h"
#include "screens/HelpLayer.h"
#include "screens/PlayScreenAlerts.h"
#include "screens/ScreenLayout.h"
#include "ui/AlertBase.h"
#include "ui/AnimatedLabel.h"
#include "ui/GameSound.h"

using namespace engine;
using quenvale::QVDate;

namespace {

// Seconds that must pass between two bet sounds; used both for taps and in playBetSound().
constexpr double kBetSoundGap = 0.1;
// The gamble's result in words, beside the roll's display: gold for a win, a pale red for a loss.
const Color3B kGambleWonColour(255, 214, 64);
const Color3B kGambleLostColour(255, 140, 140);
constexpr int kGambleResultZOrder = 10; // under the tutorial's overlay (11)

// Indexed by slot - 1.
constexpr SoundEffect kBetSounds[kBetSlotCount] = {
    SoundEffectBar, SoundEffectSeven, SoundEffectStar, SoundEffectMelon,
    SoundEffectRing, SoundEffectPear, SoundEffectOrange, SoundEffectApple,
};

GameUser* profile()
{
    return DataSource::sharedDataSource()->getGameUser();
}

} // namespace

void GameLayer::playClick()
{
    GameSound::sharedGameSound()->playEffect(SoundEffectButton);
}

// Handles a tap or a held button's repeat. The sound comes before the check for a running round,
// so a tap during a run is heard but places no bet.
void GameLayer::betMenuItemAction(Ref* sender)
{
    auto* item = dynamic_cast<MenuItem*>(sender);
    int slot = item ? item->getTag() : 0;
    ENGINE_ASSERT(slot >= 1 && slot <= kBetSlotCount);
    // Tested again besides the assert, so that a wrong tag can't index the sound table: slot 0
    // would read element -1.
    if (slot < 1 || slot > kBetSlotCount)
        return;
    double now = engine::now();
    // A tap that comes too soon doesn't move the stored time. Taps at 0, 0.05 and 0.12 s sound at
    // 0 and 0.12.
    if (!lastBetTapDate || now - lastBetTapDate->getSecondsSince1970() > kBetSoundGap) {
        lastBetTapDate.reset(QVDate::createWithSecondsSince1970(now));
        playBetSound(kBetSounds[slot - 1]);
    }
    if (round.getGameState() == GameStateRunning)
        return;
    // Only the first bet of the tutorial moves it on; a held button repeats its bet.
    if (round.getIsHelpMode() && helpStep == 1)
        nextHelpStep(nullptr);
    // Senders that are not a BetMenuItem give null here and count as ordinary taps.
    auto* betItem = dynamic_cast<BetMenuItem*>(sender);
    Round::BetOutcome outcome = round.bet(slot, betItem && betItem->getIsAutoBetFired());
    // The collected win and the cleared board are shown before the check for coins, since both can
    // have happened even when the new bet is refused.
    if (outcome.collectedWin)
        collectWin();
    if (outcome.clearedBoard)
        showAllBetCounts();
    // A held button can run into this again and again, so the store is opened only if it isn't
    // showing yet.
    if (outcome.outOfCoins) {
        if (!isStoreShowing)
            openStoreAlert();
        return;
    }
    showBetCount(slot);
    // Bets are shown as already spent: 100 coins with 3 bet reads 97. This relies on the profile's
    // count still including them.
    coinsLabel->setTargetCount(profile()->getCoinsCount() - round.getTotalBet(), true);
}

// Keeps one bet sound at a time. A time of 0 means none has played, so there is no earlier one to
// stop; after that, a request within the gap is dropped and logged.
void GameLayer::playBetSound(SoundEffect effect)
{
    double now = QVDate::now()->getSecondsSince1970();
    GameSound* sound = GameSound::sharedGameSound();
    if (lastBetSoundTime == 0) {
        lastBetSoundTime = now;
        betSoundId = sound->playEffect(effect);
    } else if (now - lastBetSoundTime > kBetSoundGap) {
        sound->stopEffect(betSoundId);
        betSoundId = sound->playEffect(effect);
        lastBetSoundTime = now;
    } else {
        log("One play request has been refused");
    }
}

void GameLayer::collectWin()
{
    hideGambleResult();
    // Comes before the credit is read below, so that the label shows the count after the round has
    // dealt with the win.
    round.collectWin();
    winLabel->setTargetCount(0, false);
    coinsLabel->setTargetCount(profile()->getCoinsCount(), false);
    GameSound::sharedGameSound()->playEffect(SoundEffectCollect);
}

void GameLayer::showAllBetCounts()
{
    for (int slot = 1; slot <= kBetSlotCount; ++slot)
        showBetCount(slot);
}

// Takes a slot from 1 to 8. The count is padded to two digits, so 7 reads 07.
void GameLayer::showBetCount(int slot)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", round.getBetCount(slot));
    if (LabelTTF* label = betCountLabels[slot - 1].get())
        label->setString(text);
}

// Only a started round goes on to the light run. With a win waiting to be collected, the press
// just collects it, and a further press is needed to play.
void GameLayer::playMenuItemAction(Ref*)
{
    playClick();
    if (round.getGameState() == GameStateRunning)
        return;
    switch (round.play()) {
    case Round::PlayOutcome::Collected:
        collectWin();
        return;
    case Round::PlayOutcome::OutOfCoins:
        if (!isStoreShowing)
            openStoreAlert();
        return;
    case Round::PlayOutcome::Started:
        break;
    default:
        return;
    }
    hideGambleResult();
    coinsLabel->setTargetCount(round.creditWhileRunning(), true);
    if (round.getIsHelpMode() && helpLayer)
        helpLayer->setVisible(false);
    // The round already holds its result after play(); the light run merely leads to it.
    startLightRun();
    for (auto& lucky : luckySprites)
        lucky->setVisible(false);
}

// Every light run ends here. finishRun() settles the round and tells whether there is something to
// show; the tutorial moves on after a second in either case.
void GameLayer::finishOneBet()
{
    if (round.getIsHelpMode())
        runAction(Sequence::create(DelayTime::create(1), CallFunc::create([this] { nextHelpStep(nullptr); })));
    // Taps during the run still make a sound, so one may be ringing when the result is shown.
    GameSound::sharedGameSound()->stopEffect(betSoundId);
    if (!round.finishRun())
        return;
    showWhichSymbol();
    winLabel->setTargetCount(round.getWinCoins(), true);
    presentWinSize();
}

// A refused doubling changes nothing on the displays and does not move the tutorial on.
void GameLayer::leftMenuItemAction(Ref*)
{
    playClick();
    if (!round.doubleStake())
        return;
    showStake();
    if (round.getIsHelpMode() && helpStep == 4)
        nextHelpStep(nullptr);
}

void GameLayer::rightMenuItemAction(Ref*)
{
    playClick();
    if (round.halveStake())
        showStake();
}

// Stake and credit are refreshed together, as doubling or halving the one affects the other.
void GameLayer::showStake()
{
    winLabel->setTargetCount(round.getStakeCoins(), false);
    coinsLabel->setTargetCount(round.creditWhileStaking(), false);
}

void GameLayer::betBigMenuItemAction(Ref*)
{
    playClick();
    randomBet(1);
}

void GameLayer::betSmallMenuItemAction(Ref*)
{
    playClick();
    randomBet(2);
}

// The choice is 1 for big and 2 for small. It needs a pending win and a stake above zero. The
// round decides the outcome in gamble(); the roll scheduled afterwards is only for show.
void GameLayer::randomBet(int bigSmallChoice)
{
    if (round.getGameState() != GameStateWinPending || round.getStakeCoins() == 0)
        return;
    // The tutorial's first gamble is won and its second lost.
    bool big = bigSmallChoice == 1;
    // The script follows the player's choice, so either button fits: at step 5 big gets 14 and
    // small gets 1, at step 7 the other way round. It has to be set before gamble() is called.
    if (round.getIsHelpMode() && helpStep == 5)
        round.scriptNextRoll(big ? 14 : 1);
    else if (round.getIsHelpMode() && helpStep == 7)
        round.scriptNextRoll(big ? 1 : 14);
    if (!round.gamble(bigSmallChoice))
        return;
    hideGambleResult();
    rollTimeLeft = Round::kRollSeconds;
    schedule(&GameLayer::updateRandomBet);
    loopSoundId = GameSound::sharedGameSound()->playEffect(SoundEffectRandomSpin);
    if (round.getIsHelpMode() && helpLayer)
        helpLayer->setVisible(false);
}

// The flickering numbers have no bearing on the result; endRoll() replaces the last of them with
// the round's own number.
void GameLayer::updateRandomBet(float dt)
{
    rollTimeLeft -= dt;
    char text[8];
    std::snprintf(text, sizeof text, "%02d", RandomUtil::randomRangeInt(1, 14));
    randomNumberLabel->setString(text);
    if (rollTimeLeft < 0)
        endRoll();
}

// Puts up the real number, then the amount, the words and the sound. Tutorial steps 5 and 7 show
// set figures: with 10 coins won, step 5 shows 40 and step 7 shows 0.
void GameLayer::endRoll()
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", round.getRollNumber());
    randomNumberLabel->setString(text);
    bool help = round.getIsHelpMode();
    int shown = round.getWinCoins();
    if (help && helpStep == 5)
        shown = 4 * round.getWinCoins();
    else if (help && helpStep == 7)
        shown = 0;
    winLabel->setTargetCount(shown, false);
    // Follows the amount on display, not the round's coins, so the words can't contradict the win
    // label in the tutorial.
    showGambleResult(shown != 0);
    round.finishGamble();
    GameSound* sound = GameSound::sharedGameSound();
    // Read again after finishGamble(). Step 7 of the tutorial is handled separately because it
    // must sound like a loss even when the round still holds coins.
    if (round.getWinCoins() != 0) {
        if (!help || helpStep == 5)
            sound->playEffect(SoundEffectWin);
        else if (helpStep == 7)
            sound->playEffect(SoundEffectFail);
    } else {
        sound->playEffect(SoundEffectFail);
    }
    // Without this the next frame would end the roll again, as the time left stays below zero.
    unschedule(&GameLayer::updateRandomBet);
    if (help)
        runAction(Sequence::create(DelayTime::create(1), CallFunc::create([this] { nextHelpStep(nullptr); })));
}

// The label is made at the first result, then kept and hidden between gambles. Its place is worked
// out once from the roll's display, which must be laid out by then.
void GameLayer::showGambleResult(bool won)
{
    // Words as well as the light and the sound: the result reads without colour or hearing.
    if (!gambleResultLabel) {
        gambleResultLabel.reset(LabelTTF::create("", "Arial", ScreenLayout::number(30, 40)));
        gambleResultLabel->enableShadow(Size(2, -2), 1);
        // Left of the roll's display, inside the board's middle panel.
        gambleResultLabel->setAnchorPoint(Point(1, 0.5f));
        const Rect display = randomNumberBg->boundingBox();
        gambleResultLabel->setPosition(Point(display.origin.x - ScreenLayout::number(10, 14), display.getMidY()));
        addChild(gambleResultLabel.get(), kGambleResultZOrder);
    }
    gambleResultLabel->setString(ScreenLayout::text(won ? "GambleWon" : "GambleLost"));
    gambleResultLabel->setColor(won ? kGambleWonColour : kGambleLostColour);
    gambleResultLabel->setVisible(true);
}

// Called before a collect, a new run and a new roll, possibly before any gamble has created the
// label.
void GameLayer::hideGambleResult()
{
    if (gambleResultLabel)
        gambleResultLabel->setVisible(false);
}

// Called at the end of the banner's action. Clearing winEffectNode is what allows playWinBanner()
// to show another banner, and the rate prompt waits until here so as not to cover this one.
void GameLayer::finishWinEffect()
{
    if (winEffectNode) {
        winEffectNode->removeFromParentAndCleanup(true);
        winEffectNode.reset();
    }
    GameSound::sharedGameSound()->playEffect(SoundEffectMegaWinCheer);
    GameSound::sharedGameSound()->playEffect(SoundEffectMegaWinCoins);
    if (round.isRateAlertDue())
        showRateAlert();
}

// The counters change only once there is an alert to show, so a prompt that couldn't be created
// isn't counted. The count of games played starts again from 0.
void GameLayer::showRateAlert()
{
    AlertBase* alert = PlayScreenAlerts::createRateAlert();
    if (!alert)
        return;
    alert->showInNode(this, true);
    alert->setTag(kRateAlertTag);
    GameUser* user = profile();
    AppInfo* app = DataSource::sharedDataSource()->getAppInfo();
    user->setMegaWinRateAlertNum(user->getMegaWinRateAlertNum() + 1);
    user->setLastMegaWinRateTime(QVDate::now()->getSecondsSince1970());
    app->setShowRatePlayTimes(app->getShowRatePlayTimes() + 1);
    app->setPlayGameTimes(0);
}
