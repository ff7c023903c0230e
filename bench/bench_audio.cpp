// The effect mixer on the audio thread: what one device buffer (1024 frames, 23 ms of sound)
// costs with the music alone and with effects overlapping as in a big win, through the
// limiter. A device gives the callback the buffer's 23 ms; these say how little of it the mix
// takes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/EffectMixer.h"

namespace {

constexpr size_t kBufferFrames = 1024;

std::shared_ptr<const engine::PcmSound> tone(double seconds, double hz)
{
    auto sound = std::make_shared<engine::PcmSound>();
    for (size_t f = 0; f < size_t(seconds * engine::EffectMixer::kSampleRate); ++f) {
        const float v = 0.5f * float(std::sin(2 * M_PI * hz * double(f) / engine::EffectMixer::kSampleRate));
        sound->samples.push_back(v);
        sound->samples.push_back(v);
    }
    return sound;
}

void BM_MixBuffer(benchmark::State& state)
{
    const auto effects = size_t(state.range(0));
    const auto sound = tone(1.0, 523);
    engine::EffectMixer mixer;
    std::vector<float> music(kBufferFrames * 2, 0.2f), stream;
    unsigned id = 0;
    for (auto _ : state) {
        // Keep the wanted number sounding, looped so none ends mid-run.
        while (mixer.getPlayingCount() < effects)
            mixer.play(++id, sound, true);
        stream = music;
        mixer.mix(stream.data(), kBufferFrames);
        benchmark::DoNotOptimize(stream.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations() * kBufferFrames));
    state.counters["effects"] = double(effects);
}
BENCHMARK(BM_MixBuffer)->Arg(0)->Arg(1)->Arg(4)->Arg(8);

} // namespace

BENCHMARK_MAIN();
