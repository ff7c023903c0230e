// Every frame of a new player's first session (tests/e2e/FirstLaunchScript.h: the daily
// bonus, the store and a purchase, a video, settings, the play screen and its tutorial),
// played by the desktop game headless on GL ES 2 (Mesa's software driver), each frame's
// time split by the game's --frame-times into the game's code, the engine's, the GL calls
// and the wait for the pixels (rasterisation, which a phone's GPU does beside the CPU).
// The closing lines give the longest frames outside rasterisation against the 16.7 ms of a
// 60 Hz frame, with their split and the textures they sent. A scripted session waits in the
// frame for each answer of the loopback server (so that it replays frame for frame); that
// wait is a column of its own and no part of the frame's game time. One session per run; the
// figure of the table is the longest frame outside rasterisation (manual time).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HostProcess.h"
#include "e2e/FirstLaunchScript.h"

namespace fs = std::filesystem;

namespace {

constexpr double kFrameBudgetMs = 1000.0 / 60;

struct Frame {
    unsigned index = 0;
    double game = 0, engine = 0, gl = 0, raster = 0;
    unsigned uploads = 0;
    unsigned uploadKilobytes = 0;
    double serverWait = 0;
    double outsideRasterisation() const { return game + engine + gl; }
};

std::vector<Frame> frames;

std::vector<Frame> readFrames(const fs::path& file)
{
    std::vector<Frame> read;
    std::ifstream in(file);
    std::string line;
    std::getline(in, line); // the header
    while (std::getline(in, line)) {
        Frame frame;
        if (std::sscanf(line.c_str(), "%u,%lf,%lf,%lf,%lf,%u,%u,%lf", &frame.index, &frame.game, &frame.engine,
                &frame.gl, &frame.raster, &frame.uploads, &frame.uploadKilobytes, &frame.serverWait)
            == 8)
            read.push_back(frame);
    }
    return read;
}

void BM_FirstSession(benchmark::State& state)
{
    const fs::path folder = writeHostScript("jubilora-session", kFirstLaunch);
    for (auto _ : state) {
        fs::remove_all(folder / "data");
        HostRun run = runHost({JUBILORA_BINARY, "--headless", "--language", "en", "--seed", "5", "--clock",
            "1709553600", "--data-dir", (folder / "data").string(), "--script", (folder / "script.txt").string(),
            "--frame-times", (folder / "frames.csv").string()});
        frames = readFrames(folder / "frames.csv");
        if (run.exitCode != 0 || frames.empty()) {
            state.SkipWithError(("the first session failed:\n" + run.output).c_str());
            break;
        }
        double longest = 0;
        for (const Frame& frame : frames)
            longest = std::max(longest, frame.outsideRasterisation());
        state.SetIterationTime(longest / 1000);
        state.counters["frames"] = double(frames.size());
        state.counters["over_budget"] = double(std::count_if(frames.begin(), frames.end(),
            [](const Frame& frame) { return frame.outsideRasterisation() > kFrameBudgetMs; }));
    }
    fs::remove_all(folder);
}

class SessionReporter : public benchmark::ConsoleReporter {
public:
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        if (frames.empty())
            return;
        std::vector<Frame> longest = frames;
        std::sort(longest.begin(), longest.end(),
            [](const Frame& a, const Frame& b) { return a.outsideRasterisation() > b.outsideRasterisation(); });
        std::printf(
            "\nLongest frames of the first session outside rasterisation (budget %.1f ms), in ms\n", kFrameBudgetMs);
        std::printf("  %6s %8s %8s %8s %8s %8s %8s %9s %11s\n", "frame", "outside", "game", "engine", "GL", "raster",
            "uploads", "upload KB", "server wait");
        for (size_t i = 0; i < std::min<size_t>(8, longest.size()); ++i) {
            const Frame& frame = longest[i];
            std::printf("  %6u %8.2f %8.2f %8.2f %8.2f %8.2f %8u %9u %11.2f%s\n", frame.index,
                frame.outsideRasterisation(), frame.game, frame.engine, frame.gl, frame.raster, frame.uploads,
                frame.uploadKilobytes, frame.serverWait, frame.outsideRasterisation() > kFrameBudgetMs ? "  OVER" : "");
        }
        std::vector<double> outside;
        for (const Frame& frame : frames)
            outside.push_back(frame.outsideRasterisation());
        std::sort(outside.begin(), outside.end());
        std::printf("  %zu frames; median %.2f ms, 99th percentile %.2f ms outside rasterisation\n", outside.size(),
            outside[outside.size() / 2], outside[outside.size() * 99 / 100]);
    }
};

} // namespace

BENCHMARK(BM_FirstSession)
    ->Name("FirstSession/longestFrame/gles2")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SessionReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
