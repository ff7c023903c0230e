// SessionOdds: what a bet pattern returns over a player's session rather than one round.
// The odds modifier starts at 0 in a fresh profile and the profile moves it on by one with
// every round, up to its cap, where it settles; free coins and the daily bonus taken at a
// low balance pull it back to 13, a purchase at a low balance to 0. Each round's figures
// are the exact ones of RoundOdds at the modifier that round is drawn with.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "FreshProfileWalk.h"
#include "RoundOdds.h"
#include "nlohmann/json.hpp"

struct SessionRound {
    int round = 0;
    int modifier = 0;
    double rtp = 0;
    /// Coins paid by all rounds so far per coin staked by them.
    double cumulativeRtp = 0;
};

struct PullBack {
    std::string by;
    /// The balance at or below which it applies, and the modifier it sets.
    int lowBalance = 0;
    int modifier = 0;
    /// Rounds until the modifier is back where it settles, and what they pay beyond
    /// rounds at the settled modifier, in coins.
    int rounds = 0;
    double extraCoins = 0;
    /// What the grant itself gives.
    std::string grant;
};

class SessionOdds {
public:
    /// A fresh profile playing bets for at least rounds rounds (more until it settles).
    static SessionOdds compute(const BetPattern& bets, int rounds);

    void writeTable(std::ostream& out) const;
    void writeCsv(std::ostream& out) const;
    nlohmann::ordered_json toJson() const;

    BetPattern bets;
    int stake = 0;
    int startCoins = 0;
    std::vector<SessionRound> rounds;
    int settledModifier = 0;
    /// The first round drawn at the settled modifier.
    int settledFromRound = 0;
    double longRunRtp = 0;
    std::vector<PullBack> pullBacks;
    /// The modifiers at which a round returns more than its stake, and the others.
    std::vector<int> playerEdge;
    std::vector<int> houseEdge;
    /// One round's exact odds at each modifier 0 to 20.
    std::vector<RoundOdds> byModifier;
    /// The balance of a fresh profile playing the pattern back to back, round by round.
    std::vector<WalkStep> walk;
    static constexpr int kWalkRounds = 100;

private:
    void writeWalk(std::ostream& out) const;
    nlohmann::ordered_json walkJson() const;
};
