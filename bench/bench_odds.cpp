// The odds tool's two ways to the same figures: the exact odds of one round at one
// modifier (every draw counted through the slot engine's look-ups), and rounds played
// through the game's own Round, per second; the second says how long a simulation of a
// million rounds (the long agreement check of docs/tools.md) takes.
#include <benchmark/benchmark.h>

#include "BetPattern.h"
#include "RoundOdds.h"
#include "RoundSimulation.h"
#include "engine/base/Log.h"

namespace {

void silence()
{
    engine::setLogHandler([](const std::string&) {});
}

void ExactOddsOfOneModifier(benchmark::State& state)
{
    silence();
    BetPattern bets = BetPattern::allSlots(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(RoundOdds::compute(bets, int(state.range(0))).rtp);
}
BENCHMARK(ExactOddsOfOneModifier)->Arg(0)->Arg(20)->Unit(benchmark::kMillisecond);

void RoundsThroughTheGamesRound(benchmark::State& state)
{
    silence();
    BetPattern bets = BetPattern::allSlots(1);
    const long rounds = 20000;
    for (auto _ : state)
        benchmark::DoNotOptimize(RoundSimulation::run(bets, 20, rounds, 7).rtp.value);
    state.SetItemsProcessed(state.iterations() * rounds);
}
BENCHMARK(RoundsThroughTheGamesRound)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
