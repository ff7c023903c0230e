// GameLayer: the rules of a round: bets, play, payouts, the rescue round, the near-miss
// replacement, settlement with the profile, the gamble and the rate prompt.
#include <cstdio>
#include <numeric>

#include "data/AppInfo.h"
#include "data/DataSource.h"
#include "data/GameUser.h"
#include "data/QVDate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Assert.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "ui/AnimatedLabel.h"
#include "screens/BetMenuItem.h"
#include "screens/GameLayer.h"
#include "ui/GameSound.h"
#include "screens/HelpLayer.h"
#include "screens/PlayScreenAlerts.h"
#include "game/Slots.h"
#include "game/Symbol.h"
#include "platform/QVGameCenter.h"
#include "ui/AlertBase.h"
#include "ui/QVRandomHelper.h"
#include "ui/RandomUtil.h"

using namespace engine;
using quenvale::QVDate;
using quenvale::QVRandomHelper;

namespace {

constexpr double kBetSoundGap = 0.1;
constexpr int kRescueBalance = 19;
constexpr float kRollSeconds = 3;
constexpr int kRateRoundCount = 10;
constexpr double kRateAlertGap = 86400;
constexpr int kRateAlertLimit = 2;
constexpr const char* kLeaderboard = "grp.com.quenvale.jubilora.highcoins";

// Indexed by slot - 1.
constexpr SoundEffect kBetSounds[kBetSlotCount] = {
    SoundEffectBar, SoundEffectSeven, SoundEffectStar, SoundEffectMelon,
    SoundEffectRing, SoundEffectPear, SoundEffectOrange, SoundEffectApple,
};
constexpr SymbolType kBigPrizes[kBetSlotCount] = {
    SymbolTypeBar120, SymbolTypeSeven40, SymbolTypeStar30, SymbolTypeMelon20,
    SymbolTypeRing20, SymbolTypePear15, SymbolTypeOrange10, SymbolTypeApple5,
};

// The near-miss tests in their order: a test is skipped when its slot has a bet, and
// otherwise passes on a fresh draw below its limit (the last one passes without a draw).
struct NearMiss {
    BetSlot slot;
    float limit;
    SymbolType kind;
    bool draws;
};
constexpr NearMiss kNearMisses[] = {
    {BetSlotBar, 0.04f, SymbolTypeBar120, true},    {BetSlotBar, 0.1f, SymbolTypeBar50, true},
    {BetSlotSeven, 0.125f, SymbolTypeSeven40, true}, {BetSlotStar, 0.167f, SymbolTypeStar30, true},
    {BetSlotMelon, 0.25f, SymbolTypeMelon20, true},  {BetSlotRing, 0.25f, SymbolTypeRing20, true},
    {BetSlotPear, 0.33f, SymbolTypePear15, true},    {BetSlotOrange, 0.5f, SymbolTypeOrange10, true},
    {BetSlotApple, 1.0f, SymbolTypeApple5, false},
};

GameUser* profile()
{
    return DataSource::sharedDataSource()->getGameUser();
}

bool isSmallLuckySide(int position)
{
    return position >= 9 && position <= 21;
}

} // namespace

void GameLayer::playClick()
{
    GameSound::sharedGameSound()->playEffect(SoundEffectButton);
}

void GameLayer::betMenuItemAction(Ref* sender)
{
    auto* item = dynamic_cast<MenuItem*>(sender);
    int slot = item ? item->getTag() : 0;
    ENGINE_ASSERT(slot >= 1 && slot <= kBetSlotCount);
    if (slot < 1 || slot > kBetSlotCount)
        return;
    double now = engine::now();
    if (!lastBetTapDate || now - lastBetTapDate->getSecondsSince1970() > kBetSoundGap) {
        lastBetTapDate.reset(QVDate::createWithSecondsSince1970(now));
        playBetSound(kBetSounds[slot - 1]);
    }
    if (gameState == GameStateRunning)
        return;
    // Only the first bet of the tutorial moves it on; a held button repeats its bet.
    if (isHelpMode && helpStep == 1)
        nextHelpStep(nullptr);
    if (gameState == GameStateWinPending)
        collectWin();
    if (isNewRound)
        clearBoardForNewRound();
    if (runOutOfCoins(slot))
        return;
    auto* betItem = dynamic_cast<BetMenuItem*>(sender);
    addBet(slot, betItem && betItem->getIsAutoBetFired());
}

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
    gameState = GameStateIdle;
    winLabel->setTargetCount(0, false);
    coinsLabel->setTargetCount(profile()->getCoinsCount(), false);
    GameSound::sharedGameSound()->playEffect(SoundEffectCollect);
}

void GameLayer::clearBoardForNewRound()
{
    betCounts.fill(0);
    for (int slot = 1; slot <= kBetSlotCount; ++slot)
        showBetCount(slot);
    isNewRound = false;
    totalBet = 0;
}

bool GameLayer::runOutOfCoins(int slot)
{
    // A slot at 99 passes: its tap wraps it to 0 and so costs nothing.
    if (profile()->getCoinsCount() - totalBet > 0 || betCounts[slot - 1] >= kMaxBet)
        return false;
    if (!isStoreShowing)
        openStoreAlert();
    return true;
}

void GameLayer::addBet(int slot, bool heldDown)
{
    int& bet = betCounts[slot - 1];
    bet += 1;
    if (bet > kMaxBet)
        bet = heldDown ? kMaxBet : 0;
    showBetCount(slot);
    updateTotalBet();
    coinsLabel->setTargetCount(profile()->getCoinsCount() - totalBet, true);
}

void GameLayer::updateTotalBet()
{
    totalBet = std::accumulate(betCounts.begin(), betCounts.end(), 0);
}

void GameLayer::showBetCount(int slot)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", betCounts[slot - 1]);
    if (LabelTTF* label = betCountLabels[slot - 1].get())
        label->setString(text);
}

void GameLayer::playMenuItemAction(Ref*)
{
    playClick();
    if (gameState == GameStateRunning)
        return;
    winCoins = 0;
    stakeCoins = 0;
    GameUser* user = profile();
    if (gameState == GameStateWinPending) {
        collectWin();
        if (user->getCoinsCount() > user->getRankRecordCoinsCount())
            quenvale::QVGameCenter::reportScore(user->getCoinsCount(), kLeaderboard);
        return;
    }
    if (totalBet == 0)
        return;
    if (user->getCoinsCount() - totalBet < 0) {
        if (!isStoreShowing)
            openStoreAlert();
        return;
    }
    coinsLabel->setTargetCount(user->getCoinsCount() - totalBet, true);
    drawRoundResult();
    // Settled before the light runs, so leaving the screen at any moment loses nothing.
    if (!isHelpMode)
        settleRound();
    startLightRun();
    gameState = GameStateRunning;
    for (auto& lucky : luckySprites)
        lucky->setVisible(false);
    loopSoundId = GameSound::sharedGameSound()->playEffect(SoundEffectSpin);
    isNewRound = true;
    roundCount += 1;
}

void GameLayer::drawRoundResult()
{
    Slots* slots = Slots::sharedSlots();
    GameUser* user = profile();
    winIndex = slots->spin();
    user->setRateModify(user->getRateModify() + 1);
    if (isHelpMode) {
        // The tutorial's round always stops on the big prize of the (last) backed slot.
        for (int slot = 1; slot <= kBetSlotCount; ++slot) {
            if (betCounts[slot - 1] != 0)
                winIndex = slots->getSymbolIndex(kBigPrizes[slot - 1]);
        }
        if (helpLayer)
            helpLayer->setVisible(false);
    }
    extraBonusType = isHelpMode ? ExtraBonusNone : slots->spinForExtraBonus();
    countBounsAfterOneRound(winIndex, false);
    // The tutorial never spends the one-time rescue: it settles nothing.
    if (!isHelpMode && user->getCoinsCount() <= kRescueBalance && !user->getSaved())
        runRescueRound();
    if (winCoins == 0)
        replaceSymbol();
    if (winIndex == 9) {
        drawSmallLuckySquares();
        countBounsAfterOneRound(smallLuckyIndex1, false);
        countBounsAfterOneRound(smallLuckyIndex2, false);
    }
    if (winIndex == 21) {
        bigLuckyIndex = slots->spinForBigLucky();
        countBounsAfterOneRound(bigLuckyIndex, true);
    }
}

void GameLayer::runRescueRound()
{
    winCoins = 0;
    winIndex = Slots::sharedSlots()->getSymbolIndex(SymbolTypeBar120);
    countBounsAfterOneRound(winIndex, false);
    for (int k = ExtraBonusDaSanYuan; k <= ExtraBonusDaSiXi && winCoins == 0; ++k) {
        extraBonusType = ExtraBonusType(k);
        countBounsAfterOneRound(winIndex, false);
    }
    profile()->setSaved(true);
    DataSource::saveDataSource();
}

void GameLayer::drawSmallLuckySquares()
{
    Slots* slots = Slots::sharedSlots();
    smallLuckyIndex1 = slots->spinForSmallLucky();
    smallLuckyIndex2 = slots->spinForSmallLucky();
    while (isSmallLuckySide(smallLuckyIndex2))
        smallLuckyIndex2 = slots->spinForSmallLucky();
    while (!isSmallLuckySide(smallLuckyIndex1))
        smallLuckyIndex1 = slots->spinForSmallLucky();
}

void GameLayer::settleRound()
{
    GameUser* user = profile();
    user->setCoinsCount(user->getCoinsCount() + winCoins - totalBet);
    user->setTotalBonus(user->getTotalBonus() + winCoins);
    user->setTotalBet(user->getTotalBet() + totalBet);
    DataSource::saveDataSource();
}

int GameLayer::squarePayout(int position) const
{
    Symbol* symbol = Slots::sharedSlots()->getSymbol(((position % 24) + 24) % 24);
    if (!symbol)
        return 0;
    BetSlot slot = betSlotOfSymbolType(symbol->getSymbolType());
    return slot == BetSlotNone ? 0 : symbol->getSymbolReward() * betCounts[slot - 1];
}

int GameLayer::extraBonusPayout(ExtraBonusType type) const
{
    auto bet = [this](BetSlot slot) { return betCounts[slot - 1]; };
    switch (type) {
    case ExtraBonusDaSanYuan:
        return 40 * bet(BetSlotSeven) + 30 * bet(BetSlotStar) + 20 * bet(BetSlotMelon);
    case ExtraBonusXiaoSanYuan:
        return 20 * bet(BetSlotRing) + 15 * bet(BetSlotPear) + 10 * bet(BetSlotOrange);
    case ExtraBonusDaSiXi:
        return 20 * bet(BetSlotApple);
    default:
        return 0;
    }
}

void GameLayer::countBounsAfterOneRound(int position, bool isTrain)
{
    int squares = isTrain ? 3 : 1;
    for (int i = 0; i < squares; ++i)
        winCoins += squarePayout(position - i + 24);
    if (extraBonusType != ExtraBonusNone)
        winCoins = extraBonusPayout(extraBonusType);
}

void GameLayer::replaceSymbol()
{
    if (!(QVRandomHelper::random0_1() < 0.5f))
        return;
    for (const NearMiss& test : kNearMisses) {
        if (betCounts[test.slot - 1] != 0)
            continue;
        if (test.draws && !(QVRandomHelper::random0_1() < test.limit))
            continue;
        winIndex = Slots::sharedSlots()->getSymbolIndex(test.kind);
        return;
    }
}

void GameLayer::finishOneBet()
{
    if (isHelpMode)
        runAction(Sequence::create(DelayTime::create(1), CallFunc::create([this] { nextHelpStep(nullptr); })));
    GameSound::sharedGameSound()->stopEffect(betSoundId);
    if (winCoins == 0) {
        gameState = GameStateIdle;
        return;
    }
    showWhichSymbol();
    gameState = GameStateWinPending;
    stakeCoins = winCoins;
    winLabel->setTargetCount(winCoins, true);
    presentWinSize();
}

void GameLayer::leftMenuItemAction(Ref*)
{
    playClick();
    if (gameState != GameStateWinPending)
        return;
    int coins = profile()->getCoinsCount();
    stakeCoins = coins < 2 * winCoins ? winCoins : 2 * winCoins;
    showStake();
    if (isHelpMode && helpStep == 4)
        nextHelpStep(nullptr);
}

void GameLayer::rightMenuItemAction(Ref*)
{
    playClick();
    if (gameState != GameStateWinPending)
        return;
    stakeCoins = stakeCoins == 1 ? 0 : (stakeCoins + 1) / 2;
    showStake();
}

void GameLayer::showStake()
{
    int coins = profile()->getCoinsCount();
    winLabel->setTargetCount(stakeCoins, false);
    // The tutorial's coins were never charged: its single bet is taken off here.
    int credit = isHelpMode ? coins + winCoins - stakeCoins - 1 : coins - stakeCoins;
    coinsLabel->setTargetCount(credit, false);
}

void GameLayer::betBigMenuItemAction(Ref*)
{
    playClick();
    if (gameState != GameStateWinPending || stakeCoins == 0)
        return;
    bigSmallChoice = 1;
    randomBet();
    if (isHelpMode && helpLayer)
        helpLayer->setVisible(false);
}

void GameLayer::betSmallMenuItemAction(Ref*)
{
    playClick();
    if (gameState != GameStateWinPending || stakeCoins == 0)
        return;
    bigSmallChoice = 2;
    randomBet();
    if (isHelpMode && helpLayer)
        helpLayer->setVisible(false);
}

double GameLayer::gambleChance() const
{
    return gambleChanceFor(stakeCoins, profile()->getCoinsCount(), profile()->getRateModify());
}

double GameLayer::gambleChanceFor(int stake, int coins, int rateModify)
{
    // The modifier is a single-precision share; the sum is taken in double.
    float modifier = float(rateModify) / 100.0f;
    bool modestStake = stake < coins / 3 || stake <= 20;
    return (modestStake ? 0.2 : 0.05) + double(modifier);
}

void GameLayer::randomBet()
{
    gameState = GameStateRunning;
    drawRollNumber();
    if (!isHelpMode)
        settleGamble();
    rollTimeLeft = kRollSeconds;
    schedule(&GameLayer::updateRandomBet);
    loopSoundId = GameSound::sharedGameSound()->playEffect(SoundEffectRandomSpin);
}

void GameLayer::drawRollNumber()
{
    bool chosenSideWins = QVRandomHelper::random0_1() < gambleChance();
    bool big = bigSmallChoice == 1 ? chosenSideWins : !chosenSideWins;
    rollNumber = big ? QVRandomHelper::randomIntBetween(8, 15) : QVRandomHelper::randomIntBetween(1, 8);
    if (!isHelpMode)
        return;
    // The tutorial's first gamble is won and its second lost.
    if (helpStep == 5)
        rollNumber = bigSmallChoice == 1 ? 14 : 1;
    else if (helpStep == 7)
        rollNumber = bigSmallChoice == 1 ? 1 : 14;
}

void GameLayer::settleGamble()
{
    GameUser* user = profile();
    bool won = (rollNumber >= 8 && bigSmallChoice == 1) || (rollNumber <= 7 && bigSmallChoice == 2);
    if (won) {
        user->setCoinsCount(user->getCoinsCount() + stakeCoins);
        winCoins = 2 * stakeCoins;
        stakeCoins = winCoins;
    } else {
        user->setCoinsCount(user->getCoinsCount() - stakeCoins);
        winCoins = 0;
    }
    DataSource::saveDataSource();
}

void GameLayer::updateRandomBet(float dt)
{
    rollTimeLeft -= dt;
    char text[8];
    std::snprintf(text, sizeof text, "%02d", RandomUtil::randomRangeInt(1, 14));
    randomNumberLabel->setString(text);
    if (rollTimeLeft < 0)
        endRoll();
}

void GameLayer::endRoll()
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", rollNumber);
    randomNumberLabel->setString(text);
    int shown = winCoins;
    if (isHelpMode && helpStep == 5)
        shown = 4 * winCoins;
    else if (isHelpMode && helpStep == 7)
        shown = 0;
    winLabel->setTargetCount(shown, false);
    GameSound* sound = GameSound::sharedGameSound();
    if (winCoins != 0) {
        gameState = GameStateWinPending;
        if (!isHelpMode || helpStep == 5)
            sound->playEffect(SoundEffectWin);
        else if (helpStep == 7)
            sound->playEffect(SoundEffectFail);
    } else {
        gameState = GameStateIdle;
        sound->playEffect(SoundEffectFail);
    }
    unschedule(&GameLayer::updateRandomBet);
    if (isHelpMode)
        runAction(Sequence::create(DelayTime::create(1), CallFunc::create([this] { nextHelpStep(nullptr); })));
}

bool GameLayer::shouldShowRateAlert() const
{
    GameUser* user = profile();
    RatePromptFacts facts{winCoins, totalBet, isHelpMode, roundCount,
                          QVDate::now()->getSecondsSince1970() - user->getLastMegaWinRateTime(),
                          DataSource::sharedDataSource()->getAppInfo()->getDidRate(), user->getMegaWinRateAlertNum()};
    return isRateAlertDue(facts);
}

bool GameLayer::isRateAlertDue(const RatePromptFacts& facts)
{
    return facts.winCoins >= 3 * facts.totalBet && !facts.helpMode && facts.roundCount >= kRateRoundCount &&
           facts.secondsSinceLastPrompt > kRateAlertGap && !facts.didRate && facts.promptsShown <= kRateAlertLimit;
}

void GameLayer::finishWinEffect()
{
    if (winEffectNode) {
        winEffectNode->removeFromParentAndCleanup(true);
        winEffectNode.reset();
    }
    GameSound::sharedGameSound()->playEffect(SoundEffectMegaWinCheer);
    GameSound::sharedGameSound()->playEffect(SoundEffectMegaWinCoins);
    if (shouldShowRateAlert())
        showRateAlert();
}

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
