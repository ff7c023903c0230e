/*
 * Checks the forecast for a whole session of rounds, from a new profile's first round to the
 * modifier where it settles. SessionOdds::compute takes a bet pattern and a number of rounds. Its
 * results are compared with RoundOdds::compute at single modifiers, so the session's figures have
 * to follow from the odds of its rounds. The last test reads the verdict out of the printed table.
 */
#include "SessionOdds.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

BetPattern pattern(const char* text)
{
    std::string error;
    return BetPattern::parse(text, error).value_or(BetPattern::allSlots(1));
}

} // namespace

TEST(SessionOdds, AFreshProfileClimbsOneModifierARoundAndSettlesAtTheCap)
{
    SessionOdds session = SessionOdds::compute(pattern("1,1,1,1,1,1,1,1"), 25);
    EXPECT_EQ(session.startCoins, 100);
    ASSERT_EQ(session.rounds.size(), 25u);
    // The modifier trails the round number by one until the cap: round 1 plays at 0, round 21 at
    // 20, and rounds 22 to 25 stay at 20.
    for (const SessionRound& round : session.rounds)
        EXPECT_EQ(round.modifier, std::min(round.round - 1, 20)) << round.round;
    EXPECT_EQ(session.settledModifier, 20);
    EXPECT_EQ(session.settledFromRound, 21);
    EXPECT_DOUBLE_EQ(session.longRunRtp, RoundOdds::compute(pattern("1,1,1,1,1,1,1,1"), 20).rtp);
    // One stake every round: the return so far is the mean of the rounds' returns.
    double sum = 0;
    for (const SessionRound& round : session.rounds) {
        sum += round.rtp;
        EXPECT_NEAR(round.cumulativeRtp, sum / round.round, 1e-12) << round.round;
    }
    // Asked for fewer rounds than it takes to settle, it still lists them all.
    EXPECT_EQ(SessionOdds::compute(pattern("bar=1"), 3).rounds.size(), 20u);
}

TEST(SessionOdds, FreeCoinsTheDailyBonusAndPurchasesPullTheModifierBack)
{
    SessionOdds session = SessionOdds::compute(pattern("apple=2"), 21);
    ASSERT_EQ(session.pullBacks.size(), 3u);
    double settled = RoundOdds::compute(pattern("apple=2"), 20).expectedPayout;
    // Each pull-back lasts as many rounds as the climb back to 20 takes: from 13 that is 7 rounds,
    // from 0 it is 20.
    const struct {
        const char* by;
        int modifier;
        int rounds;
    } cases[] = {{"free coins", 13, 7}, {"daily bonus", 13, 7}, {"purchase", 0, 20}};
    for (size_t i = 0; i < 3; ++i) {
        const PullBack& pull = session.pullBacks[i];
        EXPECT_EQ(pull.by, cases[i].by);
        EXPECT_EQ(pull.lowBalance, 199);
        EXPECT_EQ(pull.modifier, cases[i].modifier);
        EXPECT_EQ(pull.rounds, cases[i].rounds) << pull.by;
        // The gain is summed over the climb, as each modifier's expected payout less the settled
        // one. From 13 it adds modifiers 13 to 19; 20 itself would add nothing.
        double extra = 0;
        for (int modifier = cases[i].modifier; modifier < 20; ++modifier)
            extra += RoundOdds::compute(pattern("apple=2"), modifier).expectedPayout - settled;
        EXPECT_NEAR(pull.extraCoins, extra, 1e-9) << pull.by;
        EXPECT_GT(pull.extraCoins, 0) << pull.by;
    }
}

TEST(SessionOdds, SaysWhereTheMachineGivesMoreThanTheStake)
{
    // The rows cover both wordings: a single modifier is printed as "at 20", a span as "at 18 to
    // 20".
    const struct {
        const char* bets;
        const char* verdict;
    } cases[] = {
        {"1,1,1,1,1,1,1,1", "more than its stake at modifiers 0 to 19; the house keeps an edge at 20."},
        {"apple=1", "more than its stake at modifiers 0 to 17; the house keeps an edge at 18 to 20."},
        {"bar=1", "more than its stake at modifiers 0 to 19; the house keeps an edge at 20."},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        SessionOdds::compute(pattern(c.bets), 21).writeTable(out);
        EXPECT_NE(out.str().find(c.verdict), std::string::npos) << c.bets << "\n" << out.str();
    }
}
