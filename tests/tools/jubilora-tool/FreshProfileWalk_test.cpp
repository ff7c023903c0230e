#include "FreshProfileWalk.h"

#include <gtest/gtest.h>

#include <string>

#include "ModifierRange.h"

namespace {

std::vector<RoundOdds> oddsByModifier(const BetPattern& bets)
{
    std::vector<RoundOdds> odds;
    for (int modifier : ModifierRange::all())
        odds.push_back(RoundOdds::compute(bets, modifier));
    return odds;
}

BetPattern pattern(const char* text)
{
    std::string error;
    return BetPattern::parse(text, error).value_or(BetPattern::allSlots(1));
}

} // namespace

TEST(FreshProfileWalk, WhileNoOneCanRunDryTheMeanBalanceGrowsByEachRoundsExpectedNet)
{
    // Every round of all eight pays at least 3 of its 8 coins, so from 100 the balance
    // cannot reach the rescue's 19 before round 17.
    BetPattern bets = pattern("1,1,1,1,1,1,1,1");
    std::vector<RoundOdds> odds = oddsByModifier(bets);
    std::vector<WalkStep> steps = FreshProfileWalk::walk(bets, odds, 16);
    double expected = 100;
    for (const WalkStep& step : steps) {
        expected += odds[size_t(std::min(step.round - 1, 20))].expectedPayout - 8;
        EXPECT_NEAR(step.meanBalance, expected, expected * 1e-9) << step.round;
        EXPECT_NEAR(step.playing, 1.0, 1e-12) << step.round;
        EXPECT_EQ(step.rescued, 0.0) << step.round;
    }
}

TEST(FreshProfileWalk, TheRescueComesAfterEightyOneLosingRoundsOfOneCoin)
{
    // One coin on Bar: a loss costs 1 and any win pays 50 or more, so within 100 rounds
    // only 81 straight losses bring 100 coins down to 19, and the 82nd round is rescued.
    BetPattern bets = pattern("bar=1");
    std::vector<RoundOdds> odds = oddsByModifier(bets);
    std::vector<WalkStep> steps = FreshProfileWalk::walk(bets, odds, 100);
    double straightLosses = 1;
    for (int round = 1; round <= 81; ++round)
        straightLosses *= 1 - odds[size_t(std::min(round - 1, 20))].hitFrequency;
    for (const WalkStep& step : steps) {
        double rescued = step.round >= 82 ? straightLosses : 0;
        EXPECT_NEAR(step.rescued, rescued, 1e-9) << step.round;
        EXPECT_NEAR(step.playing, 1.0, 1e-12) << step.round;
    }
}

TEST(FreshProfileWalk, AStakeTheFreshBalanceCannotCoverPlaysNoRound)
{
    BetPattern bets = BetPattern::allSlots(13);
    std::vector<WalkStep> steps = FreshProfileWalk::walk(bets, oddsByModifier(bets), 5);
    for (const WalkStep& step : steps) {
        EXPECT_EQ(step.playing, 0.0);
        EXPECT_EQ(step.meanBalance, 100.0);
        EXPECT_EQ(step.aheadOfStart, 1.0);
    }
}

// Two chances of playing: of playing round n, and of being able to play on after it; the
// second is the first of the next round.
TEST(FreshProfileWalk, PlayingOnAfterARoundIsPlayingTheNextOne)
{
    std::vector<WalkStep> steps =
        FreshProfileWalk::walk(BetPattern::allSlots(1), oddsByModifier(BetPattern::allSlots(1)), 101);
    for (size_t i = 0; i + 1 < steps.size(); ++i)
        EXPECT_NEAR(steps[i].playingAfter, steps[i + 1].playing, 1e-9) << "round " << steps[i].round;
    EXPECT_NEAR(steps[99].playing, 0.9611, 0.00005);
    EXPECT_NEAR(steps[99].playingAfter, 0.9591, 0.00005);
}
