/*
 * Plays the rounds of a betting board: bet fills the slots, play draws the result, finishRun ends
 * the light's run, and gamble with finishGamble puts the win at stake. Outside the tutorial, coins
 * move in the profile at the press, through settleRound and settleGamble, so the finish calls
 * credit nothing and the credit getters subtract what the screen has yet to show. gameState
 * decides which presses are accepted, while winCoins, stakeCoins and betCounts carry one step's
 * outcome to the next.
 */
#include "game/Round.h"

#include <numeric>

#include "data/AppInfo.h"
#include "data/DataSource.h"
#include "data/GameUser.h"
#include "engine/base/Assert.h"
#include "formats/QVDate.h"
#include "game/QVRandomHelper.h"
#include "game/Slots.h"
#include "game/Symbol.h"

using quenvale::QVDate;
using quenvale::QVRandomHelper;

namespace {

constexpr int kRescueBalance = 19;
constexpr int kRateRoundCount = 10;
constexpr double kRateAlertGap = 86400;
constexpr int kRateAlertLimit = 2;
constexpr int kSmallLuckySquare = 9;
constexpr int kBigLuckySquare = 21;

constexpr SymbolType kBigPrizes[kBetSlotCount] = {
    SymbolTypeBar120, SymbolTypeSeven40, SymbolTypeStar30, SymbolTypeMelon20,
    SymbolTypeRing20, SymbolTypePear15, SymbolTypeOrange10, SymbolTypeApple5,
};

// The near-miss tests in their order: a test is skipped when its slot has a bet, and
// otherwise passes on a fresh draw below its limit (the last one passes without a draw).
struct NearMiss {
    BetSlot slot;
    // The chance once this test is reached, not overall: with nothing backed, the second test
    // passes in 0.96 x 0.1 = 9.6% of the passes through the table.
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

Round::Round(bool helpMode) : isHelpMode(helpMode) {}

Round::BetOutcome Round::bet(int slot, bool heldDown)
{
    BetOutcome outcome;
    ENGINE_ASSERT(slot >= 1 && slot <= kBetSlotCount);
    if (gameState == GameStateRunning || slot < 1 || slot > kBetSlotCount) {
        outcome.ignored = true;
        return outcome;
    }
    if (gameState == GameStateWinPending) {
        collectWin();
        outcome.collectedWin = true;
    }
    // Bets stay after a round so that play can repeat them; the next bet clears them, before the
    // coin check reads totalBet.
    if (isNewRound) {
        clearBoard();
        outcome.clearedBoard = true;
    }
    if (runsOutOfCoins(slot)) {
        outcome.outOfCoins = true;
        return outcome;
    }
    int& count = betCounts[slot - 1];
    count += 1;
    if (count > kMaxBet)
        count = heldDown ? kMaxBet : 0;
    // Summed anew because a wrap lowers the total by the whole slot, not by one.
    totalBet = std::accumulate(betCounts.begin(), betCounts.end(), 0);
    outcome.placed = true;
    return outcome;
}

// Moves no coins: settleRound or settleGamble has already credited the win.
void Round::collectWin()
{
    gameState = GameStateIdle;
}

void Round::clearBoard()
{
    betCounts.fill(0);
    isNewRound = false;
    totalBet = 0;
}

bool Round::runsOutOfCoins(int slot) const
{
    // A slot at 99 passes: its tap wraps it to 0 and so costs nothing.
    return profile()->getCoinsCount() - totalBet <= 0 && betCounts[slot - 1] < kMaxBet;
}

Round::PlayOutcome Round::play()
{
    if (gameState == GameStateRunning)
        return PlayOutcome::Ignored;
    // The counting in drawRoundResult adds to winCoins, so it must start at 0.
    winCoins = 0;
    stakeCoins = 0;
    GameUser* user = profile();
    if (gameState == GameStateWinPending) {
        collectWin();
        user->reportRecordIfBeaten();
        return PlayOutcome::Collected;
    }
    if (totalBet == 0)
        return PlayOutcome::NoBet;
    if (user->getCoinsCount() - totalBet < 0)
        return PlayOutcome::OutOfCoins;
    drawRoundResult();
    // Settled before the light runs, so leaving the screen at any moment loses nothing.
    if (!isHelpMode)
        settleRound();
    gameState = GameStateRunning;
    isNewRound = true;
    roundCount += 1;
    return PlayOutcome::Started;
}

void Round::drawRoundResult()
{
    Slots* slots = Slots::sharedSlots();
    GameUser* user = profile();
    winIndex = slots->spin();
    // Each round started adds one point, which gambleChanceFor turns into 0.01 of chance.
    user->setRateModify(user->getRateModify() + 1);
    if (isHelpMode) {
        // The tutorial's round always stops on the big prize of the (last) backed slot.
        for (int slot = 1; slot <= kBetSlotCount; ++slot) {
            if (betCounts[slot - 1] != 0)
                winIndex = slots->getSymbolIndex(kBigPrizes[slot - 1]);
        }
    }
    extraBonusType = isHelpMode ? ExtraBonusNone : slots->spinForExtraBonus();
    countBounsAfterOneRound(winIndex, false);
    // The tutorial never spends the one-time rescue: it settles nothing.
    if (!isHelpMode && user->getCoinsCount() <= kRescueBalance && !user->getSaved())
        runRescueRound();
    // May move the light off a lucky square, so the lucky tests come after it.
    if (winCoins == 0)
        replaceSymbol();
    if (winIndex == kSmallLuckySquare) {
        drawSmallLuckySquares();
        countBounsAfterOneRound(smallLuckyIndex1, false);
        countBounsAfterOneRound(smallLuckyIndex2, false);
    }
    if (winIndex == kBigLuckySquare) {
        bigLuckyIndex = slots->spinForBigLucky();
        countBounsAfterOneRound(bigLuckyIndex, true);
    }
}

// Looks for a prize the bets can win: the bar's first, then each extra bonus until one pays. With
// 2 on the apple alone and no extra bonus drawn, the bar and the first two bonuses give 0 and
// ExtraBonusDaSiXi gives 20 x 2 = 40.
void Round::runRescueRound()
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

// Redraws until the first square lies in 9 to 21 and the second outside it, so the two never
// coincide. spinForSmallLucky must be able to give both kinds, or a loop would not end.
void Round::drawSmallLuckySquares()
{
    Slots* slots = Slots::sharedSlots();
    smallLuckyIndex1 = slots->spinForSmallLucky();
    smallLuckyIndex2 = slots->spinForSmallLucky();
    while (isSmallLuckySide(smallLuckyIndex2))
        smallLuckyIndex2 = slots->spinForSmallLucky();
    while (!isSmallLuckySide(smallLuckyIndex1))
        smallLuckyIndex1 = slots->spinForSmallLucky();
}

void Round::settleRound()
{
    GameUser* user = profile();
    user->setTotalBonus(user->getTotalBonus() + winCoins);
    user->setTotalBet(user->getTotalBet() + totalBet);
    // Settled at the press, in the save the credit queues; the play screen shows the win
    // once the light stops, so the credit is not announced.
    user->credit(winCoins - totalBet, CoinSaving::Queued, nullptr, CoinNotice::ShownByCaller);
}

// Positions outside 0 to 23 wrap around the board, so 47 and -1 both read square 23. A square
// without a symbol or a bet slot pays 0.
int Round::squarePayout(int position) const
{
    Symbol* symbol = Slots::sharedSlots()->getSymbol(((position % 24) + 24) % 24);
    if (!symbol)
        return 0;
    BetSlot slot = betSlotOfSymbolType(symbol->getSymbolType());
    return slot == BetSlotNone ? 0 : symbol->getSymbolReward() * betCounts[slot - 1];
}

int Round::extraBonusPayout(ExtraBonusType type) const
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

// Adds to winCoins, so several calls build up one round. A train counts the square and the two
// before it: position 0 pays squares 0, 23 and 22.
void Round::countBounsAfterOneRound(int position, bool isTrain)
{
    int squares = isTrain ? 3 : 1;
    for (int i = 0; i < squares; ++i)
        winCoins += squarePayout(position - i + 24);
    // Replaces the sum rather than adding to it, so repeated calls give the same bonus.
    if (extraBonusType != ExtraBonusNone)
        winCoins = extraBonusPayout(extraBonusType);
}

// About half of the rounds without a win go through the tests; winIndex then moves to a prize of a
// slot without a bet, or stays when no test passes.
void Round::replaceSymbol()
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

bool Round::finishRun()
{
    if (winCoins == 0) {
        gameState = GameStateIdle;
        return false;
    }
    gameState = GameStateWinPending;
    stakeCoins = winCoins;
    return true;
}

// Doubles winCoins, not the current stake, so a halved stake also jumps to twice the win. With a
// win of 20, a balance of 40 allows a stake of 40, and 39 gives 20.
bool Round::doubleStake()
{
    if (gameState != GameStateWinPending)
        return false;
    int coins = profile()->getCoinsCount();
    stakeCoins = coins < 2 * winCoins ? winCoins : 2 * winCoins;
    return true;
}

// Rounds up, except that 1 goes to 0: 5, 3, 2, 1, 0.
bool Round::halveStake()
{
    if (gameState != GameStateWinPending)
        return false;
    stakeCoins = stakeCoins == 1 ? 0 : (stakeCoins + 1) / 2;
    return true;
}

// The balance already holds the win, so the stake is taken off: 115 coins with a stake of 20 show
// 95.
int Round::creditWhileStaking() const
{
    int coins = profile()->getCoinsCount();
    // The tutorial's coins were never charged: its single bet is taken off here.
    return isHelpMode ? coins + winCoins - stakeCoins - 1 : coins - stakeCoins;
}

// Keeps a settled result from showing early. After a stake of 20 from 115 coins, a win gives 135 -
// 40 and a loss 95 - 0, so both show 95.
int Round::creditWhileRunning() const
{
    const int coins = profile()->getCoinsCount();
    return isHelpMode ? coins - totalBet : coins - winCoins;
}

bool Round::gamble(int choice)
{
    ENGINE_ASSERT(choice == 1 || choice == 2);
    if (gameState != GameStateWinPending || stakeCoins == 0 || (choice != 1 && choice != 2))
        return false;
    bigSmallChoice = choice;
    gameState = GameStateRunning;
    drawRollNumber();
    if (!isHelpMode)
        settleGamble();
    return true;
}

double Round::gambleChance() const
{
    return gambleChanceFor(stakeCoins, profile()->getCoinsCount(), profile()->getRateModify());
}

double Round::gambleChanceFor(int stake, int coins, int rateModify)
{
    // The modifier is a single-precision share; the sum is taken in double.
    float modifier = float(rateModify) / 100.0f;
    bool modestStake = stake < coins / 3 || stake <= 20;
    return (modestStake ? 0.2 : 0.05) + double(modifier);
}

void Round::drawRollNumber()
{
    bool chosenSideWins = QVRandomHelper::random0_1() < gambleChance();
    bool big = bigSmallChoice == 1 ? chosenSideWins : !chosenSideWins;
    // The upper end is excluded: big gives 8 to 14, small 1 to 7.
    rollNumber = big ? QVRandomHelper::randomIntBetween(8, 15) : QVRandomHelper::randomIntBetween(1, 8);
    if (scriptedRoll != 0) {
        rollNumber = scriptedRoll;
        scriptedRoll = 0;
    }
}

void Round::settleGamble()
{
    GameUser* user = profile();
    bool won = (rollNumber >= 8 && bigSmallChoice == 1) || (rollNumber <= 7 && bigSmallChoice == 2);
    // Settled at the press; the roll shows the outcome, so the credit is not announced.
    user->credit(won ? stakeCoins : -stakeCoins, CoinSaving::Queued, nullptr, CoinNotice::ShownByCaller);
    // The stake never left the balance, so a win credits it once while winCoins becomes double: 20
    // staked, 20 credited, 40 on the table.
    winCoins = won ? 2 * stakeCoins : 0;
    if (won)
        stakeCoins = winCoins;
}

void Round::finishGamble()
{
    gameState = winCoins != 0 ? GameStateWinPending : GameStateIdle;
}

void Round::leaveHelp()
{
    isHelpMode = false;
    gameState = GameStateIdle;
    winCoins = 0;
    stakeCoins = 0;
    // The tutorial's bet was never charged: it leaves no bet behind on the board.
    clearBoard();
    // Must follow clearBoard, which sets it to false.
    isNewRound = true;
}

int Round::getBetCount(int slot) const
{
    return slot >= 1 && slot <= kBetSlotCount ? betCounts[slot - 1] : 0;
}

bool Round::isRateAlertDue() const
{
    GameUser* user = profile();
    RatePromptFacts facts{winCoins, totalBet, isHelpMode, roundCount,
                          QVDate::now()->getSecondsSince1970() - user->getLastMegaWinRateTime(),
                          DataSource::sharedDataSource()->getAppInfo()->getDidRate(), user->getMegaWinRateAlertNum()};
    return isRateAlertDue(facts);
}

// Reads nothing but facts, so the rule can be evaluated without a profile. The time test is
// strict: exactly 86400 seconds is still too soon.
bool Round::isRateAlertDue(const RatePromptFacts& facts)
{
    return facts.winCoins >= 3 * facts.totalBet && !facts.helpMode && facts.roundCount >= kRateRoundCount &&
           facts.secondsSinceLastPrompt > kRateAlertGap && !facts.didRate && facts.promptsShown <= kRateAlertLimit;
}

bool Round::isMegaWin() const
{
    return !isHelpMode && winCoins >= 3 * totalBet;
}

bool Round::isBigWin() const
{
    return !isHelpMode && winCoins >= 2 * totalBet;
}
