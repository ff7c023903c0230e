/*
 * Runs the shared audio engine against a backend that records the calls it receives instead of
 * making sound. The fixture installs a fresh recorder before a test and restores volumes and
 * backend after it. The tests call the engine and then compare two views: what the engine itself
 * reports, and which events, sounding effects and volumes reached the recorder.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/recording/RecordingBackend.h"

using namespace engine;
using Kind = RecordingBackend::Kind;

namespace {

// The engine on a fresh recording backend, given back to the default afterwards.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto backend = std::make_unique<RecordingBackend>();
        // The engine takes ownership in the next line, so the plain pointer has to be taken first.
        // It stays usable only while this backend is installed.
        recording = backend.get();
        audio->setBackend(std::move(backend));
        // Installing a backend may itself be recorded. With the list cleared, event 0 is the first
        // call a test makes, which the lookups by index rely on.
        recording->clearEvents();
    }
    void TearDown() override
    {
        // The engine outlives the test, so a changed volume would carry over into the next one.
        audio->setBackgroundMusicVolume(1);
        audio->setEffectsVolume(1);
        audio->end();
    }

    AudioEngine* audio = AudioEngine::getInstance();
    RecordingBackend* recording = nullptr;
};

} // namespace

TEST_F(AudioEngineTest, EffectsGetDistinctIdsAndStopByThem)
{
    unsigned apple = audio->playEffect("apple.wav");
    unsigned spin = audio->playEffect("spin.wav", true);
    unsigned again = audio->playEffect("apple.wav");
    EXPECT_GT(apple, 0u);
    EXPECT_NE(apple, spin);
    EXPECT_NE(apple, again);
    EXPECT_EQ(recording->count(Kind::PlayEffect, "apple.wav"), 2u);
    EXPECT_TRUE(recording->getEvents()[1].loop);

    // Ends the effects that play once, so of the three the looping one is left sounding.
    recording->finishEffects();
    EXPECT_EQ(recording->getSoundingEffects(), std::set<unsigned>{spin});
    audio->stopEffect(spin);
    audio->stopEffect(0);  // the "nothing played" id stops nothing
    EXPECT_TRUE(recording->getSoundingEffects().empty());
    EXPECT_EQ(recording->count(Kind::StopEffect), 1u);
}

TEST_F(AudioEngineTest, MusicStateFollowsPlayPauseResumeStop)
{
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic("bg.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(recording->count(Kind::PlayMusic, "bg.mp3"), 1u);
    EXPECT_TRUE(recording->getEvents()[0].loop);
}

TEST_F(AudioEngineTest, VolumesReadBackExactlyAndClamp)
{
    // A fade steps the volume by frame times and stops when it equals its target.
    float volume = 1;
    // 42 steps of 1/60 bring the volume from 1 to about 0.3. The comparison is exact because a
    // rounded value read back might never equal a fade's target.
    for (int frame = 0; frame < 42; ++frame) {
        volume -= 1 / 60.f;
        audio->setBackgroundMusicVolume(volume);
        ASSERT_EQ(audio->getBackgroundMusicVolume(), volume);
    }
    audio->setBackgroundMusicVolume(-0.5f);
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 0.f);
    audio->setEffectsVolume(3);
    EXPECT_EQ(audio->getEffectsVolume(), 1.f);
    EXPECT_EQ(recording->getMusicVolume(), 0.f);
    // A new backend starts at the engine's volumes.
    audio->setBackend(std::make_unique<RecordingBackend>());
    // The new backend is fetched from the engine, since recording still points to the one it
    // replaced.
    EXPECT_EQ(static_cast<RecordingBackend*>(audio->getBackend())->getMusicVolume(), 0.f);
}
