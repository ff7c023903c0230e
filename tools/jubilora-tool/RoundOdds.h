// RoundOdds: the exact odds of one ordinary round for a bet pattern and an odds modifier,
// computed, not simulated. Every draw of the round is counted over the values the game's
// generator can return and fed through the slot engine's own tables and look-ups (the
// main draw at the modifier, the small lucky squares, the big lucky train ends), then
// through the round's rules as the play screen applies them: the stop's pay, the
// near-miss move of a losing stop, and the lucky run a lucky stop starts. The big/small
// gamble is left out of the payout; its chances are given apart.
#pragma once

#include <array>
#include <map>

#include "BetPattern.h"
#include "game/ExtraBonusType.h"
#include "game/SymbolType.h"

struct SquareOdds {
    int position = 0;
    SymbolType kind = SymbolTypeNone;
    /// What the square pays at the pattern when the light stops on it.
    int pay = 0;
    /// The chance that the main draw stops on it.
    double drawn = 0;
    /// The chance that the light is seen to stop on it, after any near-miss move.
    double shown = 0;
    /// Its share of the return to player: drawn x pay / stake.
    double contribution = 0;
};

struct RunOdds {
    double probability = 0;
    /// Share of the return to player.
    double contribution = 0;
};

class RoundOdds {
public:
    static constexpr int kRingSize = 24;

    static RoundOdds compute(const BetPattern& bets, int rateModify);

    BetPattern bets;
    int rateModify = 0;
    int stake = 0;
    /// Mean coins paid by one round, and the same per coin staked.
    double expectedPayout = 0;
    double rtp = 0;
    /// The chance that a round pays anything (with several slots backed, often less than
    /// the stake).
    double hitFrequency = 0;
    /// The chance that a round pays more than its stake: the player ends it ahead.
    double moreThanStake = 0;
    /// The largest payout a round can make and its chance.
    int maxWin = 0;
    double maxWinChance = 0;
    /// Standard deviation of one round's payout, in coins.
    double stdDev = 0;
    /// The spread of one round's return per coin staked at 90 % confidence: 1.645 x stdDev
    /// / stake. Half the width of the 90 % band after N rounds is it over the root of N.
    double volatilityIndex = 0;
    /// The band the return per coin staked falls in after a number of rounds, with 90 % and
    /// 95 % confidence (the normal approximation of the sum of rounds; never below 0).
    struct ReturnBand {
        int rounds = 0;
        double low90 = 0, high90 = 0, low95 = 0, high95 = 0;
    };
    static constexpr int kBandRounds[] = {100, 1000, 10000};
    std::array<ReturnBand, 3> bands{};
    /// The return paid through each symbol's squares (lucky runs included), by bet slot
    /// (index 0 is Bar): together they make the rtp.
    std::array<double, kBetSlotCount> symbolReturn{};
    /// The chances of a big win (at least twice the stake) and a mega win (three times).
    double atLeastTwice = 0;
    double atLeastThrice = 0;
    /// The chance that a losing stop is moved onto an unbacked high prize.
    double nearMiss = 0;
    std::array<SquareOdds, kRingSize> squares;
    RunOdds smallLucky;
    RunOdds bigLucky;
    /// daSanYuan, xiaoSanYuan and daSiXi: ordinary rounds never draw them (they come only
    /// with the one-time rescue round), so these stay 0.
    std::array<RunOdds, 3> specialRuns;
    /// Every payout a round can make, in coins, with its chance.
    std::map<int, double> payouts;

    /// The gamble on this round's win is played at the modifier the round moved on to; its
    /// chance of winning for a modest stake (at most 20 coins or below a third of the
    /// balance) and for a larger one. A won gamble pays twice the stake back.
    int gambleModifier = 0;
    double gambleChanceModest = 0;
    double gambleChanceLarge = 0;
    /// Coins paid back per coin gambled (twice the chance), and the house edge that leaves.
    double gambleReturnModest() const { return 2 * gambleChanceModest; }
    double gambleReturnLarge() const { return 2 * gambleChanceLarge; }

    /// The one-time rescue round of a profile at 19 coins or fewer: what it pays at the
    /// pattern and the special run that pays it (none when the Bar square does).
    int rescuePayout = 0;
    ExtraBonusType rescueSpecial = ExtraBonusNone;
};
