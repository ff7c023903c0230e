// A round played through the play screen, run without drawing: bet taps, play and its
// settlement with the profile, lucky runs, the gamble's buttons and what the screen shows
// of them. The rules with no screen (payouts, the rescue, the near-miss, the gamble's
// chance, the rate prompt) are tested in tests/game/Round_test.cpp.
#include <cstdio>
#include <ostream>
#include <set>

#include "PlayScreenFixture.h"
#include "engine/base/Clock.h"
#include "screens/OutOfCoinsHint.h"
#include "screens/PlayScreenAlerts.h"
#include "game/Symbol.h"

using namespace playtest;

namespace {

// Whether a store alert can be made depends on the build under test, so the tests expect an alert
// or its absence according to this answer.
bool storeAvailable()
{
    return PlayScreenAlerts::createStoreAlert() != nullptr;
}

// Looks at direct children only; each comparison adds 0 or 1 to the count.
int childrenTagged(const engine::Node* node, int tag)
{
    int n = 0;
    for (const auto& child : node->getChildren())
        n += child->getTag() == tag;
    return n;
}

// These tests do not wait for the light: the round is settled when play is pressed, and endLight()
// then calls the screen's own end of the run. The usual order is bet, play, endLight(), collect().
class PlayScreenRound : public PlayScreenTest {
protected:
    // The balance is set before the screen is made, so the credit starts from it.
    GameLayer* screenWithCoins(int coins)
    {
        user()->setCoinsCount(coins);
        return offStageScreen();
    }
    /// The light has run: the win is pending, or the round is over.
    void endLight() { screen->finishOneBet(); }
    // Does nothing after a lost round. The check is needed because the same press with no win
    // pending would start another round.
    void collect()
    {
        if (screen->getRound().getGameState() == GameStateWinPending)
            screen->playMenuItemAction(nullptr);
    }
    /// A pending win, from a round with one coin on every slot.
    void pendingWin()
    {
        // Places no bets itself: the caller must have put them on the board, and later rounds
        // repeat them.
        ASSERT_TRUE(playUntil([](GameLayer& s) { return s.getRound().getWinCoins() > 0; }));
        endLight();
        ASSERT_EQ(screen->getRound().getGameState(), GameStateWinPending);
    }
};

} // namespace

TEST_F(PlayScreenRound, ASlotAt99WrapsToZeroOnATapAndStaysUnderAutoRepeat)
{
    screenWithCoins(1000);
    bet(BetSlotBar, 99);
    EXPECT_EQ(screen->getRound().getBetCount(BetSlotBar), 99);
    // The credit is the balance less the bets on the board, 1000 - 99 = 901. The target is read
    // because the label may still be counting towards it.
    EXPECT_EQ(screen->getCoinsLabel()->getTargetCount(), 901);
    EXPECT_EQ(screen->getBetCountLabel(BetSlotBar)->getString(), "99");

    // The hundredth tap does not stop at the limit but empties the slot.
    bet(BetSlotBar);
    EXPECT_EQ(screen->getRound().getBetCount(BetSlotBar), 0);
    EXPECT_EQ(screen->getRound().getTotalBet(), 0);
    EXPECT_EQ(screen->getCoinsLabel()->getTargetCount(), 1000) << "the slot's coins return to the credit";
    EXPECT_EQ(screen->getBetCountLabel(BetSlotBar)->getString(), "00");

    bet(BetSlotBar, 99);
    BetMenuItem* held = screen->getBetMenuItem(BetSlotBar);
    // Forty repeats of 0.1 s stand for four seconds of holding the button. Had one of them wrapped
    // like a tap, the slot would end below 99.
    held->selected();
    for (int tick = 0; tick < 40; ++tick)
        held->autoBet(0.1f);
    held->unselected();
    EXPECT_EQ(screen->getRound().getBetCount(BetSlotBar), 99);
    // The bets exist only on the board until play is pressed; just the credit label shows them as
    // taken.
    EXPECT_EQ(user()->getCoinsCount(), 1000) << "betting moves no coins";
}

TEST_F(PlayScreenRound, WithNoCoinLeftATapIsRefusedOnceButASlotAt99StillWraps)
{
    screenWithCoins(99);
    // All 99 coins go on one slot, which leaves no credit and at the same time brings that slot to
    // its limit.
    bet(BetSlotBar, 99);
    bet(BetSlotSeven);
    // The second refused tap must not put another alert on top of the first, hence the count of
    // one below.
    bet(BetSlotSeven);
    EXPECT_EQ(screen->getRound().getBetCount(BetSlotSeven), 0);
    EXPECT_EQ(screen->getIsStoreShowing(), storeAvailable());
    EXPECT_EQ(childrenTagged(screen.get(), GameLayer::kStoreAlertTag), storeAvailable() ? 1 : 0);

    // Wrapping needs no free coin. It gives 99 coins back to the credit, which is why the next tap
    // on Seven is accepted.
    bet(BetSlotBar);
    EXPECT_EQ(screen->getRound().getBetCount(BetSlotBar), 0);
    EXPECT_EQ(childrenTagged(screen.get(), GameLayer::kStoreAlertTag), storeAvailable() ? 1 : 0);
    bet(BetSlotSeven);
    EXPECT_EQ(screen->getRound().getBetCount(BetSlotSeven), 1);
}

TEST_F(PlayScreenRound, PlayWithoutBetsOnlyClicks)
{
    screenWithCoins(100);
    screen->playMenuItemAction(nullptr);
    EXPECT_EQ(screen->getRound().getGameState(), GameStateIdle);
    EXPECT_EQ(screen->getRound().getRoundCount(), 0);
    EXPECT_EQ(user()->getCoinsCount(), 100);
    // None of the round's bookkeeping may move: neither the round count nor the rate value, which
    // would rise with a played round.
    EXPECT_EQ(user()->getRateModify(), 0);
    EXPECT_EQ(effects("randombet.wav"), 1u);
}

TEST_F(PlayScreenRound, EveryRoundIsSettledAtPlayAndTheSaveHoldsTheTrueBalance)
{
    screenWithCoins(100000);
    for (int slot = 1; slot <= 8; ++slot)
        bet(slot);
    // Running totals kept beside the profile's own, so that an error in a single round shows in
    // that round and not just at the end.
    int lifetimeBet = 0, lifetimeWin = 0;
    for (int round = 1; round <= 40; ++round) {
        // A fixed seed for each round makes all forty draws repeatable.
        srand48(round);
        int before = user()->getCoinsCount();
        screen->playMenuItemAction(nullptr);
        ASSERT_EQ(screen->getRound().getGameState(), GameStateRunning);
        // The bets were placed once before the loop; each new round takes them over from the
        // board.
        EXPECT_EQ(screen->getRound().getTotalBet(), 8) << "the board's bets are repeated";
        lifetimeBet += 8;
        lifetimeWin += screen->getRound().getWinCoins();
        // Checked while the light still runs: stake and win are booked together at play. With a
        // win of 5 the balance changes by 5 - 8 = -3.
        EXPECT_EQ(user()->getCoinsCount(), before + screen->getRound().getWinCoins() - 8);
        // The saved value must match at this moment too, so that a game closed in the middle of a
        // run loses or gains nothing.
        EXPECT_EQ(savedCoins(), before + screen->getRound().getWinCoins() - 8) << "round " << round;
        EXPECT_EQ(user()->getTotalBet(), lifetimeBet);
        EXPECT_EQ(user()->getTotalBonus(), lifetimeWin);
        // Rises by one with each round and stays at 20 from the twentieth on.
        EXPECT_EQ(user()->getRateModify(), std::min(round, 20));
        EXPECT_EQ(screen->getRound().getRoundCount(), round);
        endLight();
        collect();
        EXPECT_EQ(screen->getCoinsLabel()->getTargetCount(), user()->getCoinsCount());
    }
}

TEST_F(PlayScreenRound, RepeatingBetsThatTheBalanceNoLongerCoversMovesNoCoins)
{
    screenWithCoins(100);
    bet(BetSlotApple, 6);
    screen->playMenuItemAction(nullptr);
    endLight();
    collect();
    // One coin short of the six that the board would repeat, so the next press has to be refused
    // as a whole rather than played with fewer coins.
    user()->setCoinsCount(5);
    int rounds = screen->getRound().getRoundCount();
    screen->playMenuItemAction(nullptr);
    EXPECT_EQ(screen->getRound().getGameState(), GameStateIdle);
    EXPECT_EQ(screen->getRound().getRoundCount(), rounds);
    EXPECT_EQ(user()->getCoinsCount(), 5);
    EXPECT_EQ(screen->getIsStoreShowing(), storeAvailable());
}

TEST_F(PlayScreenRound, LuckyRunsPayTheirExtraSquares)
{
    screenWithCoins(1000000);
    for (int slot = 1; slot <= 8; ++slot)
        bet(slot);
    ASSERT_TRUE(playUntil([](GameLayer& s) { return s.getRound().getWinIndex() == 9; }));
    int first = screen->getRound().getSmallLuckyIndex1(), second = screen->getRound().getSmallLuckyIndex2();
    // The counter-clockwise light ends in 10 to 20 and the clockwise one in 22 to 8 across square
    // 0, so neither can end on a lucky square, 9 or 21.
    EXPECT_GE(first, 10);
    EXPECT_LE(first, 20);
    EXPECT_TRUE(second <= 8 || second >= 22) << second;
    // The win is the sum of the two end squares; the lucky square where the main light stopped
    // adds nothing.
    EXPECT_EQ(screen->getRound().getWinCoins(), screen->getRound().squarePayout(first) + screen->getRound().squarePayout(second));
    endLight();
    // Collecting is needed before the next search, as the first press would otherwise be spent on
    // the pending win.
    collect();

    ASSERT_TRUE(playUntil([](GameLayer& s) { return s.getRound().getWinIndex() == 21; }));
    int end = screen->getRound().getBigLuckyIndex();
    EXPECT_GE(end, 0);
    EXPECT_LE(end, 20);
    // The train covers end, end - 1 and end - 2, so an end of 9, 10 or 11 would lie across square
    // 9. Ends that would touch 21 are already outside the range.
    EXPECT_TRUE(end < 9 || end > 11) << "a train never covers a lucky square: " << end;
    // end + 22 is end - 2 one lap further on: for end = 5, square 27 is square 3. With end = 0 the
    // middle square is -1, so squarePayout() has to wrap in both directions.
    EXPECT_EQ(screen->getRound().getWinCoins(),
              screen->getRound().squarePayout(end) + screen->getRound().squarePayout(end - 1) + screen->getRound().squarePayout(end + 22));
}

TEST_F(PlayScreenRound, WhileTheLightRunsOnlyTheBetSoundsAnswer)
{
    // Under the pin, time moves only through advance(), which makes the half second between the
    // Apple taps exact.
    engine::ClockPin clock(1.8e9);
    screenWithCoins(100);
    bet(BetSlotApple, 2);
    screen->playMenuItemAction(nullptr);
    const int coins = user()->getCoinsCount();
    using Action = void (GameLayer::*)(engine::Ref*);
    // All five actions are sent to the screen directly, not by taps, so the refusal must come from
    // the actions themselves and not from a disabled button.
    for (Action action : {&GameLayer::playMenuItemAction, &GameLayer::leftMenuItemAction,
                          &GameLayer::rightMenuItemAction, &GameLayer::betBigMenuItemAction,
                          &GameLayer::betSmallMenuItemAction})
        (screen.get()->*action)(nullptr);
    // Placing the bets already made this sound, so the tap below is measured against the count so
    // far.
    size_t appleSounds = effects("apple.wav");
    clock.advance(0.5);
    bet(BetSlotApple);
    EXPECT_EQ(effects("apple.wav"), appleSounds + 1);
    // The tap is heard but places nothing: the count stays at the two coins this round is played
    // with.
    EXPECT_EQ(screen->getRound().getBetCount(BetSlotApple), 2);
    EXPECT_EQ(screen->getRound().getGameState(), GameStateRunning);
    EXPECT_EQ(screen->getRound().getRoundCount(), 1);
    EXPECT_EQ(user()->getCoinsCount(), coins);
    EXPECT_EQ(effects("randomspin.wav"), 0u);
}

TEST_F(PlayScreenRound, ABetTapCollectsAPendingWinAndStartsNewBets)
{
    screenWithCoins(1000);
    for (int slot = 1; slot <= 8; ++slot)
        bet(slot);
    pendingWin();
    bet(BetSlotMelon);
    EXPECT_EQ(screen->getRound().getGameState(), GameStateIdle);
    // A single tap does three things in turn: it collects the win, clears the old board and places
    // its own coin.
    EXPECT_EQ(screen->getWinLabel()->getTargetCount(), 0);
    // The current count is read, not the target: the credit must jump straight to the balance,
    // less the one coin just bet.
    EXPECT_EQ(screen->getCoinsLabel()->getCurrentCount(), user()->getCoinsCount() - 1);
    EXPECT_EQ(effects("randombetwin.wav"), 1u);
    EXPECT_EQ(screen->getRound().getTotalBet(), 1) << "the previous round's bets were cleared";
    EXPECT_EQ(screen->getRound().getBetCount(BetSlotMelon), 1);
}

TEST_F(PlayScreenRound, PlayCollectsAPendingWinWithoutStartingARound)
{
    screenWithCoins(1000);
    for (int slot = 1; slot <= 8; ++slot)
        bet(slot);
    pendingWin();
    int coins = user()->getCoinsCount();
    screen->playMenuItemAction(nullptr);
    EXPECT_EQ(screen->getRound().getGameState(), GameStateIdle);
    // Still the one round from pendingWin(): this press only collected.
    EXPECT_EQ(screen->getRound().getRoundCount(), 1);
    // The win was booked when the round was played, so collecting changes what is shown and not
    // the balance.
    EXPECT_EQ(user()->getCoinsCount(), coins);
    EXPECT_EQ(screen->getCoinsLabel()->getCurrentCount(), coins);
}

TEST_F(PlayScreenRound, TheStakeDoublesHalvesAndIsHeldToTheBalance)
{
    screenWithCoins(1000);
    bet(BetSlotApple);
    // One Apple coin with a win of exactly 5 gives an odd stake, which makes the rounding visible.
    ASSERT_TRUE(playUntil([](GameLayer& s) { return s.getRound().getWinCoins() == 5; }));
    endLight();
    ASSERT_EQ(screen->getRound().getStakeCoins(), 5);
    // Halves are rounded up, 5 to 3 and 3 to 2, but a stake of 1 goes to 0 and does not stay at 1.
    for (int expected : {3, 2, 1, 0}) {
        screen->rightMenuItemAction(nullptr);
        EXPECT_EQ(screen->getRound().getStakeCoins(), expected);
        EXPECT_EQ(screen->getWinLabel()->getCurrentCount(), expected);
        // The stake is shown as taken out of the credit, so credit and stake always add up to the
        // unchanged balance.
        EXPECT_EQ(screen->getCoinsLabel()->getCurrentCount(), user()->getCoinsCount() - expected);
    }
    screen->betBigMenuItemAction(nullptr);
    EXPECT_EQ(screen->getRound().getGameState(), GameStateWinPending) << "nothing to gamble with a stake of 0";

    // Doubling starts from the win of 5, not from the current stake of 0, so one press gives 10.
    screen->leftMenuItemAction(nullptr);
    EXPECT_EQ(screen->getRound().getStakeCoins(), 10);
    // With 9 coins a stake of 10 is not covered. The stake falls back to the win of 5, and the
    // credit shows 9 - 5 = 4.
    user()->setCoinsCount(9);
    screen->leftMenuItemAction(nullptr);
    EXPECT_EQ(screen->getRound().getStakeCoins(), 5) << "a balance below twice the win stakes the win itself";
    EXPECT_EQ(screen->getCoinsLabel()->getCurrentCount(), 4);
}

TEST_F(PlayScreenRound, TheGambleIsSettledWhenBigOrSmallIsPressed)
{
    screenWithCoins(100000);
    for (int slot = 1; slot <= 8; ++slot)
        bet(slot);
    // Collects the four combinations of choice and outcome; the search ends as soon as all have
    // come up, after 200 seeds at the latest.
    std::set<std::pair<int, bool>> seen; // choice, won
    for (int seed = 1; seed <= 200 && seen.size() < 4; ++seed) {
        pendingWin();
        // Odd seeds give 2, small, and even seeds give 1, big.
        int choice = 1 + seed % 2;
        int coins = user()->getCoinsCount(), stake = screen->getRound().getStakeCoins();
        // The test makes the same draws as the gamble and in the same order, first the chance and
        // then the roll, then seeds again so that the screen repeats them. If the game's draws
        // change in number or order, this forecast must change with them.
        srand48(seed);
        bool chosenSideWins = quenvale::QVRandomHelper::random0_1() < screen->getRound().gambleChance();
        bool big = choice == 1 ? chosenSideWins : !chosenSideWins;
        // 8 belongs to both ranges, so the number rolled does not by itself tell which side won;
        // the outcome comes from the first draw.
        int roll = big ? quenvale::QVRandomHelper::randomIntBetween(8, 15) : quenvale::QVRandomHelper::randomIntBetween(1, 8);
        srand48(seed);
        if (choice == 1)
            screen->betBigMenuItemAction(nullptr);
        else
            screen->betSmallMenuItemAction(nullptr);
        ASSERT_EQ(screen->getRound().getGameState(), GameStateRunning);
        EXPECT_EQ(screen->getRound().getRollNumber(), roll);
        seen.insert({choice, chosenSideWins});
        // Saved before the number stops rolling: from 100 coins with a stake of 5, the save holds
        // 105 or 95.
        EXPECT_EQ(savedCoins(), chosenSideWins ? coins + stake : coins - stake) << "seed " << seed;
        EXPECT_EQ(screen->getRound().getWinCoins(), chosenSideWins ? 2 * stake : 0);

        // One long step of 3.1 s carries the rolling number past its end instead of playing it
        // frame by frame.
        screen->updateRandomBet(3.1f);
        char shown[8];
        std::snprintf(shown, sizeof shown, "%02d", roll);
        EXPECT_EQ(screen->getRandomNumberLabel()->getString(), shown);
        // A gamble won leaves the doubled win pending, so it could be staked again; a lost one
        // ends the round.
        EXPECT_EQ(screen->getRound().getGameState(), chosenSideWins ? GameStateWinPending : GameStateIdle);
        EXPECT_EQ(screen->getWinLabel()->getCurrentCount(), screen->getRound().getWinCoins());
        collect();
    }
    EXPECT_EQ(seen.size(), 4u) << "both choices both won and lost";
}


TEST_F(PlayScreenRound, WithNoCoinLeftTheScreenSaysWhereCoinsComeFrom)
{
    user()->setCoinsCount(1);
    user()->setSaved(true); // the one-time rescue already given
    runningScreen();
    OutOfCoinsHint* hint = screen->getOutOfCoinsHint();
    ASSERT_NE(hint, nullptr);
    step(1);
    EXPECT_FALSE(hint->isVisible()) << "a coin left";
    bet(BetSlotBar);
    // A round that loses the last coin: the light stops on no bar and off the lucky squares.
    ASSERT_TRUE(playWhenSpinGives([](int drawn) {
        // Bars would pay on the only bet, and the two lucky squares lead on to further squares
        // that might be bars. Without both exclusions the last coin could come back.
        const SymbolType type = Slots::sharedSlots()->getSymbol(drawn)->getSymbolType();
        return type != SymbolTypeBar120 && type != SymbolTypeBar50 && drawn != 9 && drawn != 21;
    }));
    ASSERT_EQ(screen->getRound().getWinCoins(), 0);
    step(1);
    // The balance is already 0 here, since the loss was booked at play; the hint has to wait so
    // that it does not give the result away.
    EXPECT_FALSE(hint->isVisible()) << "not while the light runs";
    ASSERT_TRUE(runUntilSettled());
    step(1);
    ASSERT_EQ(user()->getCoinsCount(), 0);
    EXPECT_TRUE(hint->isVisible());
    user()->chargeCoins(50);
    step(1);
    EXPECT_FALSE(hint->isVisible()) << "gone once coins come in";
}
