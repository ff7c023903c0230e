/*
 * Turns the exact one-round odds at each modifier into figures for a whole session. compute drives
 * a real GameUser through the climb of its modifier, so the rows, the settling point and the
 * pull-backs follow the profile's own setter. The writers and toJson only read the result, so
 * compute has to come first. Inside it byModifier must be filled before the rest, as the rows, the
 * long-run return, the pull-backs and the balance walk take their odds from it.
 */
#include "SessionOdds.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

#include "ModifierRange.h"
#include "data/EconomyConstants.h"
#include "data/GameUser.h"
#include "engine/base/RefPtr.h"

namespace {


// Joins runs of consecutive numbers, so {0, 1, 2, 5, 7, 8} becomes "0 to 2, 5, 7 to 8". The values
// must come in ascending order, and an empty list gives "none".
std::string ranges(const std::vector<int>& values)
{
    std::string text;
    for (size_t i = 0; i < values.size();) {
        size_t j = i;
        while (j + 1 < values.size() && values[j + 1] == values[j] + 1)
            ++j;
        text += (text.empty() ? "" : ", ") + std::to_string(values[i]);
        if (j > i)
            text += " to " + std::to_string(values[j]);
        i = j + 1;
    }
    return text.empty() ? "none" : text;
}

// Rounds from a modifier back up to where the profile's setter stops moving it.
PullBack pullBackTo(const SessionOdds& session, const std::string& by, int modifier, const std::string& grant)
{
    // Needs settledModifier and byModifier already set in session. With a settled modifier of 20,
    // a pull back to 13 counts seven rounds, those played at 13 to 19.
    PullBack pull{by, economy::kLowBalance, modifier, 0, 0, grant};
    engine::RefPtr<GameUser> user(GameUser::create());
    user->setRateModify(modifier);
    while (user->getRateModify() != session.settledModifier) {
        const RoundOdds& odds = session.byModifier[user->getRateModify()];
        // The stake is the same at each modifier, so the difference in expected payout is also the
        // difference in net coins; it is negative where the climb pays less than settled play.
        pull.extraCoins += odds.expectedPayout - session.byModifier[session.settledModifier].expectedPayout;
        pull.rounds += 1;
        user->setRateModify(user->getRateModify() + 1);
    }
    return pull;
}

} // namespace

SessionOdds SessionOdds::compute(const BetPattern& bets, int roundCount)
{
    SessionOdds session;
    session.bets = bets;
    session.stake = bets.total();
    // The vector is later indexed by the modifier itself, so the range has to start at 0 and rise
    // by one without gaps.
    for (int modifier : ModifierRange::all())
        session.byModifier.push_back(RoundOdds::compute(bets, modifier));
    // The profile itself says where a fresh player starts and how each round moves the modifier.
    engine::RefPtr<GameUser> user(GameUser::create());
    session.startCoins = user->getCoinsCount();
    double paid = 0;
    for (int round = 1;; ++round) {
        // The modifier is read before the setter moves it on, since the round is counted at the
        // old one. A setter that leaves the value as it was marks the cap: if it stops at 20,
        // round 21 is the first at the settled modifier.
        int modifier = user->getRateModify();
        user->setRateModify(modifier + 1);
        bool settled = user->getRateModify() == modifier;
        if (settled && session.settledFromRound == 0) {
            session.settledModifier = modifier;
            session.settledFromRound = round;
        }
        // Both conditions must hold, so a short request still runs until the cap is found. With
        // roundCount 10 and settling in round 21, rows 1 to 20 are kept and the loop ends before
        // adding row 21.
        if (round > roundCount && session.settledFromRound != 0)
            break;
        const RoundOdds& odds = session.byModifier[modifier];
        paid += odds.expectedPayout;
        // paid sums expected coins, so dividing it by the coins staked so far gives the return of
        // the session up to this round.
        session.rounds.push_back({round, modifier, odds.rtp, paid / (double(round) * session.stake)});
    }
    session.longRunRtp = session.byModifier[session.settledModifier].rtp;
    // The profile applies these when the balance is low: free coins judge it before their
    // grant, the daily bonus after its own.
    session.pullBacks.push_back(pullBackTo(session, "free coins", economy::kRescueRateModify,
        std::to_string(economy::kFreeCoins) + " coins every four hours, judged on the balance before them"));
    session.pullBacks.push_back(pullBackTo(session, "daily bonus", economy::kRescueRateModify,
        std::to_string(economy::kDailyBonusRewards.front()) + " to " +
            std::to_string(economy::kDailyBonusRewards.back()) + " coins by day, judged on the balance after them"));
    session.pullBacks.push_back(pullBackTo(session, "purchase", 0, "the pack's coins"));
    // An rtp of exactly 1 goes to the second list, which takes whatever does not beat the stake.
    for (const RoundOdds& odds : session.byModifier)
        (odds.rtp > 1 ? session.playerEdge : session.houseEdge).push_back(odds.rateModify);
    session.walk = FreshProfileWalk::walk(bets, session.byModifier, kWalkRounds);
    return session;
}

void SessionOdds::writeTable(std::ostream& out) const
{
    out << "Session from a fresh profile (" << startCoins << " coins, modifier 0), bets " << bets.positional()
        << ", stake " << stake << " a round.\n\n";
    out << "round  modifier      rtp  return so far\n";
    for (const SessionRound& round : rounds) {
        char line[80];
        std::snprintf(line, sizeof line, "%5d  %8d  %7.4f  %13.4f\n", round.round, round.modifier, round.rtp,
                      round.cumulativeRtp);
        out << line;
    }
    char line[400];
    // The figure is the distance from 1 and the words carry its sign: 0.9612 prints as a house
    // edge of 3.88%, 1.025 as a player's edge of 2.50%.
    std::snprintf(line, sizeof line,
                  "\nThe modifier moves on by one every round and settles at %d from round %d on: the long-run "
                  "return is %.4f, %s of %.2f%%.\n",
                  settledModifier, settledFromRound, longRunRtp,
                  longRunRtp > 1 ? "a player's edge" : "a house edge", 100 * std::abs(longRunRtp - 1));
    out << line;
    for (const PullBack& pull : pullBacks) {
        std::snprintf(line, sizeof line,
                      "%s (%s) at a balance of %d or less puts the modifier at %d: the %d rounds until "
                      "it settles again pay %+.2f coins beyond as many settled rounds.\n",
                      pull.by.c_str(), pull.grant.c_str(), pull.lowBalance, pull.modifier, pull.rounds,
                      pull.extraCoins);
        // by is kept in lower case, as toJson writes it, so the sentence gets its capital here.
        line[0] = char(std::toupper(line[0]));
        out << line;
    }
    out << "A round returns more than its stake at modifiers " << ranges(playerEdge)
        << "; the house keeps an edge at " << ranges(houseEdge) << ".\n";
    writeWalk(out);
}

void SessionOdds::writeWalk(std::ostream& out) const
{
    out << "\nThe fresh profile's balance, playing these bets back to back (no free coins, bonus, purchase or "
           "gamble; it stops once the balance no longer covers the stake):\n";
    out << "\"plays it\" is the chance of still playing that round, \"plays on\" of being able to play the "
           "next one after it.\n";
    out << "round   plays it   plays on  mean balance  at least " << startCoins << "  rescue used\n";
    for (const WalkStep& step : walk) {
        // Thins the walk to rounds 1, 5, each tenth and the one where the modifier settles: 100
        // steps settling in round 21 give 13 lines. walkJson keeps every step.
        if (step.round != 1 && step.round % 10 != 0 && step.round != settledFromRound && step.round != 5)
            continue;
        char line[120];
        std::snprintf(line, sizeof line, "%5d  %8.2f%%  %8.2f%%  %12.2f  %9.2f%%  %10.2f%%\n", step.round,
            100 * step.playing, 100 * step.playingAfter, step.meanBalance, 100 * step.aheadOfStart, 100 * step.rescued);
        out << line;
    }
}

void SessionOdds::writeCsv(std::ostream& out) const
{
    out << "round,modifier,rtp,cumulative_rtp\n";
    for (const SessionRound& round : rounds) {
        char line[120];
        std::snprintf(line, sizeof line, "%d,%d,%.10g,%.10g\n", round.round, round.modifier, round.rtp,
                      round.cumulativeRtp);
        out << line;
    }
}

nlohmann::ordered_json SessionOdds::walkJson() const
{
    // Starting from an explicit array makes an empty walk come out as [], where a default json
    // value would be null.
    nlohmann::ordered_json steps = nlohmann::ordered_json::array();
    for (const WalkStep& step : walk)
        steps.push_back({{"round", step.round}, {"playing", step.playing}, {"playing_after", step.playingAfter},
            {"mean_balance", step.meanBalance}, {"at_least_start", step.aheadOfStart}, {"rescued", step.rescued}});
    return steps;
}

nlohmann::ordered_json SessionOdds::toJson() const
{
    nlohmann::ordered_json roundRows = nlohmann::ordered_json::array();
    for (const SessionRound& round : rounds)
        roundRows.push_back({{"round", round.round},
                             {"modifier", round.modifier},
                             {"rtp", round.rtp},
                             {"cumulative_rtp", round.cumulativeRtp}});
    nlohmann::ordered_json pulls = nlohmann::ordered_json::array();
    for (const PullBack& pull : pullBacks)
        pulls.push_back({{"by", pull.by},
                         {"low_balance", pull.lowBalance},
                         {"modifier", pull.modifier},
                         {"rounds", pull.rounds},
                         {"extra_coins", pull.extraCoins},
                         {"grant", pull.grant}});
    // nlohmann json reads a braced list of pairs that each begin with a string as an object, and
    // the ordered variant keeps the keys in this order.
    return {{"bets", bets.positional()},
            {"stake", stake},
            {"start_coins", startCoins},
            {"rounds", roundRows},
            {"settled_modifier", settledModifier},
            {"settled_from_round", settledFromRound},
            {"long_run_rtp", longRunRtp},
            {"pull_backs", pulls},
            {"player_edge_modifiers", playerEdge},
            {"house_edge_modifiers", houseEdge},
            {"fresh_profile", walkJson()}};
}
