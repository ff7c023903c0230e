#include "RoundOdds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace {

BetPattern pattern(const char* text)
{
    std::string error;
    std::optional<BetPattern> parsed = BetPattern::parse(text, error);
    EXPECT_TRUE(parsed) << error;
    return parsed.value_or(BetPattern::allSlots(1));
}

double totalOf(const std::map<int, double>& payouts)
{
    double sum = 0;
    for (const auto& entry : payouts)
        sum += entry.second;
    return sum;
}

} // namespace

TEST(RoundOdds, EveryChanceAddsUpAndTheSharesMakeTheReturn)
{
    for (const char* bets : {"1,1,1,1,1,1,1,1", "bar=1", "apple=3", "seven=2,pear=5", "0,0,0,0,0,0,9,0"}) {
        for (int modifier : {0, 13, 20}) {
            RoundOdds odds = RoundOdds::compute(pattern(bets), modifier);
            double drawn = 0, shown = 0, shares = odds.smallLucky.contribution + odds.bigLucky.contribution;
            for (const SquareOdds& square : odds.squares) {
                drawn += square.drawn;
                shown += square.shown;
                shares += square.contribution;
            }
            EXPECT_NEAR(totalOf(odds.payouts), 1.0, 1e-12) << bets << " at " << modifier;
            EXPECT_NEAR(drawn, 1.0, 1e-12) << bets << " at " << modifier;
            EXPECT_NEAR(shown, 1.0, 1e-12) << bets << " at " << modifier;
            EXPECT_NEAR(shares, odds.rtp, 1e-12) << bets << " at " << modifier;
            EXPECT_NEAR(odds.expectedPayout, odds.rtp * odds.stake, 1e-9);
        }
    }
}

// Worked by hand from the weights: at modifier 0 the total weight is 647, and the single
// Bar120 square (weight 5) pays 120 coins on a one-coin Bar bet. The generator's
// remainders move the exact chances by less than one part in a million.
TEST(RoundOdds, TheBarSquareOfABarBetIsWorthItsWeightTimesItsPay)
{
    RoundOdds odds = RoundOdds::compute(pattern("bar=1"), 0);
    const SquareOdds& bar120 = odds.squares[3];
    EXPECT_EQ(bar120.kind, SymbolTypeBar120);
    EXPECT_EQ(bar120.pay, 120);
    auto near = [](double exact, double worked) { EXPECT_NEAR(exact, worked, worked * 1e-6); };
    near(bar120.drawn, 5.0 / 647);
    near(bar120.contribution, 5.0 / 647 * 120);
    near(odds.squares[2].drawn, 12.0 / 647);
    // The four Apple5 squares share their kind's weight of 120.
    for (int apple : {4, 10, 16, 22})
        near(odds.squares[apple].drawn, 30.0 / 647);
    // At 20 the seven small prizes weigh 137 each: 402 + 7 x 137.
    near(RoundOdds::compute(pattern("bar=1"), 20).squares[3].drawn, 5.0 / 1361);
}

// A cross-check against a separate model of the same rules (written apart from the tool,
// without the generator's remainder effects, which stay below one part in a million).
TEST(RoundOdds, AgreesWithASeparateModelOfTheRules)
{
    const struct {
        const char* bets;
        int modifier;
        double rtp;
        double hit;
    } cases[] = {
        {"1,1,1,1,1,1,1,1", 0, 1.5551256776358797, 1.0},
        {"1,1,1,1,1,1,1,1", 12, 1.473923857334654, 1.0},
        {"1,1,1,1,1,1,1,1", 16, 1.27718916746817, 1.0},
        {"1,1,1,1,1,1,1,1", 18, 1.0995105149350464, 1.0},
        {"1,1,1,1,1,1,1,1", 20, 0.8974636569711566, 1.0},
        {"bar=1", 0, 2.1784031601284246, 0.030035815198416138},
        {"bar=1", 20, 0.9938145271799382, 0.013686895222360997},
        {"apple=1", 16, 1.0574390836124055, 0.240897843309401},
        {"apple=1", 20, 0.7987220347776521, 0.20113033659706248},
    };
    for (const auto& c : cases) {
        RoundOdds odds = RoundOdds::compute(pattern(c.bets), c.modifier);
        EXPECT_NEAR(odds.rtp, c.rtp, 1e-6) << c.bets << " at " << c.modifier;
        EXPECT_NEAR(odds.hitFrequency, c.hit, 1e-6) << c.bets << " at " << c.modifier;
    }
}

TEST(RoundOdds, TheNearMissMovesOnlyLosingStopsAndOnlyOntoUnbackedSquares)
{
    // A bet on every slot: no test of the replacement can run, so the light stays put.
    RoundOdds full = RoundOdds::compute(pattern("1,1,1,1,1,1,1,1"), 5);
    EXPECT_EQ(full.nearMiss, 0.0);
    for (const SquareOdds& square : full.squares)
        EXPECT_EQ(square.shown, square.drawn) << square.position;

    // The Apple slot empty: the last test always passes, so every losing stop whose first
    // draw is below 0.5 moves.
    RoundOdds bar = RoundOdds::compute(pattern("bar=1"), 5);
    EXPECT_NEAR(bar.nearMiss, 0.5 * (1 - bar.squares[2].drawn - bar.squares[3].drawn), 1e-7);
    // Apple backed: the move needs one of the eight limited tests to pass.
    RoundOdds apple = RoundOdds::compute(pattern("apple=1"), 5);
    double allFail = 0.96 * 0.9 * 0.875 * 0.833 * 0.75 * 0.75 * 0.67 * 0.5;
    double losingStops = 0;
    for (const SquareOdds& square : apple.squares)
        losingStops += square.pay == 0 ? square.drawn : 0;
    EXPECT_NEAR(apple.nearMiss, 0.5 * (1 - allFail) * losingStops, 1e-7);
    for (const RoundOdds* odds : {&bar, &apple}) {
        for (const SquareOdds& square : odds->squares) {
            if (square.pay > 0) {
                EXPECT_EQ(square.shown, square.drawn) << square.position;
            }
        }
    }
    // The unbacked Bar120 square is shown to an Apple player far more often than drawn.
    EXPECT_GT(apple.squares[3].shown, 1.5 * apple.squares[3].drawn);
}

TEST(RoundOdds, AMovedLuckyStopStartsNoRun)
{
    // Apple backed, everything else empty: the replacement runs its draws; a lucky stop
    // starts its run only when it stays.
    for (const char* bets : {"bar=1", "apple=1", "1,1,1,1,1,1,1,1"}) {
        RoundOdds odds = RoundOdds::compute(pattern(bets), 0);
        double stays = odds.squares[9].drawn > 0 ? odds.squares[9].shown / odds.squares[9].drawn : 0;
        EXPECT_NEAR(odds.smallLucky.probability, odds.squares[9].shown, 1e-15) << bets;
        EXPECT_NEAR(odds.bigLucky.probability, odds.squares[21].shown, 1e-15) << bets;
        EXPECT_NEAR(odds.bigLucky.probability, odds.squares[21].drawn * stays, 1e-12) << bets;
    }
    EXPECT_NEAR(RoundOdds::compute(pattern("bar=1"), 0).smallLucky.probability, 0.5 * 50 / 647, 1e-8);
    EXPECT_NEAR(RoundOdds::compute(pattern("1,1,1,1,1,1,1,1"), 0).smallLucky.probability, 50.0 / 647, 1e-8);
}

TEST(RoundOdds, LuckyRunsPayTheirSquaresOnly)
{
    // Bar squares sit at 2 and 3, outside the first small lucky square's side: a small run
    // pays at most one of them; only a train covers both (ending at 3 or 4).
    RoundOdds bar = RoundOdds::compute(pattern("bar=1"), 0);
    std::set<int> paid;
    for (const auto& entry : bar.payouts)
        paid.insert(entry.first);
    EXPECT_EQ(paid, (std::set<int>{0, 50, 120, 170}));
    EXPECT_NEAR(bar.payouts.at(170), bar.bigLucky.probability * (3.0 + 3.0) / 178, 1e-9);

    // Stars (19, 20) lie on the first square's side only: a small run pays one of them,
    // and only the train ending at 20 covers both.
    RoundOdds star = RoundOdds::compute(pattern("star=1"), 0);
    EXPECT_NEAR(star.payouts.at(33), star.bigLucky.probability * 12 / 178, 1e-9);
    EXPECT_EQ(star.payouts.count(60), 0u);
    EXPECT_EQ(star.payouts.count(6), 0u);
}

TEST(RoundOdds, EveryWinOfASingleSlotIsAMegaWin)
{
    // A backed square pays at least three times its bet, so with one slot on the board
    // each win is at least three times the stake.
    for (const char* bets : {"bar=1", "apple=7", "orange=99"}) {
        RoundOdds odds = RoundOdds::compute(pattern(bets), 9);
        EXPECT_NEAR(odds.atLeastThrice, odds.hitFrequency, 1e-15) << bets;
        EXPECT_NEAR(odds.atLeastTwice, odds.hitFrequency, 1e-15) << bets;
    }
    RoundOdds all = RoundOdds::compute(pattern("1,1,1,1,1,1,1,1"), 9);
    EXPECT_LT(all.atLeastTwice, all.hitFrequency);
    EXPECT_LT(all.atLeastThrice, all.atLeastTwice);
}

TEST(RoundOdds, TheRescueRoundPaysTheBarOrTheFirstSpecialRunThatPays)
{
    const struct {
        const char* bets;
        int payout;
        ExtraBonusType special;
    } cases[] = {
        {"apple=1", 20, ExtraBonusDaSiXi},
        {"bar=2,apple=1", 240, ExtraBonusNone},
        {"seven=1", 40, ExtraBonusDaSanYuan},
        {"star=1,apple=5", 30, ExtraBonusDaSanYuan},
        {"ring=1,pear=1,orange=1", 45, ExtraBonusXiaoSanYuan},
        {"melon=2", 40, ExtraBonusDaSanYuan},
    };
    for (const auto& c : cases) {
        RoundOdds odds = RoundOdds::compute(pattern(c.bets), 0);
        EXPECT_EQ(odds.rescuePayout, c.payout) << c.bets;
        EXPECT_EQ(odds.rescueSpecial, c.special) << c.bets;
        for (const RunOdds& run : odds.specialRuns)
            EXPECT_EQ(run.probability, 0.0) << c.bets;
    }
}

TEST(RoundOdds, TheGambleIsPlayedAtTheModifierTheRoundMovedOnTo)
{
    const struct {
        int modifier;
        int gambleModifier;
        double modest;
        double large;
    } cases[] = {{0, 1, 0.21, 0.06}, {12, 13, 0.33, 0.18}, {19, 20, 0.40, 0.25}, {20, 20, 0.40, 0.25}};
    for (const auto& c : cases) {
        RoundOdds odds = RoundOdds::compute(pattern("apple=1"), c.modifier);
        EXPECT_EQ(odds.gambleModifier, c.gambleModifier);
        EXPECT_NEAR(odds.gambleChanceModest, c.modest, 1e-6) << c.modifier;
        EXPECT_NEAR(odds.gambleChanceLarge, c.large, 1e-6) << c.modifier;
    }
}

// The figures drawn from the whole payout distribution, worked again here from the
// distribution alone, for every kind of pattern at the modifiers that matter.
TEST(RoundOdds, TheSummaryFiguresFollowFromThePayoutsAndNoShareExceedsOne)
{
    for (const char* bets : {"1,1,1,1,1,1,1,1", "bar=1", "apple=3", "seven=2,pear=5", "5,5,5,5,5,5,5,5"}) {
        for (int modifier : {0, 7, 13, 19, 20}) {
            RoundOdds odds = RoundOdds::compute(pattern(bets), modifier);
            double ahead = 0, square = 0;
            int largest = 0;
            for (const auto& [coins, chance] : odds.payouts) {
                ahead += coins > odds.stake ? chance : 0;
                square += chance * coins * coins;
                largest = chance > 0 ? std::max(largest, coins) : largest;
            }
            double sd = std::sqrt(square - odds.expectedPayout * odds.expectedPayout);
            std::string where = std::string(bets) + " at " + std::to_string(modifier);
            EXPECT_NEAR(odds.moreThanStake, ahead, 1e-12) << where;
            EXPECT_EQ(odds.maxWin, largest) << where;
            EXPECT_EQ(odds.maxWinChance, odds.payouts.at(largest)) << where;
            EXPECT_NEAR(odds.volatilityIndex, 1.6448536 * sd / odds.stake, 1e-6) << where;
            for (const RoundOdds::ReturnBand& band : odds.bands) {
                double halfWidth95 = 1.959964 * sd / odds.stake / std::sqrt(double(band.rounds));
                EXPECT_NEAR(band.high95, odds.rtp + halfWidth95, 1e-6) << where << " after " << band.rounds;
                EXPECT_NEAR(band.low95, std::max(0.0, odds.rtp - halfWidth95), 1e-6) << where;
                EXPECT_LT(band.high90, band.high95) << where;
            }
            double symbols = 0;
            for (int slot = 1; slot <= kBetSlotCount; ++slot) {
                symbols += odds.symbolReturn[size_t(slot - 1)];
                if (odds.bets.bet(slot) == 0) {
                    EXPECT_EQ(odds.symbolReturn[size_t(slot - 1)], 0.0) << where << " slot " << slot;
                }
            }
            EXPECT_NEAR(symbols, odds.rtp, 1e-12) << where;
            for (double share : {odds.hitFrequency, odds.moreThanStake, odds.atLeastTwice, odds.atLeastThrice})
                EXPECT_LE(share, 1.0) << where;
        }
    }
}

// Figures worked apart from the tool (a separate model of the rules, as above).
TEST(RoundOdds, AgreesWithTheFiguresOfASeparateModel)
{
    RoundOdds all = RoundOdds::compute(pattern("1,1,1,1,1,1,1,1"), 20);
    EXPECT_EQ(all.maxWin, 190);
    EXPECT_NEAR(1 / all.maxWinChance, 4038, 0.5);
    EXPECT_NEAR(all.moreThanStake, 0.182, 0.0005);
    // Every round of all eight pays something, however little.
    EXPECT_EQ(all.hitFrequency, 1.0);
    EXPECT_NEAR(all.bands[1].high95 - all.rtp, 0.094, 0.0005);
    // A single slot: each of its wins is more than the stake, and all its return is its own.
    RoundOdds bar = RoundOdds::compute(pattern("bar=1"), 20);
    EXPECT_NEAR(bar.moreThanStake, bar.hitFrequency, 1e-15);
    EXPECT_NEAR(bar.symbolReturn[0], bar.rtp, 1e-12);
    EXPECT_EQ(bar.maxWin, 170);
}

TEST(RoundOdds, TheGambleReturnsTwiceItsChanceAndKeepsTheRestAsTheHouseEdge)
{
    const struct {
        int modifier;
        double modestReturn;
        double largeReturn;
    } cases[] = {{0, 0.42, 0.12}, {9, 0.60, 0.30}, {19, 0.80, 0.50}, {20, 0.80, 0.50}};
    for (const auto& c : cases) {
        RoundOdds odds = RoundOdds::compute(pattern("apple=1"), c.modifier);
        EXPECT_NEAR(odds.gambleReturnModest(), c.modestReturn, 1e-6) << c.modifier;
        EXPECT_NEAR(odds.gambleReturnLarge(), c.largeReturn, 1e-6) << c.modifier;
    }
}
