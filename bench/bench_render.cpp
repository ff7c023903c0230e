// One frame of a busy screen: 200 sprites from two atlases and 20 labels (digit labels of
// a third atlas; TTF labels, which share the text atlas's pages; TTF labels whose texts
// all change every frame, as counters do; or, for comparison, text pictures with a
// texture each), stepped and drawn through the director (actions, scheduler, scene walk,
// quad submission). The sprites come grouped by atlas, or interleaved (every other
// sprite from the other atlas, the worst order for batching). Measured on the recording
// null renderer (the CPU cost alone) and on the GL ES 2 renderer (with the driver's
// share; the swap is left out), each against an empty scene in the same run: the closing
// lines give each frame's CPU time against the frame budget of 0.5 ms and as a multiple
// of the empty frame's, from each run or, with repetitions, from the median. Counters:
// draw calls and quads per frame. The GL ES frames run a fixed number of times: the swap
// they leave out of the timing (Mesa rasterising) would otherwise run for minutes.
//
// Then the game's own screens: the desktop game plays the first launch headless and
// counts each screenshot's draw calls, joined as the renderer draws them and in the
// scene's own order; the closing table lists them by screen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/app/sdl/GLView.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gles2/GLES2Renderer.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/TextRenderer.h"
#ifdef JUBILORA_BINARY
#include "HostProcess.h"
#include "e2e/FirstLaunchScript.h"
#endif

using namespace engine;

namespace {

enum class Sprites { None, Grouped, Interleaved };
enum class Labels { None, Digits, TTF, CountingTTF, OwnTextures };
enum class Backend { Null, GLES2 };

constexpr int kSpritesPerAtlas = 100;
constexpr int kLabels = 20;
constexpr int kDigitsPerLabel = 6;
// What the game's share of a 60 Hz frame may take on the desktop, leaving the rest of
// the 16.7 ms to the driver, the swap and a phone's slower cores.
constexpr double kFrameBudgetSeconds = 0.5e-3;

// A 256 x 256 atlas of sixteen 64 x 64 frames.
std::vector<RefPtr<SpriteFrame>> makeAtlas(uint8_t shade)
{
    std::vector<uint8_t> pixels(256 * 256 * 4, shade);
    Texture2D* texture = Texture2D::createWithData(pixels.data(), 256, 256, true);
    std::vector<RefPtr<SpriteFrame>> frames;
    for (int i = 0; i < 16; ++i)
        frames.emplace_back(SpriteFrame::createWithTexture(texture, Rect(float(i % 4 * 64), float(i / 4 * 64), 64, 64)));
    return frames;
}

void addSprite(Scene* scene, SpriteFrame* frame, int place, float baseY)
{
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    sprite->setPosition(float(20 + (place % 10) * 45), baseY + float(place / 10) * 35);
    sprite->setScale(0.5f);
    // A quarter of them keep turning, as shines and coins do.
    if (place % 4 == 0)
        sprite->runAction(RepeatForever::create(RotateBy::create(1, 30)));
    scene->addChild(sprite);
}

void addAtlasSprites(Scene* scene, Sprites sprites)
{
    std::vector<RefPtr<SpriteFrame>> atlases[] = {makeAtlas(200), makeAtlas(120)};
    for (int i = 0; i < 2 * kSpritesPerAtlas && sprites != Sprites::None; ++i) {
        // Grouped: the first atlas's hundred, then the second's. Interleaved: the atlas
        // changes with every sprite, in the same places on the screen.
        int atlas = sprites == Sprites::Grouped ? i / kSpritesPerAtlas : i % 2;
        int place = sprites == Sprites::Grouped ? i % kSpritesPerAtlas : i / 2;
        const auto& frames = atlases[atlas];
        addSprite(scene, frames[size_t(place) % frames.size()].get(), place, atlas == 0 ? 40.f : 360.f);
    }
}

// The TTF labels of the scene being measured.
std::vector<LabelTTF*> counters;

void addLabels(Scene* scene, Labels labels, const std::vector<RefPtr<SpriteFrame>>& digits)
{
    for (int i = 0; i < kLabels && labels != Labels::None; ++i) {
        Node* label = nullptr;
        if (labels == Labels::Digits) {
            // A counter built from digit frames, as the game's sprite-frame labels are.
            label = Node::create();
            for (int d = 0; d < kDigitsPerLabel; ++d) {
                Sprite* digit = Sprite::createWithSpriteFrame(digits[size_t(i + d) % digits.size()].get());
                digit->setPosition(float(d * 14), 0);
                digit->setScale(0.25f);
                label->addChild(digit);
            }
        } else if (labels == Labels::OwnTextures) {
            FontDefinition font;
            font.fontSize = 20;
            label = Sprite::createWithTexture(TextRenderer::createTexture("Coins " + std::to_string(1000 + i * 37), font));
        } else {
            label = LabelTTF::create("Coins " + std::to_string(1000 + i * 37), "Arial", 20);
            counters.push_back(static_cast<LabelTTF*>(label));
        }
        label->setPosition(float(40 + (i % 4) * 110), float(700 - (i / 4) * 30));
        scene->addChild(label);
    }
}

struct Fixture {
    std::unique_ptr<GLView> view;
    std::unique_ptr<GLES2Renderer> gles2;
    NullRenderer null;

    Renderer* use(Backend backend)
    {
        if (backend == Backend::Null) {
            Renderer::setCurrent(&null);
            return &null;
        }
        if (!view) {
            GLViewOptions options;
            options.headless = true;
            view = GLView::create(options);
            if (view)
                gles2 = std::make_unique<GLES2Renderer>();
        }
        if (!gles2 || !gles2->isReady())
            return nullptr;
        Renderer::setCurrent(gles2.get());
        return gles2.get();
    }
};

Fixture& fixture()
{
    static Fixture shared;
    return shared;
}

void frame(benchmark::State& state, Sprites sprites, Labels labels, Backend backend)
{
    Renderer* renderer = fixture().use(backend);
    if (!renderer) {
        state.SkipWithError("no GL ES context");
        return;
    }
    Director* director = Director::getInstance();
    director->reset();
    director->setFrameSize(Size(480, 800));
    director->setDesignResolutionSize(480, 800, ResolutionPolicy::ShowAll);
    Scene* scene = Scene::create();
    addAtlasSprites(scene, sprites);
    if (labels != Labels::None)
        addLabels(scene, labels, makeAtlas(255));
    director->runWithScene(scene);
    long count = 0;
    auto oneFrame = [&] {
        if (labels == Labels::CountingTTF) {
            ++count;
            for (size_t i = 0; i < counters.size(); ++i)
                counters[i]->setString(std::to_string(count * 13 + long(i) * 1000));
        }
        director->step(1 / 60.f);
    };
    // Steady frames are measured: the first ones upload every texture and have the
    // driver compile its shaders.
    for (int warmUp = 0; warmUp < 30; ++warmUp) {
        oneFrame();
        if (backend == Backend::GLES2)
            fixture().view->swapBuffers();
    }
    for (auto _ : state) {
        oneFrame();
        if (backend == Backend::GLES2) {
            state.PauseTiming();
            fixture().view->swapBuffers();
            state.ResumeTiming();
        }
    }
    state.counters["draw_calls"] = renderer->getLastFrameStats().drawCalls;
    state.counters["quads"] = renderer->getLastFrameStats().quads;
    counters.clear();
    director->reset();
    AutoreleasePool::getInstance()->drain();
    Renderer::setCurrent(nullptr);
}

void BM_EmptyFrame_Null(benchmark::State& state) { frame(state, Sprites::None, Labels::None, Backend::Null); }
void BM_Scene_DigitLabels_Null(benchmark::State& state) { frame(state, Sprites::Grouped, Labels::Digits, Backend::Null); }
void BM_Scene_TTFLabels_Null(benchmark::State& state) { frame(state, Sprites::Grouped, Labels::TTF, Backend::Null); }
void BM_Scene_CountingTTFLabels_Null(benchmark::State& state) { frame(state, Sprites::Grouped, Labels::CountingTTF, Backend::Null); }
void BM_Scene_OwnTextureLabels_Null(benchmark::State& state) { frame(state, Sprites::Grouped, Labels::OwnTextures, Backend::Null); }
void BM_Scene_InterleavedAtlases_Null(benchmark::State& state) { frame(state, Sprites::Interleaved, Labels::Digits, Backend::Null); }
void BM_EmptyFrame_GLES2(benchmark::State& state) { frame(state, Sprites::None, Labels::None, Backend::GLES2); }
void BM_Scene_DigitLabels_GLES2(benchmark::State& state) { frame(state, Sprites::Grouped, Labels::Digits, Backend::GLES2); }
void BM_Scene_TTFLabels_GLES2(benchmark::State& state) { frame(state, Sprites::Grouped, Labels::TTF, Backend::GLES2); }
void BM_Scene_CountingTTFLabels_GLES2(benchmark::State& state) { frame(state, Sprites::Grouped, Labels::CountingTTF, Backend::GLES2); }
void BM_Scene_OwnTextureLabels_GLES2(benchmark::State& state) { frame(state, Sprites::Grouped, Labels::OwnTextures, Backend::GLES2); }
void BM_Scene_InterleavedAtlases_GLES2(benchmark::State& state) { frame(state, Sprites::Interleaved, Labels::Digits, Backend::GLES2); }

// Draw calls of each screen of the first launch: (as drawn, in the scene's own order, quads).
struct ScreenCalls {
    unsigned joined = 0, inOrder = 0, quads = 0;
};
std::map<std::string, ScreenCalls> screenCalls;

#ifdef JUBILORA_BINARY
void BM_Screens_FirstLaunch(benchmark::State& state)
{
    namespace fs = std::filesystem;
    const fs::path folder = writeHostScript("jubilora-render", kFirstLaunch);
    for (auto _ : state) {
        HostRun run = runHost(
            {JUBILORA_BINARY, "--headless", "--language", "en", "--seed", "5", "--clock", "1709553600", "--data-dir",
                (folder / "data").string(), "--script", (folder / "script.txt").string(), "--draw-calls"});
        if (run.exitCode != 0) {
            state.SkipWithError(("the first launch failed:\n" + run.output).c_str());
            break;
        }
        state.SetIterationTime(run.seconds);
        std::istringstream lines(run.output);
        for (std::string line; std::getline(lines, line);) {
            char name[256];
            ScreenCalls calls;
            if (std::sscanf(line.c_str(),
                    "jubilora: screenshot %255[^:]: %u draw calls (%u in the scene's own order), %u quads", name,
                    &calls.joined, &calls.inOrder, &calls.quads)
                == 4)
                screenCalls[name] = calls;
        }
    }
    unsigned most = 0;
    for (const auto& screen : screenCalls)
        most = std::max(most, screen.second.joined);
    state.counters["screens"] = double(screenCalls.size());
    state.counters["most_draw_calls"] = most;
    fs::remove_all(folder);
}
#endif

// The console report, then each frame's CPU time against the frame budget and against
// the empty frame of its backend. With repetitions only the medians stand for the runs,
// so the closing lines are there with or without --benchmark_report_aggregates_only.
class FrameBudgetReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if ((run.run_type != Run::RT_Iteration && !median) || run.error_occurred)
                continue;
            // The screens' row is a whole session, counted for its draw calls.
            if (run.run_name.str().rfind("Screens/", 0) == 0)
                continue;
            // A median replaces the single runs of its benchmark.
            if (run.run_type == Run::RT_Iteration && medians.count(run.run_name.str()))
                continue;
            if (median)
                medians.insert(run.run_name.str());
            double seconds = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            cpuSeconds[run.run_name.str()] = seconds;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nCPU time per frame: share of the %.0f us frame budget, and multiple of the empty frame on the same backend\n",
                    kFrameBudgetSeconds * 1e6);
        for (const auto& entry : cpuSeconds) {
            const std::string backend = entry.first.substr(entry.first.rfind('_') + 1);
            auto empty = cpuSeconds.find("BM_EmptyFrame_" + backend);
            double ofEmpty = empty == cpuSeconds.end() || empty->second <= 0 ? 0 : entry.second / empty->second;
            std::printf("  %-36s %9.2f us %6.1f%% of budget%s", entry.first.c_str(), entry.second * 1e6,
                        100 * entry.second / kFrameBudgetSeconds, entry.second > kFrameBudgetSeconds ? " OVER" : "");
            if (ofEmpty > 0 && entry.first != empty->first)
                std::printf("  %7.1fx empty", ofEmpty);
            std::printf("\n");
        }
        if (screenCalls.empty())
            return;
        std::printf("\nDraw calls per screen of the first launch: as drawn (batches joined over what they do not "
                    "overlap), and in the scene's own order\n");
        for (const auto& screen : screenCalls)
            std::printf("  %-32s %4u draw calls  %4u in order  %5u quads\n", screen.first.c_str(), screen.second.joined,
                screen.second.inOrder, screen.second.quads);
    }

private:
    std::map<std::string, double> cpuSeconds;
    std::set<std::string> medians;
};

} // namespace

BENCHMARK(BM_EmptyFrame_Null)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Scene_DigitLabels_Null)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Scene_TTFLabels_Null)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Scene_CountingTTFLabels_Null)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Scene_OwnTextureLabels_Null)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Scene_InterleavedAtlases_Null)->Unit(benchmark::kMicrosecond);
constexpr int kGLFrames = 300;
BENCHMARK(BM_EmptyFrame_GLES2)->Unit(benchmark::kMicrosecond)->Iterations(kGLFrames);
BENCHMARK(BM_Scene_DigitLabels_GLES2)->Unit(benchmark::kMicrosecond)->Iterations(kGLFrames);
BENCHMARK(BM_Scene_TTFLabels_GLES2)->Unit(benchmark::kMicrosecond)->Iterations(kGLFrames);
BENCHMARK(BM_Scene_CountingTTFLabels_GLES2)->Unit(benchmark::kMicrosecond)->Iterations(kGLFrames);
BENCHMARK(BM_Scene_OwnTextureLabels_GLES2)->Unit(benchmark::kMicrosecond)->Iterations(kGLFrames);
BENCHMARK(BM_Scene_InterleavedAtlases_GLES2)->Unit(benchmark::kMicrosecond)->Iterations(kGLFrames);
#ifdef JUBILORA_BINARY
BENCHMARK(BM_Screens_FirstLaunch)
    ->Name("Screens/firstLaunch/drawCalls")
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
#endif

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    FrameBudgetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
