// The rules of a round with no screen: bets, the draw, settlement at the press, lucky runs
// and the gamble, each checked against the profile and against the save a restart reads.
#include "game/Round.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <set>

#include "ZEVav/StringTableFixture.h"
#include "data/DataSource.h"
#include "data/GameUser.h"
#include "engine/base/AutoreleasePool.h"
#include "game/QVRandomHelper.h"
#include "game/RandomUtil.h"
#include "game/Slots.h"
#include "game/Symbol.h"
#include "support/FreshSingletons.h"

namespace {

// Gives each test fresh singletons and a saved profile of 1000 coins with no rate change. Tests
// compare the profile in memory through user and the stored one through savedCoins.
class RoundTest : public testsupport::FreshSingletonsTest {
protected:
    void SetUp() override
    {
        FreshSingletonsTest::SetUp();
        std::filesystem::create_directories(folder.path() + "/writable");
        RandomUtil::lazyInitialize();
        quenvale::QVRandomHelper::initialize();
        // Seeding comes after both initialisers, so the drand48 sequence starts from seed 1
        // whatever they did with it.
        srand48(1);
        user()->setCoinsCount(1000);
        user()->setRateModify(0);
        // Stored at once so that savedCoins finds 1000 even when a test saves nothing, as the
        // tutorial test expects.
        DataSource::saveDataSource();
    }
    void TearDown() override { FreshSingletonsTest::TearDown(); }

    // Asks DataSource again on each call, because savedCoins purges it and a GameUser pointer from
    // before the purge must not be kept.
    static GameUser* user() { return DataSource::sharedDataSource()->getGameUser(); }
    // Drops the data in memory so that the next access has to load the save, as after a restart.
    // Later calls to user see the reloaded profile.
    static int savedCoins()
    {
        DataSource::purgeDataSource();
        return user()->getCoinsCount();
    }

    /// Plays one round on a seed whose main draw stops on square, so no other round runs.
    static bool playStoppingOn(Round& round, int square)
    {
        // Tries a seed with a bare spin and, when it hits the wanted square, sets the same seed
        // again so that play repeats the draw. This works only while the spin is the first random
        // number that play takes.
        for (int seed = 1; seed <= 5000; ++seed) {
            srand48(seed);
            if (Slots::sharedSlots()->spin() != square)
                continue;
            srand48(seed);
            return round.play() == Round::PlayOutcome::Started;
        }
        return false;
    }

    /// Plays rounds (each finished and collected) until one wins; false when none did.
    static bool playUntilWin(Round& round)
    {
        // With a bet of 1 coin, 400 lost rounds leave 600 of the 1000 coins, so the balance can
        // neither run out nor fall below the rescue limit of 20.
        for (int i = 0; i < 400; ++i) {
            if (round.play() != Round::PlayOutcome::Started)
                return false;
            // The winning round is finished but its win is not collected, which is the state in
            // which a gamble can start.
            if (round.finishRun())
                return true;
        }
        return false;
    }

    StringTableFolder folder;
};

TEST_F(RoundTest, ARoundIsSettledWhenPlayIsPressedAndTheSaveHoldsIt)
{
    Round round;
    round.bet(8, false); // apple
    round.bet(8, false);
    round.bet(1, false); // bar
    ASSERT_EQ(round.getTotalBet(), 3);

    ASSERT_EQ(round.play(), Round::PlayOutcome::Started);
    EXPECT_EQ(round.getGameState(), GameStateRunning);
    // The draw is not fixed here, so the expected balance is built from the win the round reports:
    // 997 without a win, 1002 with a win of 5.
    const int balance = 1000 - 3 + round.getWinCoins();
    EXPECT_EQ(user()->getCoinsCount(), balance);
    EXPECT_EQ(user()->getTotalBet(), 3);
    EXPECT_EQ(round.creditWhileRunning(), 1000 - 3) << "the win shows only once the light stops";
    EXPECT_EQ(round.finishRun(), round.getWinCoins() > 0);
    // Comes last because it reloads the profile that the checks above read from memory.
    EXPECT_EQ(savedCoins(), balance);
}

// Stopping on square 9 starts the small lucky run, which lights one square from 9 to 21 and one
// from the rest of the ring.
TEST_F(RoundTest, ASmallLuckyRunPaysOneSquareOnEachSideOfTheRing)
{
    Round round;
    for (int slot = 1; slot <= kBetSlotCount; ++slot)
        round.bet(slot, false);
    ASSERT_TRUE(playStoppingOn(round, 9));

    const int first = round.getSmallLuckyIndex1(), second = round.getSmallLuckyIndex2();
    EXPECT_TRUE(first >= 9 && first <= 21) << first;
    EXPECT_FALSE(second >= 9 && second <= 21) << second;
    // An extra bonus adds its own payout, so the sum of the two squares is compared only when
    // there is none.
    if (round.getExtraBonusType() == ExtraBonusNone) {
        EXPECT_EQ(round.getWinCoins(), round.squarePayout(first) + round.squarePayout(second));
    }
    EXPECT_EQ(user()->getCoinsCount(), 1000 - 8 + round.getWinCoins());
}

TEST_F(RoundTest, TheGambleMovesTheStakeAtThePressAndAWinCanBeGambledAgain)
{
    Round round;
    round.bet(8, false);
    ASSERT_TRUE(playUntilWin(round));
    // The win was already paid in when play was pressed, so a lost gamble takes the stake back
    // out. With 1004 coins and a stake of 5, winning leaves 1009 coins and a win of 10, losing
    // leaves 999 and a win of 0.
    const int coins = user()->getCoinsCount();
    const int stake = round.getStakeCoins();
    ASSERT_EQ(stake, round.getWinCoins());

    ASSERT_TRUE(round.gamble(1));
    // For the side passed as 1, a roll of 8 or more wins.
    const bool won = round.getRollNumber() >= 8;
    EXPECT_EQ(user()->getCoinsCount(), won ? coins + stake : coins - stake);
    EXPECT_EQ(round.getWinCoins(), won ? 2 * stake : 0);
    EXPECT_FALSE(round.gamble(1)) << "a second press while the roll runs is refused";
    round.finishGamble();
    // Winning returns the round to the pending state, from which the doubled win can be gambled
    // again; losing ends it.
    EXPECT_EQ(round.getGameState(), won ? GameStateWinPending : GameStateIdle);
    EXPECT_EQ(savedCoins(), won ? coins + stake : coins - stake);
}

// Plays a whole tutorial round, with win and gamble, and checks that the profile and the save keep
// their 1000 coins. Only the displayed credit falls by the bet.
TEST_F(RoundTest, ATutorialRoundDrawsTheBigPrizeOfItsBetAndSettlesNothing)
{
    Round round(true);
    round.bet(2, false); // seven
    ASSERT_EQ(round.play(), Round::PlayOutcome::Started);
    EXPECT_EQ(round.getWinIndex(), Slots::sharedSlots()->getSymbolIndex(SymbolTypeSeven40));
    EXPECT_GT(round.getWinCoins(), 0);
    EXPECT_EQ(user()->getCoinsCount(), 1000);
    EXPECT_EQ(round.creditWhileRunning(), 1000 - 1) << "the tutorial shows its bet taken";
    // Fixes the roll in advance, so it has to be set before gamble is called.
    round.scriptNextRoll(14);
    ASSERT_TRUE(round.finishRun());
    ASSERT_TRUE(round.gamble(1));
    EXPECT_EQ(round.getRollNumber(), 14);
    EXPECT_EQ(savedCoins(), 1000);
}

// Betting a different number of coins on each slot ties each payout to its slot: a square that
// used the wrong bet would in general give another product.
TEST_F(RoundTest, EverySquarePaysItsMultipleTimesTheBetOnItsSlot)
{
    Round round;
    for (int slot = 1; slot <= 8; ++slot) {
        for (int i = 0; i < slot; ++i)
            round.bet(slot, false); // Bar 1, Seven 2, Star 3, Melon 4, Ring 5, Pear 6, Orange 7, Apple 8
    }
    // Listed by position on the ring. Position 3 pays 120 times the 1 coin on Bar; positions 9 and
    // 21 pay nothing themselves.
    constexpr int expected[24] = {
        70, 100, 50, 120, 40, 24, 90, 80, 12, 0, 40, 21, 70, 100, 6, 80, 40, 18, 90, 9, 90, 0, 40, 15};
    for (int position = 0; position < 24; ++position)
        EXPECT_EQ(round.squarePayout(position), expected[position]) << "position " << position;
    // An extra bonus sums several multiples, each times the bet on its own slot. Here that is 80 +
    // 90 + 80 = 250, then 100 + 90 + 70 = 260, then 160.
    EXPECT_EQ(round.extraBonusPayout(ExtraBonusDaSanYuan), 40 * 2 + 30 * 3 + 20 * 4);
    EXPECT_EQ(round.extraBonusPayout(ExtraBonusXiaoSanYuan), 20 * 5 + 15 * 6 + 10 * 7);
    EXPECT_EQ(round.extraBonusPayout(ExtraBonusDaSiXi), 20 * 8);

    // The train runs backward and wraps from 0 to 23, so the win is 70 + 15 + 40 = 125.
    round.countBounsAfterOneRound(0, true);
    EXPECT_EQ(round.getWinCoins(), 70 + 15 + 40) << "a train ending at 0 pays 0, 23 and 22";
}

// The balance before the round, the slot and number of coins bet, and then the rescue, bonus and
// win expected.
struct RescueCase {
    int coins;
    BetSlot slot;
    int bet;
    bool rescued;
    ExtraBonusType extra;
    int win;
};

// GoogleTest finds this through the namespace of RescueCase, so both must stay in the same one for
// failures to show readable cases.
void PrintTo(const RescueCase& c, std::ostream* os)
{
    *os << c.coins << " coins, " << c.bet << " on slot " << int(c.slot);
}

class Rescue : public RoundTest, public ::testing::WithParamInterface<RescueCase> {};

TEST_P(Rescue, ALowBalanceIsRescuedOnceWithASureWin)
{
    const RescueCase& c = GetParam();
    user()->setCoinsCount(c.coins);
    Round round;
    for (int i = 0; i < c.bet; ++i)
        round.bet(c.slot, false);
    round.play();
    EXPECT_EQ(user()->getSaved(), c.rescued);
    // Without a rescue the round is an ordinary random draw, so there is no fixed result to check.
    if (!c.rescued)
        return;
    // A rescue stops on position 3 whatever the bet. Two coins on Bar win 2 * 120 = 240 there;
    // with a bet on another slot the square pays nothing and the extra bonus supplies the win.
    EXPECT_EQ(round.getWinIndex(), 3);
    EXPECT_EQ(round.getExtraBonusType(), c.extra);
    EXPECT_EQ(round.getWinCoins(), c.win);
    // For 19 coins and 1 on Apple this is 19 + 20 - 1 = 38.
    EXPECT_EQ(savedCoins(), c.coins + c.win - c.bet);
    EXPECT_TRUE(user()->getSaved()) << "the rescue is saved";

    // Never again for this profile, however low the balance.
    for (int i = 0; i < 20; ++i) {
        // The round before must be finished, and its win collected if there was one, before the
        // next play.
        if (round.finishRun())
            round.collectWin();
        user()->setCoinsCount(c.coins);
        round.play();
        EXPECT_EQ(round.getExtraBonusType(), ExtraBonusNone);
    }
}

// The balances 19 and 20 mark the limit: with the same bet of 1 on Apple, 19 is rescued and 20 is
// not.
INSTANTIATE_TEST_SUITE_P(RoundTest, Rescue,
    ::testing::Values(RescueCase{19, BetSlotApple, 1, true, ExtraBonusDaSiXi, 20},
        RescueCase{19, BetSlotBar, 2, true, ExtraBonusNone, 240},
        RescueCase{19, BetSlotSeven, 1, true, ExtraBonusDaSanYuan, 40},
        RescueCase{1, BetSlotPear, 1, true, ExtraBonusXiaoSanYuan, 15},
        RescueCase{20, BetSlotApple, 1, false, ExtraBonusNone, 0}));

// A near miss needs a square whose slot has no bet. With each slot backed there is none, so the
// light stays at its starting position 0 for each seed.
TEST_F(RoundTest, NearMissNeverMovesTheLightWhenEverySlotHasABet)
{
    Round round;
    for (int slot = 1; slot <= 8; ++slot)
        round.bet(slot, false);
    for (int seed = 1; seed <= 200; ++seed) {
        srand48(seed);
        round.replaceSymbol();
        EXPECT_EQ(round.getWinIndex(), 0);
    }
}

TEST_F(RoundTest, NearMissMovesTheLightOfALosingRoundOntoAnUnbackedBigPrize)
{
    Round round;
    round.bet(BetSlotBar, false);
    const std::set<int> bigPrizes = {SymbolTypeBar120, SymbolTypeBar50, SymbolTypeSeven40, SymbolTypeStar30,
        SymbolTypeMelon20, SymbolTypeRing20, SymbolTypePear15, SymbolTypeOrange10, SymbolTypeApple5};
    // Brings a position into the range 0 to 23 before the lookup, so -1 becomes 23.
    auto kindAt = [](int position) {
        return Slots::sharedSlots()->getSymbol(((position % 24) + 24) % 24)->getSymbolType();
    };
    int moved = 0, kept = 0;
    for (int seed = 1; seed <= 300; ++seed) {
        srand48(seed);
        // Looks at the first draw that replaceSymbol will make; setting the seed again afterwards
        // lets it make the same one. Below 0.5 the light moves.
        bool coinDrawPasses = quenvale::QVRandomHelper::random0_1() < 0.5f;
        srand48(seed);
        // The round is not reset between seeds, so the light starts where the previous seed left
        // it.
        int before = round.getWinIndex();
        round.replaceSymbol();
        int kind = kindAt(round.getWinIndex());
        if (!coinDrawPasses) {
            EXPECT_EQ(round.getWinIndex(), before) << "seed " << seed;
            ++kept;
            continue;
        }
        ++moved;
        EXPECT_TRUE(bigPrizes.count(kind)) << "seed " << seed << " kind " << kind;
        // The set of big prizes includes the two Bar squares, but Bar has a bet here and must not
        // be chosen.
        EXPECT_NE(betSlotOfSymbolType(kind), BetSlotBar) << "seed " << seed;
        EXPECT_EQ(round.squarePayout(round.getWinIndex()), 0);
    }
    // These two counts make sure that both branches ran; otherwise the loop could pass without
    // testing one of them.
    EXPECT_GT(moved, 0);
    EXPECT_GT(kept, 0);
}

struct ChanceCase {
    int stake, coins, rateModify;
    double chance;
};

TEST(GambleChance, SmallStakesAndStakesBelowAThirdOfTheBalanceWinMoreOften)
{
    // A stake of up to 20 has the higher chance even with a balance of 10. Above that it must be
    // less than a third of the balance in whole coins: 100 / 3 is 33, so 32 qualifies and 33 does
    // not. The rate change is added as a percentage; it is divided as a float here because 0.07 as
    // a float and as a double differ by more than EXPECT_DOUBLE_EQ allows.
    const ChanceCase cases[] = {
        {20, 100, 0, 0.2},
        {21, 60, 0, 0.05},
        {20, 10, 0, 0.2},
        {32, 100, 0, 0.2},
        {33, 100, 0, 0.05},
        {20, 100, 7, 0.2 + double(7 / 100.0f)},
        {50, 100, 20, 0.05 + double(20 / 100.0f)},
    };
    for (const ChanceCase& c : cases)
        EXPECT_DOUBLE_EQ(Round::gambleChanceFor(c.stake, c.coins, c.rateModify), c.chance)
            << "stake " << c.stake << " coins " << c.coins;
}

TEST(RatePrompt, OnlyAfterABigEnoughWinFromTheTenthRoundOnceADayThreeTimesUntilRated)
{
    // A set of facts for which the prompt is just due: 30 coins won, the tenth round, one second
    // more than a day since the last prompt and two prompts shown.
    const Round::RatePromptFacts due{30, 10, false, 10, 86401, false, 2};
    EXPECT_TRUE(Round::isRateAlertDue(due));
    // Changes one fact in a copy, so each check below fails for a single reason. At exactly 86400
    // seconds the prompt is still held back.
    auto with = [due](auto change) {
        Round::RatePromptFacts facts = due;
        change(facts);
        return Round::isRateAlertDue(facts);
    };
    EXPECT_FALSE(with([](auto& f) { f.winCoins = 29; }));
    EXPECT_FALSE(with([](auto& f) { f.helpMode = true; }));
    EXPECT_FALSE(with([](auto& f) { f.roundCount = 9; }));
    EXPECT_FALSE(with([](auto& f) { f.secondsSinceLastPrompt = 86400; }));
    EXPECT_FALSE(with([](auto& f) { f.didRate = true; }));
    EXPECT_FALSE(with([](auto& f) { f.promptsShown = 3; }));
}

} // namespace
