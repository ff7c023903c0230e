#include "FreshProfileWalk.h"

#include <map>
#include <utility>

#include "data/GameUser.h"
#include "engine/base/RefPtr.h"

namespace {

// The rescue round's balance as the round judges it: before this round is charged.
constexpr int kRescueBalance = 19;

struct State {
    int balance;
    bool rescued;
    bool operator<(const State& other) const
    {
        return balance != other.balance ? balance < other.balance : rescued < other.rescued;
    }
};

using Distribution = std::map<State, double>;

// One round for every state that can pay for it; those that cannot stay as they are.
Distribution playRound(const Distribution& before, const RoundOdds& odds, int stake)
{
    Distribution after;
    for (const auto& [state, chance] : before) {
        if (state.balance < stake) {
            after[state] += chance;
            continue;
        }
        if (state.balance <= kRescueBalance && !state.rescued) {
            after[{state.balance - stake + odds.rescuePayout, true}] += chance;
            continue;
        }
        for (const auto& [coins, share] : odds.payouts) {
            double next = chance * share;
            if (next >= FreshProfileWalk::kNegligible)
                after[{state.balance - stake + coins, state.rescued}] += next;
        }
    }
    return after;
}

WalkStep summarise(int round, const Distribution& before, const Distribution& after, int stake, int start)
{
    WalkStep step;
    step.round = round;
    double mass = 0;
    double massBefore = 0;
    for (const auto& [state, chance] : before) {
        massBefore += chance;
        step.playing += state.balance >= stake ? chance : 0;
    }
    // The dropped chances are left out of every share alike.
    if (massBefore > 0)
        step.playing /= massBefore;
    for (const auto& [state, chance] : after) {
        mass += chance;
        step.meanBalance += chance * state.balance;
        step.aheadOfStart += state.balance >= start ? chance : 0;
        step.playingAfter += state.balance >= stake ? chance : 0;
        step.rescued += state.rescued ? chance : 0;
    }
    if (mass > 0) {
        step.meanBalance /= mass;
        step.aheadOfStart /= mass;
        step.playingAfter /= mass;
        step.rescued /= mass;
    }
    return step;
}

} // namespace

std::vector<WalkStep> FreshProfileWalk::walk(const BetPattern& bets, const std::vector<RoundOdds>& byModifier, int rounds)
{
    // The profile itself says where a fresh player starts and how a round moves the modifier.
    engine::RefPtr<GameUser> user(GameUser::create());
    const int start = user->getCoinsCount();
    const int stake = bets.total();
    Distribution balances = {{{start, user->getSaved()}, 1.0}};
    std::vector<WalkStep> steps;
    for (int round = 1; round <= rounds; ++round) {
        int modifier = user->getRateModify();
        Distribution after = playRound(balances, byModifier[size_t(modifier)], stake);
        steps.push_back(summarise(round, balances, after, stake, start));
        balances = std::move(after);
        user->setRateModify(modifier + 1);
    }
    return steps;
}
