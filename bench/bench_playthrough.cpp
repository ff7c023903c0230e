// Memory of a new player's whole session (tests/e2e/PlayThrough.h: every screen, a purchase,
// a video, the tutorial and a hundred rounds), headless: the game's peak resident set with
// the null renderer (the game's own share, no GL driver loaded) and with GL ES 2 on Mesa's
// software driver. One run each (the GL ES run plays about 85 000 frames); the figures are
// the counters peak_rss_MB and frames, as /usr/bin/time -v would report them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "HostProcess.h"
#include "e2e/PlayThrough.h"

namespace fs = std::filesystem;

namespace {

void playThrough(benchmark::State& state, const char* renderer)
{
    const fs::path folder = fs::temp_directory_path() / ("jubilora-playthrough-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "script.txt") << playThroughScript(100);
    for (auto _ : state) {
        fs::remove_all(folder / "data");
        // Every frame drawn, as on a phone: the drawing's memory is part of the figure.
        HostRun run = runHost({JUBILORA_BINARY, "--headless", "--draw-every-frame", "--renderer", renderer, "--language",
            "en", "--seed", "5", "--clock", "1709553600", "--data-dir", (folder / "data").string(), "--script",
            (folder / "script.txt").string(), "--dump-state", (folder / "state.json").string()});
        if (run.exitCode != 0) {
            state.SkipWithError(("the play-through failed:\n" + run.output.substr(run.output.size() > 4000 ? run.output.size() - 4000 : 0)).c_str());
            break;
        }
        state.SetIterationTime(run.seconds);
        state.counters["peak_rss_MB"] = double(run.peakResidentKilobytes) / 1024;
        nlohmann::json dumped = nlohmann::json::parse(std::ifstream(folder / "state.json"), nullptr, false);
        state.counters["frames"] = dumped.is_discarded() ? 0 : dumped["frames"].get<double>();
    }
    fs::remove_all(folder);
}

void BM_PlayThrough_Null(benchmark::State& state) { playThrough(state, "null"); }
void BM_PlayThrough_GLES2(benchmark::State& state) { playThrough(state, "gles2"); }

} // namespace

BENCHMARK(BM_PlayThrough_Null)->Name("PlayThrough/hundredRounds/null")->UseManualTime()->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK(BM_PlayThrough_GLES2)->Name("PlayThrough/hundredRounds/gles2")->UseManualTime()->Unit(benchmark::kSecond)
    ->Iterations(1);

BENCHMARK_MAIN();
