// The promotion list's cost, split as the game splits it: reading a list as long as the
// client accepts (8 MiB) happens on the HTTP client's processing thread; ranking the 200
// units it keeps is all the main thread does with it.
#include <benchmark/benchmark.h>

#include <string>

#include "Documents.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "promo/QVAdRequestManager.h"

namespace {

// As many games as fit the client's 8 MiB cap.
const std::string& longList()
{
    static const std::string list = [] {
        std::string games;
        for (int i = 0; games.size() < 8 * 1024 * 1024 - 400; ++i)
            games += (i ? "," : "") + benchdocs::featuredGame(i);
        return "{\"FeaturedGames\":[" + games + "]}";
    }();
    return list;
}

void quiet()
{
    // Without a Java side each installed-app question logs a line; not what is measured.
    engine::setLogHandler([](const std::string&) {});
}

void ReadOnTheProcessingThread(benchmark::State& state)
{
    quiet();
    const std::string& text = longList();
    for (auto _ : state) {
        benchmark::DoNotOptimize(quenvale::QVAdRequestManager::readFeatureList(text));
        engine::AutoreleasePool::getInstance()->drain();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void RankOnTheMainThread(benchmark::State& state)
{
    quiet();
    engine::RefPtr<engine::Array> units(quenvale::QVAdRequestManager::readFeatureList(longList()));
    engine::AutoreleasePool::getInstance()->drain();
    for (auto _ : state) {
        benchmark::DoNotOptimize(quenvale::QVAdRequestManager::rankFeatureList(units.get()));
        engine::AutoreleasePool::getInstance()->drain();
    }
    state.counters["units"] = double(units->count());
}

} // namespace

BENCHMARK(ReadOnTheProcessingThread)->Unit(benchmark::kMillisecond);
BENCHMARK(RankOnTheMainThread)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
