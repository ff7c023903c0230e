/*
 * Plays seeded rounds through RoundSimulation and holds the outcome against the exact figures of
 * RoundOdds, with SimulationReport::compare pairing the two sides figure by figure. A run follows
 * from its bets, modifier, round count and seed, so a failure can be replayed. The last test feeds
 * ComparedFigure by hand to pin down deviations(), the measure the first test relies on.
 */
#include "RoundSimulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "RoundOdds.h"
#include "SimulationReport.h"
#include "engine/platform/FileUtils.h"

namespace {

BetPattern pattern(const char* text)
{
    std::string error;
    // A text that does not parse becomes allSlots(1) and its error is dropped, so the texts in
    // these tests have to be valid patterns.
    return BetPattern::parse(text, error).value_or(BetPattern::allSlots(1));
}

} // namespace

// The exact figures and the game's own round and gamble code must tell the same story:
// every compared figure lies within four standard errors. The seeds are fixed, so this is
// repeatable; the long runs of a million rounds go through `jubilora-tool odds --simulate
// 1000000 --check 4`.
TEST(RoundSimulation, TheGamesRoundAgreesWithTheExactFiguresWithinFourStandardErrors)
{
    const struct {
        const char* bets;
        int modifier;
        long seed;
    } cases[] = {
        {"1,1,1,1,1,1,1,1", 0, 11}, {"1,1,1,1,1,1,1,1", 20, 12}, {"bar=1", 12, 13},
        {"apple=1,seven=2", 18, 14}, {"star=3,ring=1", 16, 15},
    };
    for (const auto& c : cases) {
        RoundOdds exact = RoundOdds::compute(pattern(c.bets), c.modifier);
        RoundSimulation simulated = RoundSimulation::run(pattern(c.bets), c.modifier, 40000, c.seed, true);
        ASSERT_EQ(simulated.rounds, 40000) << c.bets;
        // With few gambles played, the standard error of their figures would be too wide for a
        // wrong chance to show.
        EXPECT_GT(simulated.modestGambles, 100) << c.bets;
        for (const ComparedFigure& figure : SimulationReport::compare(exact, simulated))
            EXPECT_LE(std::abs(figure.deviations()), 4.0)
                << c.bets << " at " << c.modifier << ": " << figure.name << " exact " << figure.exact << " simulated "
                << figure.simulated.value << " +- " << figure.simulated.stdError;
    }
}

TEST(RoundSimulation, ASeedReplaysTheSameRoundsAndTheProfileLeavesNoTrace)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string before = files->getWritablePath();
    RoundSimulation first = RoundSimulation::run(pattern("bar=1,apple=1"), 7, 3000, 99);
    RoundSimulation again = RoundSimulation::run(pattern("bar=1,apple=1"), 7, 3000, 99);
    // Without a second seed, the equalities would also hold for a run that ignores its seed.
    RoundSimulation other = RoundSimulation::run(pattern("bar=1,apple=1"), 7, 3000, 100);
    EXPECT_EQ(first.rtp.value, again.rtp.value);
    EXPECT_EQ(first.shown[3].value, again.shown[3].value);
    EXPECT_NE(first.rtp.value, other.rtp.value);
    EXPECT_EQ(files->getWritablePath(), before);
}

TEST(RoundSimulation, AFigureThatNeverVariesAgreesOnlyWhenItIsTheSame)
{
    // A zero standard error cannot be divided by: a gap of rounding size counts as 0, a real one
    // as infinite. For spread the result is (1.01 - 1.0) / 0.005 = 2.
    ComparedFigure same{"hit_frequency", 0.9999999999999998, {1.0, 0.0}};
    ComparedFigure different{"hit_frequency", 0.99, {1.0, 0.0}};
    ComparedFigure spread{"rtp", 1.0, {1.01, 0.005}};
    EXPECT_EQ(same.deviations(), 0.0);
    EXPECT_TRUE(std::isinf(different.deviations()));
    EXPECT_NEAR(spread.deviations(), 2.0, 1e-9);
}
