// Cold start of the desktop game, headless: from just before the process is made to the
// first frame that shows the main menu whole (the end of the splash's fade-in), as the
// game's --quit-when-shown reports it. Each run starts a fresh process on a fresh data
// folder; the figure is wall time (manual time), with GL ES 2 on Mesa and with the null
// renderer (which loads no GL driver). The counter cpu_ms is the processor time of the whole
// process, its short exit after the menu included: on a busy machine it moves less. Each
// start is a repetition of its own and the table shows their median (and mean, spread):
// one slow start on a shared machine moves a mean, not the median.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "HostProcess.h"

namespace fs = std::filesystem;

namespace {

void coldStart(benchmark::State& state, const char* renderer)
{
    const fs::path folder = fs::temp_directory_path() / ("jubilora-startup-" + std::to_string(getpid()));
    double cpuMilliseconds = 0;
    for (auto _ : state) {
        fs::remove_all(folder);
        HostRun run = runHost({JUBILORA_BINARY, "--headless", "--renderer", renderer, "--data-dir", folder.string(),
                                  "--quit-when-shown", "MainMenuLayer"},
            "MainMenuLayer fully shown");
        if (run.exitCode != 0 || run.millisecondsToLine < 0) {
            state.SkipWithError(("the game did not show its main menu:\n" + run.output).c_str());
            break;
        }
        state.SetIterationTime(run.millisecondsToLine / 1000);
        state.counters["peak_rss_MB"] = double(run.peakResidentKilobytes) / 1024;
        cpuMilliseconds += run.cpuMilliseconds;
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpuMilliseconds, benchmark::Counter::kAvgIterations);
    fs::remove_all(folder);
}

void BM_ColdStart_GLES2(benchmark::State& state) { coldStart(state, "gles2"); }
void BM_ColdStart_Null(benchmark::State& state) { coldStart(state, "null"); }

} // namespace

BENCHMARK(BM_ColdStart_GLES2)
    ->Name("ColdStart/mainMenu/gles2")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(10)
    ->DisplayAggregatesOnly(true);
BENCHMARK(BM_ColdStart_Null)
    ->Name("ColdStart/mainMenu/null")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(10)
    ->DisplayAggregatesOnly(true);

BENCHMARK_MAIN();
