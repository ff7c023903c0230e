// Taking things apart one by one: every key of a dictionary removed in the order it was
// added, and every target of the action manager stopped (as a scene of many nodes is torn
// down), at 1k, 10k and 30k. Each removal should cost the same at any size, so the whole
// run grows in proportion to N: the complexity lines give the fit.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/DelayTime.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

void DictionaryRemoveEveryKey(benchmark::State& state)
{
    const auto count = static_cast<size_t>(state.range(0));
    std::vector<std::string> keys;
    for (size_t i = 0; i < count; ++i)
        keys.push_back("purchase" + std::to_string(1000000400000000LL + long(i) * 7919));
    for (auto _ : state) {
        state.PauseTiming();
        RefPtr<Dictionary> dictionary(Dictionary::create());
        for (const std::string& key : keys)
            dictionary->setObject(Integer::create(1), key);
        AutoreleasePool::getInstance()->drain();
        state.ResumeTiming();
        for (const std::string& key : keys)
            dictionary->removeObjectForKey(key);
        benchmark::DoNotOptimize(dictionary->count());
    }
    state.SetComplexityN(state.range(0));
}

void ActionManagerRemoveEveryTarget(benchmark::State& state)
{
    const auto count = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        ActionManager manager;
        std::vector<RefPtr<Node>> nodes;
        for (size_t i = 0; i < count; ++i) {
            nodes.emplace_back(Node::create());
            manager.addAction(DelayTime::create(100), nodes.back().get(), false);
        }
        AutoreleasePool::getInstance()->drain();
        state.ResumeTiming();
        for (const RefPtr<Node>& node : nodes)
            manager.removeAllActionsFromTarget(node.get());
        state.PauseTiming();
        nodes.clear();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(DictionaryRemoveEveryKey)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(ActionManagerRemoveEveryTarget)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMicrosecond)->Complexity();

BENCHMARK_MAIN();
