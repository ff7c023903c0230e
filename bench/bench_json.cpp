// JSON parse and write, ours against nlohmann::json and RapidJSON's DOM, on a save-sized
// document and on the promotion list.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Documents.h"
#include "RatioReporter.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/base/String.h"
#include "formats/QVJSON.h"

namespace {

const std::string& documentFor(int which)
{
    static const std::string save = benchdocs::saveDocument();
    static const std::string promotion = benchdocs::promotionDocument();
    return which == 0 ? save : promotion;
}

void ParseOurs(benchmark::State& state, int which)
{
    const std::string& text = documentFor(which);
    engine::RefPtr<quenvale::QVJSON> json(quenvale::QVJSON::create());
    for (auto _ : state) {
        benchmark::DoNotOptimize(json->objectWithString(text));
        // The game drains once per frame; the tree is freed here as the others free theirs.
        engine::AutoreleasePool::getInstance()->drain();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void ParseNlohmann(benchmark::State& state, int which)
{
    const std::string& text = documentFor(which);
    for (auto _ : state) {
        auto tree = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void ParseRapidJson(benchmark::State& state, int which)
{
    const std::string& text = documentFor(which);
    for (auto _ : state) {
        rapidjson::Document tree;
        tree.Parse(text.c_str(), text.size());
        benchmark::DoNotOptimize(tree.HasParseError());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void WriteOurs(benchmark::State& state, int which)
{
    const std::string& text = documentFor(which);
    engine::RefPtr<quenvale::QVJSON> json(quenvale::QVJSON::create());
    engine::RefPtr<engine::Ref> tree(json->objectWithString(text));
    if (!tree) {
        state.SkipWithError("document did not parse");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(json->stringWithObject(tree.get()));
        engine::AutoreleasePool::getInstance()->drain();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void WriteNlohmann(benchmark::State& state, int which)
{
    const std::string& text = documentFor(which);
    nlohmann::json tree = nlohmann::json::parse(text);
    for (auto _ : state) {
        std::string written = tree.dump();
        benchmark::DoNotOptimize(written);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void WriteRapidJson(benchmark::State& state, int which)
{
    const std::string& text = documentFor(which);
    rapidjson::Document tree;
    tree.Parse(text.c_str(), text.size());
    for (auto _ : state) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        tree.Accept(writer);
        benchmark::DoNotOptimize(buffer.GetString());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

} // namespace

BENCHMARK_CAPTURE(ParseOurs, save, 0)->Name("JsonParse/save3KB/ours");
BENCHMARK_CAPTURE(ParseNlohmann, save, 0)->Name("JsonParse/save3KB/nlohmann");
BENCHMARK_CAPTURE(ParseRapidJson, save, 0)->Name("JsonParse/save3KB/rapidjson");
BENCHMARK_CAPTURE(ParseOurs, promotion, 1)->Name("JsonParse/promo100KB/ours");
BENCHMARK_CAPTURE(ParseNlohmann, promotion, 1)->Name("JsonParse/promo100KB/nlohmann");
BENCHMARK_CAPTURE(ParseRapidJson, promotion, 1)->Name("JsonParse/promo100KB/rapidjson");
BENCHMARK_CAPTURE(WriteOurs, save, 0)->Name("JsonWrite/save3KB/ours");
BENCHMARK_CAPTURE(WriteNlohmann, save, 0)->Name("JsonWrite/save3KB/nlohmann");
BENCHMARK_CAPTURE(WriteRapidJson, save, 0)->Name("JsonWrite/save3KB/rapidjson");
BENCHMARK_CAPTURE(WriteOurs, promotion, 1)->Name("JsonWrite/promo100KB/ours");
BENCHMARK_CAPTURE(WriteNlohmann, promotion, 1)->Name("JsonWrite/promo100KB/nlohmann");
BENCHMARK_CAPTURE(WriteRapidJson, promotion, 1)->Name("JsonWrite/promo100KB/rapidjson");

JUBILORA_BENCHMARK_MAIN_WITH_RATIOS()
