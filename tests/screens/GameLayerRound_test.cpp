// The rules of a round on the play screen, run without drawing: bets, play and its
// settlement with the profile, payouts, lucky runs, the rescue round, the near-miss
// replacement, the gamble and the rate prompt.
#include <cstdio>
#include <ostream>
#include <set>

#include "PlayScreenFixture.h"
#include "engine/base/Clock.h"
#include "screens/PlayScreenAlerts.h"
#include "game/Symbol.h"

using namespace playtest;

namespace {

// Whether the factory yields a store alert decides what the store tests expect: with null they
// look for a lowered store flag and no tagged child, so the same assertions hold either way.
bool storeAvailable()
{
    return PlayScreenAlerts::createStoreAlert() != nullptr;
}

// Looks at direct children only. Each comparison adds 0 or 1, so the result tells one alert from
// two stacked ones, which a lookup by tag could not.
int childrenTagged(const engine::Node* node, int tag)
{
    int n = 0;
    for (const auto& child : node->getChildren())
        n += child->getTag() == tag;
    return n;
}

// Wraps any integer onto the 24 squares. C++ keeps the sign in the remainder, so -1 gives -1, then
// 23 after adding 24; the outer remainder brings 24 to 47 back into range.
int kindAt(int position)
{
    return Slots::sharedSlots()->getSymbol(((position % 24) + 24) % 24)->getSymbolType();
}

// Rounds are driven by hand here: a test plays, ends the light and collects, in that order,
// without waiting for animations.
class PlayScreenRound : public PlayScreenTest {
protected:
    // The balance is set before the screen is created, so the credit label and the bet limits
    // start from it.
    GameLayer* screenWithCoins(int coins)
    {
        user()->setCoinsCount(coins);
        return offStageScreen();
    }
    /// The light has run: the win is pending, or the round is over.
    void endLight() { screen->finishOneBet(); }
    // Play is pressed only while a win is pending. After a losing round the screen is already
    // idle, and the same press would repeat the bets and start another round.
    void collect()
    {
        if (screen->getGameState() == GameStateWinPending)
            screen->playMenuItemAction(nullptr);
    }
    /// A pending win, from a round with one coin on every slot.
    void pendingWin()
    {
        // A failed ASSERT leaves only this helper, not the calling test, so callers that depend on
        // the pending state go on to their own checks.
        ASSERT_TRUE(playUntil([](GameLayer& s) { return s.getWinCoins() > 0; }));
        endLight();
        ASSERT_EQ(screen->getGameState(), GameStateWinPending);
    }
};

} // namespace

// The credit label shows the balance less the placed bets, so 1000 coins with 99 on Bar read 901.
// The balance itself stays at 1000 until play.
TEST_F(PlayScreenRound, ASlotAt99WrapsToZeroOnATapAndStaysUnderAutoRepeat)
{
    screenWithCoins(1000);
    bet(BetSlotBar, 99);
    EXPECT_EQ(screen->getBetCount(BetSlotBar), 99);
    EXPECT_EQ(screen->getCoinsLabel()->getTargetCount(), 901);
    EXPECT_EQ(screen->getBetCountLabel(BetSlotBar)->getString(), "99");

    // One tap beyond 99 empties the slot instead of being refused, and the label keeps two digits,
    // "00".
    bet(BetSlotBar);
    EXPECT_EQ(screen->getBetCount(BetSlotBar), 0);
    EXPECT_EQ(screen->getTotalBet(), 0);
    EXPECT_EQ(screen->getCoinsLabel()->getTargetCount(), 1000) << "the slot's coins return to the credit";
    EXPECT_EQ(screen->getBetCountLabel(BetSlotBar)->getString(), "00");

    bet(BetSlotBar, 99);
    BetMenuItem* held = screen->getBetMenuItem(BetSlotBar);
    // Holds the button without completing a tap, then feeds the repeat by hand: 40 ticks of 0.1
    // stand for four seconds. The repeat has to stop at 99, because wrapping as a tap does would
    // throw the player's bet away while the button is held.
    held->selected();
    for (int tick = 0; tick < 40; ++tick)
        held->autoBet(0.1f);
    held->unselected();
    EXPECT_EQ(screen->getBetCount(BetSlotBar), 99);
    EXPECT_EQ(user()->getCoinsCount(), 1000) << "betting moves no coins";
}

// All 99 coins lie on Bar, so both taps on Seven are refused, yet only one store alert may appear.
// Wrapping Bar needs no coin and is still allowed; it frees the 99 coins, after which Seven
// accepts a bet.
TEST_F(PlayScreenRound, WithNoCoinLeftATapIsRefusedOnceButASlotAt99StillWraps)
{
    screenWithCoins(99);
    bet(BetSlotBar, 99);
    bet(BetSlotSeven);
    bet(BetSlotSeven);
    EXPECT_EQ(screen->getBetCount(BetSlotSeven), 0);
    EXPECT_EQ(screen->getIsStoreShowing(), storeAvailable());
    EXPECT_EQ(childrenTagged(screen.get(), GameLayer::kStoreAlertTag), storeAvailable() ? 1 : 0);

    bet(BetSlotBar);
    EXPECT_EQ(screen->getBetCount(BetSlotBar), 0);
    EXPECT_EQ(childrenTagged(screen.get(), GameLayer::kStoreAlertTag), storeAvailable() ? 1 : 0);
    bet(BetSlotSeven);
    EXPECT_EQ(screen->getBetCount(BetSlotSeven), 1);
}

// The rate modifier and the round count must stay at 0 too: an empty play may not count as a
// round, or repeated presses would improve the gamble's odds.
TEST_F(PlayScreenRound, PlayWithoutBetsOnlyClicks)
{
    screenWithCoins(100);
    screen->playMenuItemAction(nullptr);
    EXPECT_EQ(screen->getGameState(), GameStateIdle);
    EXPECT_EQ(screen->getRoundCount(), 0);
    EXPECT_EQ(user()->getCoinsCount(), 100);
    EXPECT_EQ(user()->getRateModify(), 0);
    EXPECT_EQ(effects("randombet.wav"), 1u);
}

// Win and bet are both booked when play is pressed, before the light has run. A round that wins 20
// on a total bet of 8 raises the balance by 12 at once, in memory and in the save.
TEST_F(PlayScreenRound, EveryRoundIsSettledAtPlayAndTheSaveHoldsTheTrueBalance)
{
    screenWithCoins(100000);
    for (int slot = 1; slot <= 8; ++slot)
        bet(slot);
    int lifetimeBet = 0, lifetimeWin = 0;
    for (int round = 1; round <= 40; ++round) {
        // Seeds the generator behind the draws with the round number, so a failure named by its
        // round can be repeated.
        srand48(round);
        int before = user()->getCoinsCount();
        // The first press uses the bets placed above; each later one finds the screen idle with
        // the old bets on the board and stakes them again.
        screen->playMenuItemAction(nullptr);
        ASSERT_EQ(screen->getGameState(), GameStateRunning);
        EXPECT_EQ(screen->getTotalBet(), 8) << "the board's bets are repeated";
        lifetimeBet += 8;
        lifetimeWin += screen->getWinCoins();
        EXPECT_EQ(user()->getCoinsCount(), before + screen->getWinCoins() - 8);
        EXPECT_EQ(savedCoins(), before + screen->getWinCoins() - 8) << "round " << round;
        EXPECT_EQ(user()->getTotalBet(), lifetimeBet);
        EXPECT_EQ(user()->getTotalBonus(), lifetimeWin);
        // Grows by one with each round and stops at 20, so rounds 20 to 40 all expect 20.
        EXPECT_EQ(user()->getRateModify(), std::min(round, 20));
        EXPECT_EQ(screen->getRoundCount(), round);
        endLight();
        collect();
        // Must hold after a lost round as well, where collect does nothing and the label has to
        // arrive at the settled balance by itself.
        EXPECT_EQ(screen->getCoinsLabel()->getTargetCount(), user()->getCoinsCount());
    }
}

// The repeated bet of 6 is checked against the current balance. With 5 coins the press leaves the
// screen idle, counts no round and asks for the store.
TEST_F(PlayScreenRound, RepeatingBetsThatTheBalanceNoLongerCoversMovesNoCoins)
{
    screenWithCoins(100);
    bet(BetSlotApple, 6);
    screen->playMenuItemAction(nullptr);
    endLight();
    collect();
    // Set after the round is over, because its settlement may have changed the balance by an
    // unknown win.
    user()->setCoinsCount(5);
    int rounds = screen->getRoundCount();
    screen->playMenuItemAction(nullptr);
    EXPECT_EQ(screen->getGameState(), GameStateIdle);
    EXPECT_EQ(screen->getRoundCount(), rounds);
    EXPECT_EQ(user()->getCoinsCount(), 5);
    EXPECT_EQ(screen->getIsStoreShowing(), storeAvailable());
}

TEST_F(PlayScreenRound, EverySquarePaysItsMultipleTimesTheBetOnItsSlot)
{
    offStageScreen();
    user()->setCoinsCount(1000);
    // Slot n gets n coins, so a payout booked on the wrong slot gives a different product in most
    // places of the table.
    for (int slot = 1; slot <= 8; ++slot)
        bet(slot, slot); // Bar 1, Seven 2, Star 3, Melon 4, Ring 5, Pear 6, Orange 7, Apple 8
    // Each entry is multiple times bet: square 0 pays 10 x 7 = 70 and square 3 pays 120 x 1 = 120.
    // Squares 9 and 21 pay 0, since they are the lucky ones that start extra runs.
    constexpr int expected[24] = {70, 100, 50, 120, 40, 24, 90, 80, 12, 0,  40, 21,
                                  70, 100, 6,  80,  40, 18, 90, 9,  90, 0, 40, 15};
    for (int position = 0; position < 24; ++position)
        EXPECT_EQ(screen->squarePayout(position), expected[position]) << "position " << position;
    // With these bets the three extras pay 80 + 90 + 80 = 250, 100 + 90 + 70 = 260, and 160. The
    // last equals the four squares worth 40 in the table, at 4, 10, 16 and 22.
    EXPECT_EQ(screen->extraBonusPayout(ExtraBonusDaSanYuan), 40 * 2 + 30 * 3 + 20 * 4);
    EXPECT_EQ(screen->extraBonusPayout(ExtraBonusXiaoSanYuan), 20 * 5 + 15 * 6 + 10 * 7);
    EXPECT_EQ(screen->extraBonusPayout(ExtraBonusDaSiXi), 20 * 8);

    // The train covers its end square and the two before it, counted backwards across the seam of
    // the ring: 70 + 15 + 40 = 125.
    screen->countBounsAfterOneRound(0, true);
    EXPECT_EQ(screen->getWinCoins(), 70 + 15 + 40) << "a train ending at 0 pays 0, 23 and 22";
}

// One low-balance round: the balance and the single bet going in, then whether the rescue fires
// and the extra bonus and win it must give. The last two are read only when it fires.
struct RescueCase {
    int coins;
    BetSlot slot;
    int bet;
    bool rescued;
    ExtraBonusType extra;
    int win;
};

// GoogleTest finds this by the argument's type and uses it to name a failing case; without it the
// raw bytes of the struct would be printed.
void PrintTo(const RescueCase& c, std::ostream* os)
{
    *os << c.coins << " coins, " << c.bet << " on slot " << int(c.slot);
}

// Takes its parameter through the interface class, so the round helpers of the fixture stay
// usable.
class Rescue : public PlayScreenRound, public ::testing::WithParamInterface<RescueCase> {};

TEST_P(Rescue, ALowBalanceIsRescuedOnceWithASureWin)
{
    const RescueCase& c = GetParam();
    screenWithCoins(c.coins);
    bet(c.slot, c.bet);
    screen->playMenuItemAction(nullptr);
    EXPECT_EQ(user()->getSaved(), c.rescued);
    // The balance of 20 lies just outside the rescue. Its round is an ordinary random one, so
    // nothing more can be said about its result.
    if (!c.rescued)
        return;
    // Square 3 is the Bar square that pays 120. A bet on Bar therefore wins there directly, and
    // the other slots win through the extra bonus.
    EXPECT_EQ(screen->getWinIndex(), 3);
    EXPECT_EQ(screen->getExtraBonusType(), c.extra);
    EXPECT_EQ(screen->getWinCoins(), c.win);
    // For 19 coins with 1 on Apple this is 19 + 20 - 1 = 38.
    EXPECT_EQ(savedCoins(), c.coins + c.win - c.bet);
    EXPECT_TRUE(user()->getSaved()) << "the rescue is saved";

    // Never again for this profile, however low the balance.
    for (int round = 0; round < 20; ++round) {
        // Each pass closes the previous round first, then lowers the balance again, since the win
        // just paid would otherwise lift it above the rescue limit.
        endLight();
        collect();
        user()->setCoinsCount(c.coins);
        screen->playMenuItemAction(nullptr);
        EXPECT_EQ(screen->getExtraBonusType(), ExtraBonusNone);
    }
}

// 19 is the highest balance rescued and 20 the first that is not. The wins follow from the bets:
// Apple 1 x 20, Bar 2 x 120 = 240, Seven 1 x 40, Pear 1 x 15.
INSTANTIATE_TEST_SUITE_P(PlayScreenRound, Rescue,
    ::testing::Values(RescueCase{19, BetSlotApple, 1, true, ExtraBonusDaSiXi, 20},
                      RescueCase{19, BetSlotBar, 2, true, ExtraBonusNone, 240},
                      RescueCase{19, BetSlotSeven, 1, true, ExtraBonusDaSanYuan, 40},
                      RescueCase{1, BetSlotPear, 1, true, ExtraBonusXiaoSanYuan, 15},
                      RescueCase{20, BetSlotApple, 1, false, ExtraBonusNone, 0}));

// The replacement only picks prizes without a bet. With all eight slots backed there is none, so
// the light stays on square 0, where a new screen starts.
TEST_F(PlayScreenRound, NearMissNeverMovesTheLightWhenEverySlotHasABet)
{
    screenWithCoins(1000);
    for (int slot = 1; slot <= 8; ++slot)
        bet(slot);
    for (int seed = 1; seed <= 200; ++seed) {
        srand48(seed);
        screen->replaceSymbol();
        EXPECT_EQ(screen->getWinIndex(), 0);
    }
}

TEST_F(PlayScreenRound, NearMissMovesTheLightOfALosingRoundOntoAnUnbackedBigPrize)
{
    screenWithCoins(1000);
    bet(BetSlotBar);
    // The kinds a near miss may land on. The two Bar kinds belong to the set but are excluded
    // further down, because Bar carries the bet.
    const std::set<int> bigPrizes = {SymbolTypeBar120, SymbolTypeBar50, SymbolTypeSeven40, SymbolTypeStar30,
                                     SymbolTypeMelon20, SymbolTypeRing20, SymbolTypePear15, SymbolTypeOrange10,
                                     SymbolTypeApple5};
    int moved = 0, kept = 0;
    for (int seed = 1; seed <= 300; ++seed) {
        srand48(seed);
        // Draws the number that replaceSymbol will draw first, then seeds again so the call sees
        // the same sequence. An extra draw at the start of replaceSymbol would break this
        // prediction.
        bool coinDrawPasses = quenvale::QVRandomHelper::random0_1() < 0.5f;
        srand48(seed);
        // The light is not put back between seeds, so the starting square is whatever the last
        // move left, and a kept light is compared with that.
        int before = screen->getWinIndex();
        screen->replaceSymbol();
        int kind = kindAt(screen->getWinIndex());
        if (!coinDrawPasses) {
            EXPECT_EQ(screen->getWinIndex(), before) << "seed " << seed;
            ++kept;
            continue;
        }
        ++moved;
        EXPECT_TRUE(bigPrizes.count(kind)) << "seed " << seed << " kind " << kind;
        EXPECT_NE(betSlotOfSymbolType(kind), BetSlotBar) << "seed " << seed;
        // A move must leave a losing round lost: the new square pays nothing with the bets on the
        // board.
        EXPECT_EQ(screen->squarePayout(screen->getWinIndex()), 0);
    }
    // Guards against a loop that only ever took one branch and so proved half of the rule.
    EXPECT_GT(moved, 0);
    EXPECT_GT(kept, 0);
}

TEST_F(PlayScreenRound, LuckyRunsPayTheirExtraSquares)
{
    // Plenty of coins, because it may take many rounds at 8 coins each until the light stops on a
    // given lucky square.
    screenWithCoins(1000000);
    for (int slot = 1; slot <= 8; ++slot)
        bet(slot);
    ASSERT_TRUE(playUntil([](GameLayer& s) { return s.getWinIndex() == 9; }));
    // The small lucky square sends the light to two more squares, one from 10 to 20 and one from
    // 22 round to 8. Neither range holds 9 or 21, so a lucky run cannot set off another.
    int first = screen->getSmallLuckyIndex1(), second = screen->getSmallLuckyIndex2();
    EXPECT_GE(first, 10);
    EXPECT_LE(first, 20);
    EXPECT_TRUE(second <= 8 || second >= 22) << second;
    EXPECT_EQ(screen->getWinCoins(), screen->squarePayout(first) + screen->squarePayout(second));
    endLight();
    collect();

    ASSERT_TRUE(playUntil([](GameLayer& s) { return s.getWinIndex() == 21; }));
    int end = screen->getBigLuckyIndex();
    EXPECT_GE(end, 0);
    EXPECT_LE(end, 20);
    // The train lies on end, end - 1 and end - 2, so an end of 9, 10 or 11 would cover square 9.
    // Ends from 21 to 23 would cover 21, and the upper limit of 20 rules those out.
    EXPECT_TRUE(end < 9 || end > 11) << "a train never covers a lucky square: " << end;
    // end + 22 is end - 2 on a ring of 24. The arguments can leave 0 to 23, such as -1 for an end
    // of 0 or 42 for an end of 20, so squarePayout has to wrap them.
    EXPECT_EQ(screen->getWinCoins(),
              screen->squarePayout(end) + screen->squarePayout(end - 1) + screen->squarePayout(end + 22));
}

TEST_F(PlayScreenRound, WhileTheLightRunsOnlyTheBetSoundsAnswer)
{
    engine::ClockPin clock(1.8e9);
    screenWithCoins(100);
    bet(BetSlotApple, 2);
    screen->playMenuItemAction(nullptr);
    const int coins = user()->getCoinsCount();
    using Action = void (GameLayer::*)(engine::Ref*);
    // Calls all five actions through member pointers with a null sender, going past any disabled
    // button: the actions themselves must refuse while the light runs.
    for (Action action : {&GameLayer::playMenuItemAction, &GameLayer::leftMenuItemAction,
                          &GameLayer::rightMenuItemAction, &GameLayer::betBigMenuItemAction,
                          &GameLayer::betSmallMenuItemAction})
        (screen.get()->*action)(nullptr);
    // Counted first, since placing the two coins may already have played the sound.
    size_t appleSounds = effects("apple.wav");
    clock.advance(0.5);
    bet(BetSlotApple);
    EXPECT_EQ(effects("apple.wav"), appleSounds + 1);
    EXPECT_EQ(screen->getBetCount(BetSlotApple), 2);
    EXPECT_EQ(screen->getGameState(), GameStateRunning);
    EXPECT_EQ(screen->getRoundCount(), 1);
    EXPECT_EQ(user()->getCoinsCount(), coins);
    EXPECT_EQ(effects("randomspin.wav"), 0u);
}

// One tap does three things in order: it collects the win, clears the old bets and places one
// coin. The credit therefore jumps to the balance less 1.
TEST_F(PlayScreenRound, ABetTapCollectsAPendingWinAndStartsNewBets)
{
    screenWithCoins(1000);
    for (int slot = 1; slot <= 8; ++slot)
        bet(slot);
    pendingWin();
    bet(BetSlotMelon);
    EXPECT_EQ(screen->getGameState(), GameStateIdle);
    EXPECT_EQ(screen->getWinLabel()->getTargetCount(), 0);
    EXPECT_EQ(screen->getCoinsLabel()->getCurrentCount(), user()->getCoinsCount() - 1);
    EXPECT_EQ(effects("randombetwin.wav"), 1u);
    EXPECT_EQ(screen->getTotalBet(), 1) << "the previous round's bets were cleared";
    EXPECT_EQ(screen->getBetCount(BetSlotMelon), 1);
}

TEST_F(PlayScreenRound, PlayCollectsAPendingWinWithoutStartingARound)
{
    screenWithCoins(1000);
    for (int slot = 1; slot <= 8; ++slot)
        bet(slot);
    pendingWin();
    // The win was added when the round was played, so collecting it only moves the display and
    // must leave this number unchanged.
    int coins = user()->getCoinsCount();
    screen->playMenuItemAction(nullptr);
    EXPECT_EQ(screen->getGameState(), GameStateIdle);
    EXPECT_EQ(screen->getRoundCount(), 1);
    EXPECT_EQ(user()->getCoinsCount(), coins);
    EXPECT_EQ(screen->getCoinsLabel()->getCurrentCount(), coins);
}

TEST_F(PlayScreenRound, TheStakeDoublesHalvesAndIsHeldToTheBalance)
{
    screenWithCoins(1000);
    bet(BetSlotApple);
    ASSERT_TRUE(playUntil([](GameLayer& s) { return s.getWinCoins() == 5; }));
    endLight();
    ASSERT_EQ(screen->getStakeCoins(), 5);
    // Halving rounds up, 5 to 3 to 2 to 1, and then 1 goes to 0, so the player can take the whole
    // win off the table.
    for (int expected : {3, 2, 1, 0}) {
        screen->rightMenuItemAction(nullptr);
        EXPECT_EQ(screen->getStakeCoins(), expected);
        EXPECT_EQ(screen->getWinLabel()->getCurrentCount(), expected);
        // The balance already holds the win, so the credit shows what remains beside the stake;
        // the two labels together make up the balance.
        EXPECT_EQ(screen->getCoinsLabel()->getCurrentCount(), user()->getCoinsCount() - expected);
    }
    screen->betBigMenuItemAction(nullptr);
    EXPECT_EQ(screen->getGameState(), GameStateWinPending) << "nothing to gamble with a stake of 0";

    // The left button stakes twice the win, 2 x 5 = 10, and not twice the present stake, which
    // would stay at 0.
    screen->leftMenuItemAction(nullptr);
    EXPECT_EQ(screen->getStakeCoins(), 10);
    user()->setCoinsCount(9);
    screen->leftMenuItemAction(nullptr);
    EXPECT_EQ(screen->getStakeCoins(), 5) << "a balance below twice the win stakes the win itself";
    EXPECT_EQ(screen->getCoinsLabel()->getCurrentCount(), 4);
}

TEST_F(PlayScreenRound, TheGambleIsSettledWhenBigOrSmallIsPressed)
{
    screenWithCoins(100000);
    for (int slot = 1; slot <= 8; ++slot)
        bet(slot);
    // The loop ends once all four pairs of choice and outcome have been seen; 200 seeds are the
    // upper limit.
    std::set<std::pair<int, bool>> seen; // choice, won
    for (int seed = 1; seed <= 200 && seen.size() < 4; ++seed) {
        pendingWin();
        int choice = 1 + seed % 2;
        int coins = user()->getCoinsCount(), stake = screen->getStakeCoins();
        // Works out the result ahead by making the same two draws in the same order, first the
        // chance and then the roll, and then seeds again for the real press. gambleChance is read
        // before the press, which changes the stake and balance.
        srand48(seed);
        bool chosenSideWins = quenvale::QVRandomHelper::random0_1() < screen->gambleChance();
        // Tells on which side the roll lands, not whether the player won: a lost bet on small
        // gives a big number.
        bool big = choice == 1 ? chosenSideWins : !chosenSideWins;
        int roll = big ? quenvale::QVRandomHelper::randomIntBetween(8, 15) : quenvale::QVRandomHelper::randomIntBetween(1, 8);
        srand48(seed);
        if (choice == 1)
            screen->betBigMenuItemAction(nullptr);
        else
            screen->betSmallMenuItemAction(nullptr);
        ASSERT_EQ(screen->getGameState(), GameStateRunning);
        EXPECT_EQ(screen->getRollNumber(), roll);
        seen.insert({choice, chosenSideWins});
        // coins already includes the pending win, so a gamble moves just the stake. With 1020
        // coins and a stake of 20 the save holds 1040 or 1000, before the number has stopped
        // rolling.
        EXPECT_EQ(savedCoins(), chosenSideWins ? coins + stake : coins - stake) << "seed " << seed;
        EXPECT_EQ(screen->getWinCoins(), chosenSideWins ? 2 * stake : 0);

        // One long step carries the rolling number past its end, where it shows the drawn roll in
        // two digits, 8 as "08", and the state changes.
        screen->updateRandomBet(3.1f);
        char shown[8];
        std::snprintf(shown, sizeof shown, "%02d", roll);
        EXPECT_EQ(screen->getRandomNumberLabel()->getString(), shown);
        EXPECT_EQ(screen->getGameState(), chosenSideWins ? GameStateWinPending : GameStateIdle);
        EXPECT_EQ(screen->getWinLabel()->getCurrentCount(), screen->getWinCoins());
        collect();
    }
    EXPECT_EQ(seen.size(), 4u) << "both choices both won and lost";
}

struct ChanceCase {
    int stake, coins, rateModify;
    double chance;
};

TEST(GambleChance, SmallStakesAndStakesBelowAThirdOfTheBalanceWinMoreOften)
{
    // Stakes up to 20 get 0.2 whatever the balance. Larger ones must lie below a third of it in
    // whole coins: 100 / 3 is 33, so 32 gets 0.2 and 33 only 0.05. The modifier adds hundredths
    // and is divided as float before widening, because a plain 0.07 would differ beyond the
    // comparison's tolerance.
    const ChanceCase cases[] = {
        {20, 100, 0, 0.2},  {21, 60, 0, 0.05}, {20, 10, 0, 0.2},  {32, 100, 0, 0.2},
        {33, 100, 0, 0.05}, {20, 100, 7, 0.2 + double(7 / 100.0f)}, {50, 100, 20, 0.05 + double(20 / 100.0f)},
    };
    for (const ChanceCase& c : cases)
        EXPECT_DOUBLE_EQ(GameLayer::gambleChanceFor(c.stake, c.coins, c.rateModify), c.chance)
            << "stake " << c.stake << " coins " << c.coins;
}

TEST(RatePrompt, OnlyAfterABigEnoughWinFromTheTenthRoundOnceADayThreeTimesUntilRated)
{
    // Facts that only just qualify: 30 coins won, round 10, one second more than a day since the
    // last prompt, two prompts shown.
    const GameLayer::RatePromptFacts due{30, 10, false, 10, 86401, false, 2};
    EXPECT_TRUE(GameLayer::isRateAlertDue(due));
    // Works on a fresh copy for each change, so every expectation below tests one condition alone
    // and not the sum of earlier changes.
    auto with = [due](auto change) {
        GameLayer::RatePromptFacts facts = due;
        change(facts);
        return GameLayer::isRateAlertDue(facts);
    };
    EXPECT_FALSE(with([](auto& f) { f.winCoins = 29; }));
    EXPECT_FALSE(with([](auto& f) { f.helpMode = true; }));
    EXPECT_FALSE(with([](auto& f) { f.roundCount = 9; }));
    EXPECT_FALSE(with([](auto& f) { f.secondsSinceLastPrompt = 86400; }));
    EXPECT_FALSE(with([](auto& f) { f.didRate = true; }));
    EXPECT_FALSE(with([](auto& f) { f.promptsShown = 3; }));
}
