#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/EffectMixer.h"

using engine::EffectMixer;
using engine::PcmSound;

namespace {

/// A stereo tone at amplitude, `seconds` long.
std::shared_ptr<const PcmSound> tone(double seconds, float amplitude, double hz = 440)
{
    auto sound = std::make_shared<PcmSound>();
    for (size_t f = 0; f < size_t(seconds * EffectMixer::kSampleRate); ++f) {
        const float v = amplitude * float(std::sin(2 * M_PI * hz * double(f) / EffectMixer::kSampleRate));
        sound->samples.push_back(v);
        sound->samples.push_back(v);
    }
    return sound;
}

/// The peak of the next `seconds` of the mix, after its first millisecond (the limiter's
/// look-ahead, which still holds the end of the last call's sound).
float peakOf(EffectMixer& mixer, double seconds, float music = 0)
{
    std::vector<float> stream(size_t(seconds * EffectMixer::kSampleRate) * 2, music);
    mixer.mix(stream.data(), stream.size() / 2);
    float peak = 0;
    for (size_t i = EffectMixer::kSampleRate / 1000 * 2; i < stream.size(); ++i)
        peak = std::max(peak, std::fabs(stream[i]));
    return peak;
}

} // namespace

TEST(EffectMixer, OverlappingEffectsAndTheMusicNeverClip)
{
    EffectMixer mixer;
    // Four loud effects in phase on top of loud music: a plain sum would reach 3.3.
    for (unsigned id = 1; id <= 4; ++id)
        mixer.play(id, tone(0.2, 0.7f), false);
    EXPECT_LE(peakOf(mixer, 0.25, 0.5f), EffectMixer::kCeiling);
}

TEST(EffectMixer, VolumeStopPauseAndLoop)
{
    const auto sound = tone(0.1, 0.4f);
    EffectMixer mixer;
    mixer.play(1, sound, false);
    mixer.setVolume(0.5f);
    EXPECT_NEAR(peakOf(mixer, 0.05), 0.2f, 0.01f) << "half the volume, half the level";
    mixer.setPaused(true);
    EXPECT_EQ(peakOf(mixer, 0.05), 0.f);
    mixer.setPaused(false);
    EXPECT_GT(peakOf(mixer, 0.05), 0.1f) << "resumed where it paused";
    peakOf(mixer, 0.1);
    EXPECT_EQ(mixer.getPlayingCount(), 0u) << "a one-shot ends with its sound";

    mixer.play(2, sound, true);
    mixer.play(3, sound, false);
    peakOf(mixer, 0.35);
    EXPECT_EQ(mixer.getPlayingCount(), 1u) << "the loop goes on";
    mixer.stop(3); // already over: nothing else stops
    EXPECT_EQ(mixer.getPlayingCount(), 1u);
    // Stopped, the loop fades out within 2 ms instead of cutting off mid-wave.
    mixer.stop(2);
    std::vector<float> fade(2 * 200, 0.f);
    mixer.mix(fade.data(), 200);
    EXPECT_EQ(mixer.getPlayingCount(), 0u);
    const size_t lag = EffectMixer::kSampleRate / 1000; // frames the limiter holds back
    float fading = 0, after = 0;
    for (size_t f = lag; f < 200; ++f)
        (f < lag + 40 ? fading : after) = std::max(f < lag + 40 ? fading : after, std::fabs(fade[f * 2]));
    EXPECT_GT(fading, 0.05f) << "still sounding, fading";
    EXPECT_LT(after, 0.4f * 0.6f) << "the fade takes it down";
    EXPECT_EQ(std::fabs(fade[199 * 2]), 0.f) << "and out";
    mixer.play(4, sound, true);
    mixer.stopSound(sound.get()); // unloading: at once
    EXPECT_EQ(mixer.getPlayingCount(), 0u);
    EXPECT_EQ(peakOf(mixer, 0.01), 0.f);
}
