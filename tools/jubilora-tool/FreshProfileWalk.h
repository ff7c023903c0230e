// FreshProfileWalk: where a fresh profile's balance stands after each round when it plays
// one bet pattern back to back, exactly: the balance's whole distribution, round by round,
// with the modifier moving on by one each round and the one-time rescue round at 19 coins
// or fewer. A balance that no longer covers the stake stops (the store would open). Free
// coins, the daily bonus and purchases come with time or money, not rounds, and are left
// out; the gamble too.
#pragma once

#include <vector>

#include "BetPattern.h"
#include "RoundOdds.h"

struct WalkStep {
    int round = 0;
    /// The chance that the profile could pay for this round's stake (that it plays round n).
    double playing = 0;
    /// The chance that after this round it can still pay for the next one.
    double playingAfter = 0;
    /// The mean balance after the round (a stopped profile keeps what it had).
    double meanBalance = 0;
    /// The chance of holding at least the starting balance.
    double aheadOfStart = 0;
    /// The chance that the rescue round has been used.
    double rescued = 0;
};

class FreshProfileWalk {
public:
    /// Walks rounds rounds; byModifier holds one round's odds at each modifier 0 to 20.
    static std::vector<WalkStep> walk(const BetPattern& bets, const std::vector<RoundOdds>& byModifier, int rounds);

    /// Chances below this are dropped as the walk goes (every share is of what is kept), so
    /// its figures are exact to about one part in a million or better.
    static constexpr double kNegligible = 1e-15;
};
