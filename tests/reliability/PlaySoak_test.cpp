// A short soak of the play screen: a few thousand rounds with random bets and gambles,
// every coin accounted for after every action and the save file read back at intervals.
#include <gtest/gtest.h>

#include "PlaySoak.h"

TEST(PlaySoak, EveryCoinOfRandomRoundsAndGamblesIsAccountedFor)
{
    for (unsigned seed : {7u, 2024u}) {
        PlaySoakOptions options;
        options.rounds = 1500;
        options.seed = seed;
        options.warmupRounds = 300;
        options.reloadEvery = 100;
        PlaySoakReport report = runPlaySoak(options);
        SCOPED_TRACE(describe(report));
        EXPECT_EQ(report.violations, 0);
        EXPECT_EQ(report.rounds, 1500);
        EXPECT_GT(report.gambles, 100);
        EXPECT_GT(report.wins, 0);
        EXPECT_GT(report.reloads, 0);
        EXPECT_EQ(report.startCoins + report.wins + report.gambleNet + report.grantCoins - report.bets,
            report.endCoins);
    }
}
