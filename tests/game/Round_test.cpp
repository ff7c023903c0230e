// The rules of a round with no screen: bets, the draw, settlement at the press, lucky runs
// and the gamble, each checked against the profile and against the save a restart reads.
#include "game/Round.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ZEVav/StringTableFixture.h"
#include "data/DataSource.h"
#include "data/GameUser.h"
#include "engine/base/AutoreleasePool.h"
#include "game/Slots.h"
#include "support/FreshSingletons.h"
#include "game/QVRandomHelper.h"
#include "game/RandomUtil.h"

namespace {

// Gives each test a profile of 1000 coins with rate modifier 0, already saved, and a generator
// with a fixed seed. Expected balances in the tests are worked out from that 1000.
class RoundTest : public testsupport::FreshSingletonsTest {
protected:
    void SetUp() override
    {
        FreshSingletonsTest::SetUp();
        // The folder has to exist before saveDataSource below writes the profile.
        std::filesystem::create_directories(folder.path() + "/writable");
        RandomUtil::lazyInitialize();
        quenvale::QVRandomHelper::initialize();
        // Seeding follows both initialisations, so neither can replace the fixed seed.
        srand48(1);
        user()->setCoinsCount(1000);
        user()->setRateModify(0);
        DataSource::saveDataSource();
    }
    void TearDown() override { FreshSingletonsTest::TearDown(); }

    // Looks the user up again on each call, because savedCoins drops the data source that a stored
    // pointer would belong to.
    static GameUser* user() { return DataSource::sharedDataSource()->getGameUser(); }
    // Drops the data source in memory, so the balance is read from the save as after a restart. A
    // change that was never saved shows up here as a wrong number.
    static int savedCoins()
    {
        DataSource::purgeDataSource();
        return user()->getCoinsCount();
    }

    /// Plays one round on a seed whose main draw stops on square, so no other round runs.
    static bool playStoppingOn(Round& round, int square)
    {
        for (int seed = 1; seed <= 5000; ++seed) {
            srand48(seed);
            if (Slots::sharedSlots()->spin() != square)
                continue;
            // The trial spin has used up draws, so the same seed is set again and play() repeats
            // the draw that stopped on the square. This relies on that draw being the first one
            // play() makes.
            srand48(seed);
            return round.play() == Round::PlayOutcome::Started;
        }
        return false;
    }

    /// Plays rounds (each finished and collected) until one wins; false when none did.
    static bool playUntilWin(Round& round)
    {
        for (int i = 0; i < 400; ++i) {
            if (round.play() != Round::PlayOutcome::Started)
                return false;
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
    // The bet is taken and the win credited at the press, while the light still runs. With a win
    // of 10 the balance is already 1000 - 3 + 10 = 1007.
    const int balance = 1000 - 3 + round.getWinCoins();
    EXPECT_EQ(user()->getCoinsCount(), balance);
    EXPECT_EQ(user()->getTotalBet(), 3);
    EXPECT_EQ(round.finishRun(), round.getWinCoins() > 0);
    // The balance read back equals the one at the press, so finishing the run adds nothing to it.
    EXPECT_EQ(savedCoins(), balance);
}

TEST_F(RoundTest, ASmallLuckyRunPaysOneSquareOnEachSideOfTheRing)
{
    Round round;
    for (int slot = 1; slot <= kBetSlotCount; ++slot)
        round.bet(slot, false);
    ASSERT_TRUE(playStoppingOn(round, 9));

    const int first = round.getSmallLuckyIndex1(), second = round.getSmallLuckyIndex2();
    // One square comes from 9 to 21 and the other from the rest of the ring, 22 to 8 across the
    // end.
    EXPECT_TRUE(first >= 9 && first <= 21) << first;
    EXPECT_FALSE(second >= 9 && second <= 21) << second;
    // An extra bonus may change the win, so the plain sum of two squares is compared only without
    // one.
    if (round.getExtraBonusType() == ExtraBonusNone) {
        EXPECT_EQ(round.getWinCoins(), round.squarePayout(first) + round.squarePayout(second));
    }
    EXPECT_EQ(user()->getCoinsCount(), 1000 - 8 + round.getWinCoins());
}

TEST_F(RoundTest, TheGambleMovesTheStakeAtThePressAndAWinCanBeGambledAgain)
{
    Round round;
    round.bet(8, false);
    // A bet of one coin costs at most 400 coins over the 400 rounds tried, so the 1000 coins
    // cannot run out first.
    ASSERT_TRUE(playUntilWin(round));
    const int coins = user()->getCoinsCount();
    const int stake = round.getStakeCoins();
    ASSERT_EQ(stake, round.getWinCoins());

    ASSERT_TRUE(round.gamble(1));
    const bool won = round.getRollNumber() >= 8;
    // The win was credited before the gamble, so the stake moves once more: with 1004 coins and a
    // stake of 5, a win gives 1009 and a loss 999.
    EXPECT_EQ(user()->getCoinsCount(), won ? coins + stake : coins - stake);
    EXPECT_EQ(round.getWinCoins(), won ? 2 * stake : 0);
    EXPECT_FALSE(round.gamble(1)) << "a second press while the roll runs is refused";
    round.finishGamble();
    // A won gamble returns to the pending state, from which the doubled win can be staked again; a
    // lost one ends the round.
    EXPECT_EQ(round.getGameState(), won ? GameStateWinPending : GameStateIdle);
    EXPECT_EQ(savedCoins(), won ? coins + stake : coins - stake);
}

TEST_F(RoundTest, ATutorialRoundDrawsTheBigPrizeOfItsBetAndSettlesNothing)
{
    Round round(true);
    round.bet(2, false); // seven
    ASSERT_EQ(round.play(), Round::PlayOutcome::Started);
    // getSymbolIndex draws among the squares of a kind. This kind has a single square, so the
    // second draw gives the same index.
    EXPECT_EQ(round.getWinIndex(), Slots::sharedSlots()->getSymbolIndex(SymbolTypeSeven40));
    EXPECT_GT(round.getWinCoins(), 0);
    EXPECT_EQ(user()->getCoinsCount(), 1000);
    round.scriptNextRoll(14);
    ASSERT_TRUE(round.finishRun());
    ASSERT_TRUE(round.gamble(1));
    EXPECT_EQ(round.getRollNumber(), 14);
    // Neither the bet, the win nor the gamble reached the save, which still holds the 1000 coins
    // from the set-up.
    EXPECT_EQ(savedCoins(), 1000);
}

} // namespace
