// JSON parse and write, ours against nlohmann::json and RapidJSON's DOM, on a save-sized
// document and on the promotion list. The two peers are in bench_json_peers.cpp, built as
// their users build them (NDEBUG, whatever assertions the rest of the build keeps).
#include <benchmark/benchmark.h>

#include "Documents.h"
#include "RatioReporter.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/base/String.h"
#include "formats/QVJSON.h"

namespace {

using benchdocs::documentFor;

void ParseOurs(benchmark::State& state, int which)
{
    const std::string& text = documentFor(which);
    // One QVJSON object serves all iterations; the RefPtr keeps it alive through the drain that
    // ends each of them.
    engine::RefPtr<quenvale::QVJSON> json(quenvale::QVJSON::create());
    for (auto _ : state) {
        benchmark::DoNotOptimize(json->objectWithString(text));
        // The game drains once per frame; the tree is freed here as the others free theirs.
        engine::AutoreleasePool::getInstance()->drain();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void WriteOurs(benchmark::State& state, int which)
{
    const std::string& text = documentFor(which);
    engine::RefPtr<quenvale::QVJSON> json(quenvale::QVJSON::create());
    // Parsed once, outside the timing. The RefPtr must hold the tree, or the first drain in the
    // loop could free it while later iterations still write it.
    engine::RefPtr<engine::Ref> tree(json->objectWithString(text));
    // Reports an unparsed document as an error instead of timing the writing of a null tree.
    if (!tree) {
        state.SkipWithError("document did not parse");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(json->stringWithObject(tree.get()));
        engine::AutoreleasePool::getInstance()->drain();
    }
    // Counts the length of the source text, not of the text written. All three writers use this
    // same figure, so their rates stay comparable even where their number formats differ in
    // length.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

} // namespace

BENCHMARK_CAPTURE(ParseOurs, save, 0)->Name("JsonParse/save3KB/ours");
BENCHMARK_CAPTURE(ParseOurs, promotion, 1)->Name("JsonParse/promo100KB/ours");
BENCHMARK_CAPTURE(WriteOurs, save, 0)->Name("JsonWrite/save3KB/ours");
BENCHMARK_CAPTURE(WriteOurs, promotion, 1)->Name("JsonWrite/promo100KB/ours");

JUBILORA_BENCHMARK_MAIN_WITH_RATIOS(
    "Same work on each side: a parse builds the whole tree of the text and frees it; a write turns the "
    "tree of the same text into compact text. The peers are built with NDEBUG.")
