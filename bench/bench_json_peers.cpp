// The peers of bench_json: nlohmann::json and RapidJSON's DOM, parsing and writing the same
// documents. This file is compiled with NDEBUG, as the libraries' users build them, so their
// own assertions are out even where the rest of the build keeps assert().
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Documents.h"

#ifndef NDEBUG
#error "the peers are measured as their users build them, with NDEBUG"
#endif

namespace {

using benchdocs::documentFor;

// A malformed text would throw here, as no callback or flag turns exceptions off. The tree goes
// out of scope at the end of each pass, so freeing it is timed.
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
        // A new Document for each pass keeps the allocator's set-up and release inside the
        // measurement; a reused one would hold on to memory between parses.
        rapidjson::Document tree;
        // Parse, unlike ParseInsitu, leaves the source unchanged, which matters because
        // documentFor shares one text among the benchmarks.
        tree.Parse(text.c_str(), text.size());
        benchmark::DoNotOptimize(tree.HasParseError());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void WriteNlohmann(benchmark::State& state, int which)
{
    const std::string& text = documentFor(which);
    nlohmann::json tree = nlohmann::json::parse(text);
    for (auto _ : state) {
        // Without an indent argument dump() writes compact text, the same form as RapidJSON's
        // plain Writer.
        std::string written = tree.dump();
        benchmark::DoNotOptimize(written);
    }
    // The rate counts bytes of the source text, not of the output, whose length may differ with
    // how a library prints numbers. All writers thus share one divisor.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void WriteRapidJson(benchmark::State& state, int which)
{
    const std::string& text = documentFor(which);
    rapidjson::Document tree;
    tree.Parse(text.c_str(), text.size());
    for (auto _ : state) {
        // Buffer and writer are made anew because a Writer produces one root value, and so that
        // output memory is paid for in each pass.
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        tree.Accept(writer);
        benchmark::DoNotOptimize(buffer.GetString());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

} // namespace

// The names must match those in bench_json.cpp up to the last slash, or RatioReporter finds no
// partner for them. That file also supplies main().
BENCHMARK_CAPTURE(ParseNlohmann, save, 0)->Name("JsonParse/save3KB/nlohmann");
BENCHMARK_CAPTURE(ParseRapidJson, save, 0)->Name("JsonParse/save3KB/rapidjson");
BENCHMARK_CAPTURE(ParseNlohmann, promotion, 1)->Name("JsonParse/promo100KB/nlohmann");
BENCHMARK_CAPTURE(ParseRapidJson, promotion, 1)->Name("JsonParse/promo100KB/rapidjson");
BENCHMARK_CAPTURE(WriteNlohmann, save, 0)->Name("JsonWrite/save3KB/nlohmann");
BENCHMARK_CAPTURE(WriteRapidJson, save, 0)->Name("JsonWrite/save3KB/rapidjson");
BENCHMARK_CAPTURE(WriteNlohmann, promotion, 1)->Name("JsonWrite/promo100KB/nlohmann");
BENCHMARK_CAPTURE(WriteRapidJson, promotion, 1)->Name("JsonWrite/promo100KB/rapidjson");
