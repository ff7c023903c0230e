// RoundSimulation: plays rounds through the game's own round code (Round, on a profile held
// at the asked odds modifier and a balance that never runs out) and counts what they pay,
// so the exact figures of RoundOdds can be checked against the game itself. The random
// numbers follow the game's seed rules: without a seed both random helpers seed from the
// clock on their first draw; with one, both are started first and the generator then
// seeded with it, as the desktop host's --seed does.
#pragma once

#include <array>
#include <optional>

#include "BetPattern.h"

/// A simulated share: its value and its standard error.
struct Estimate {
    double value = 0;
    double stdError = 0;
};

class RoundSimulation {
public:
    static constexpr int kRingSize = 24;

    /// Plays rounds rounds of bets at the modifier. The profile and its save folder are
    /// private to the run (nothing is written) and forgotten afterwards.
    static RoundSimulation run(const BetPattern& bets, int rateModify, long rounds, std::optional<long> seed);

    long rounds = 0;
    int stake = 0;
    int rateModify = 0;
    std::optional<long> seed;

    Estimate rtp;
    Estimate hitFrequency;
    /// The standard deviation of one round's payout, with the standard error of that figure.
    Estimate stdDev;
    Estimate atLeastTwice;
    Estimate atLeastThrice;
    Estimate smallLucky;
    Estimate bigLucky;
    /// Where the light was seen to stop.
    std::array<Estimate, kRingSize> shown;
};
