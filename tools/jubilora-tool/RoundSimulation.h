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
#include "game/SymbolType.h"

/// A simulated share: its value and its standard error.
struct Estimate {
    double value = 0;
    double stdError = 0;
};

class RoundSimulation {
public:
    static constexpr int kRingSize = 24;

    /// Plays rounds rounds of bets at the modifier. The profile and its save folder are
    /// private to the run (nothing is written) and forgotten afterwards. With gamble, every
    /// win is then gambled once through the round's own gamble: big and small in turn, a
    /// win above 20 coins alternately from a balance that makes its stake modest and one
    /// that makes it large, a win of 20 or less always modest.
    static RoundSimulation run(
        const BetPattern& bets, int rateModify, long rounds, std::optional<long> seed, bool gamble = false);

    long rounds = 0;
    int stake = 0;
    int rateModify = 0;
    std::optional<long> seed;

    bool gambled = false;

    Estimate rtp;
    Estimate moreThanStake;
    Estimate hitFrequency;
    /// The standard deviation of one round's payout, with the standard error of that figure.
    Estimate stdDev;
    Estimate atLeastTwice;
    Estimate atLeastThrice;
    Estimate smallLucky;
    Estimate bigLucky;
    /// Where the light was seen to stop.
    std::array<Estimate, kRingSize> shown;
    /// The return paid through each symbol's squares, by bet slot (0 is Bar).
    std::array<Estimate, kBetSlotCount> symbolReturn;
    /// The gambles played by stake class, their share won and coins paid back per coin gambled.
    long modestGambles = 0;
    long largeGambles = 0;
    Estimate gambleChanceModest;
    Estimate gambleChanceLarge;
    Estimate gambleReturnModest;
    Estimate gambleReturnLarge;
};
