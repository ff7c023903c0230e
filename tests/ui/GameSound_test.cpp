// The sound manager against the recording audio backend: the player's switches, the music
// to restore, and the fades that step the volume at one unit per second.
#include "ui/GameSound.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "data/AppSetting.h"
#include "data/DataSource.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/recording/RecordingBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/events/Scheduler.h"
#include "engine/platform/FileUtils.h"

using engine::AudioEngine;
using engine::RecordingBackend;
using Kind = engine::RecordingBackend::Kind;

namespace {

// Runs the shared sound manager on a backend that records calls instead of playing them, with
// settings saved in a temporary folder of its own. The manager, the audio engine and the scheduler
// outlive each test, so `SetUp` has to put back whatever a previous test may have changed.
class GameSoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // `mkdtemp` writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/jubilora-sound-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        // The path is set before the data source is created again, so that the new one works in
        // this test's folder instead of one that an earlier test has removed.
        engine::FileUtils::getInstance()->setWritablePath(folder);
        DataSource::purgeDataSource();
        {
            engine::LogCapture quiet;  // a fresh save asks the (absent) Java side for the app version
            DataSource::sharedDataSource();
        }
        auto backend = std::make_unique<RecordingBackend>();
        // The pointer is taken before ownership moves to the audio engine. It stays valid until
        // `TearDown` installs another backend.
        recording = backend.get();
        AudioEngine::getInstance()->setBackend(std::move(backend));
        // Stops music left over from before and restores full volume. The events are cleared last,
        // so the calls made here do not show up in a test's counts.
        sound().stopBackground();
        AudioEngine::getInstance()->setBackgroundMusicVolume(1);
        recording->clearEvents();
    }
    void TearDown() override
    {
        sound().stopBackground();
        // Replacing the backend destroys the one `recording` points to, so nothing may use that
        // pointer after this.
        AudioEngine::getInstance()->setBackend(std::make_unique<RecordingBackend>());
        DataSource::purgeDataSource();
        engine::AutoreleasePool::getInstance()->drain();
        // Removed last, once the data source that may use the folder has been purged.
        std::filesystem::remove_all(folder);
    }

    static GameSound& sound() { return *GameSound::sharedGameSound(); }
    static AppSetting& setting() { return *DataSource::sharedDataSource()->getAppSetting(); }
    static float volume() { return AudioEngine::getInstance()->getBackgroundMusicVolume(); }
    /// Frames of 0.1 s.
    static void step(int frames)
    {
        for (int i = 0; i < frames; ++i)
            engine::Scheduler::getInstance()->update(0.1f);
    }

    std::string folder;
    RecordingBackend* recording = nullptr;
};

TEST_F(GameSoundTest, FileNamesFollowTheTablesAndValuesOutsideHaveNone)
{
    const struct {
        int value;
        const char* file;
    } effects[] = {{1, "randombet.wav"}, {3, "hit_2.wav"}, {16, "randombetwin.wav"}, {17, "bar50.wav"},
        {19, "randombetwin.wav"}, {24, "mega_win_cheer.wav"}, {27, "coins.wav"}, {0, nullptr}, {28, nullptr},
        {-1, nullptr}};
    // Casting plain integers lets the table reach values that have no file: 0, 28 and -1 lie just
    // outside the range 1 to 27. Two effects may share a file, as 16 and 19 do.
    for (const auto& effect : effects) {
        engine::String* file = GameSound::fileWithSoundEffect(SoundEffect(effect.value));
        if (effect.file) {
            ASSERT_NE(file, nullptr) << effect.value;
            EXPECT_EQ(file->getString(), effect.file);
        } else {
            EXPECT_EQ(file, nullptr) << effect.value;
        }
    }
    ASSERT_NE(GameSound::fileWithSoundBackground(SoundBackgroundMain), nullptr);
    EXPECT_EQ(GameSound::fileWithSoundBackground(SoundBackgroundMain)->getString(), "bg.mp3");
    EXPECT_EQ(GameSound::fileWithSoundBackground(SoundBackgroundNone), nullptr);
    EXPECT_EQ(GameSound::fileWithSoundBackground(SoundBackground(2)), nullptr);
}

TEST_F(GameSoundTest, EffectsPlayOnlyWithTheirSwitchOnAndAFile)
{
    unsigned id = sound().playEffect(SoundEffectSpin, true);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(recording->count(Kind::PlayEffect, "spin.wav"), 1u);
    EXPECT_TRUE(recording->getEvents().back().loop);
    sound().stopEffect(id);
    EXPECT_TRUE(recording->getSoundingEffects().empty());

    // An id of 0 means that nothing was played. The count that stays at 1 shows that neither the
    // missing file nor the switched-off effect reached the backend.
    EXPECT_EQ(sound().playEffect(SoundEffect(28)), 0u);
    setting().setIsEffectSoundOn(false);
    EXPECT_EQ(sound().playEffect(SoundEffectButton), 0u);
    EXPECT_EQ(recording->count(Kind::PlayEffect), 1u);
}

TEST_F(GameSoundTest, MusicPlaysOnceAndLoops)
{
    sound().playBackground(SoundBackgroundMain);
    // Asking again for music that is already playing must not restart it, so only one play event
    // is expected.
    sound().playBackground(SoundBackgroundMain);
    EXPECT_EQ(recording->count(Kind::PlayMusic, "bg.mp3"), 1u);
    EXPECT_TRUE(recording->getEvents().back().loop);
    EXPECT_EQ(sound().getCurrentBackground(), SoundBackgroundMain);

    // Choosing no music stops the current one and also clears the one remembered for later.
    sound().playBackground(SoundBackgroundNone);
    EXPECT_EQ(recording->getMusic(), "");
    EXPECT_EQ(sound().getCurrentBackground(), SoundBackgroundNone);
    EXPECT_EQ(sound().getLastBackground(), SoundBackgroundNone);
}

TEST_F(GameSoundTest, MusicSwitchedOffIsNotRememberedForLater)
{
    setting().setIsBackgroundSoundOn(false);
    sound().playBackground(SoundBackgroundMain);
    setting().setIsBackgroundSoundOn(true);
    // The switch is on again by now, so silence here can only mean that the earlier request was
    // not remembered.
    sound().playLastBackgroundSound();
    EXPECT_EQ(recording->count(Kind::PlayMusic), 0u);
}

TEST_F(GameSoundTest, TheLastMusicComesBackOnlyWhenNothingPlays)
{
    sound().playBackground(SoundBackgroundMain);
    sound().playLastBackgroundSound();
    EXPECT_EQ(recording->count(Kind::PlayMusic), 1u);  // still playing

    // This goes past the sound manager, whose remembered music therefore survives. Stopping
    // through the manager, as further down, clears it.
    AudioEngine::getInstance()->stopBackgroundMusic();  // someone else stopped it
    sound().playLastBackgroundSound();
    EXPECT_EQ(recording->count(Kind::PlayMusic, "bg.mp3"), 2u);

    sound().stopBackground();
    sound().playLastBackgroundSound();
    EXPECT_EQ(recording->count(Kind::PlayMusic), 2u);  // stopping forgets it
}

TEST_F(GameSoundTest, PauseAndResumeFollowTheMusicSwitch)
{
    sound().playBackground(SoundBackgroundMain);
    sound().pauseGameSound();
    EXPECT_TRUE(recording->isMusicPaused());
    setting().setIsBackgroundSoundOn(false);
    // With the switch off, resuming does nothing and the music stays paused; turning the switch on
    // is followed by another resume call.
    sound().resumeGameSound();
    EXPECT_TRUE(recording->isMusicPaused());
    setting().setIsBackgroundSoundOn(true);
    sound().resumeGameSound();
    EXPECT_FALSE(recording->isMusicPaused());
}

TEST_F(GameSoundTest, AFadeStepsTheVolumeAndStopsOnItsTarget)
{
    sound().playBackground(SoundBackgroundMain);
    // From 1 the volume falls by 0.1 a frame: 0.7 after three frames and 0.3 after seven. The
    // value on the way needs a wider tolerance because rounding adds up over the steps.
    sound().fadeToBackground(SoundBackgroundMain, 0.3f);
    step(3);
    EXPECT_NEAR(volume(), 0.7f, 1e-5);
    step(4);
    EXPECT_FLOAT_EQ(volume(), 0.3f);
    // Finished: a volume set afterwards is left alone by later frames.
    sound().setBackgroundVolume(0.9f);
    step(5);
    EXPECT_FLOAT_EQ(volume(), 0.9f);

    sound().fadeToBackground(SoundBackgroundMain, 1);  // upwards too
    step(1);
    EXPECT_FLOAT_EQ(volume(), 1);
    recording->clearEvents();
    sound().fadeToBackground(SoundBackgroundMain, 1);  // already there: nothing scheduled
    // A fade that was still scheduled would pull this volume back towards 1 in the frames that
    // follow.
    sound().setBackgroundVolume(0.5f);
    step(3);
    EXPECT_FLOAT_EQ(volume(), 0.5f);
}

TEST_F(GameSoundTest, AFadeToOtherMusicFadesTheOldOutFirst)
{
    sound().playBackground(SoundBackgroundMain);
    // With nothing playing, the requested music is not the current one, so the fade has to go down
    // to silence before it can start it.
    sound().stopBackground();
    sound().setBackgroundVolume(0.2f);
    recording->clearEvents();
    sound().fadeToBackground(SoundBackgroundMain, 0.5f);
    // Two frames take 0.2 down to 0, the third starts the music, and five more raise the volume to
    // 0.5.
    step(1);
    EXPECT_NEAR(volume(), 0.1f, 1e-5);
    step(1);
    EXPECT_FLOAT_EQ(volume(), 0);
    EXPECT_EQ(recording->count(Kind::PlayMusic), 0u);
    step(1);
    EXPECT_EQ(recording->count(Kind::PlayMusic, "bg.mp3"), 1u);
    step(5);
    EXPECT_FLOAT_EQ(volume(), 0.5f);
}

TEST_F(GameSoundTest, AFadeWaitsForTheMusicSwitchAndThenFinishes)
{
    setting().setIsBackgroundSoundOn(false);
    sound().fadeToBackground(SoundBackgroundMain, 0.4f);
    // Ten frames are enough to fade from 1 to 0. The other twenty show that the fade then waits in
    // silence, since the music may not start.
    step(30);
    EXPECT_EQ(recording->count(Kind::PlayMusic), 0u);
    EXPECT_FLOAT_EQ(volume(), 0);

    setting().setIsBackgroundSoundOn(true);
    sound().playBackground(SoundBackgroundMain);
    // The waiting fade carries on once music plays, and four frames lift the volume from 0 to 0.4.
    step(4);
    EXPECT_FLOAT_EQ(volume(), 0.4f);
    sound().setBackgroundVolume(1);
    step(2);
    EXPECT_FLOAT_EQ(volume(), 1);  // the fade has stopped
}

TEST_F(GameSoundTest, AFadeBeyondTheEngineRangeStillEnds)
{
    sound().playBackground(SoundBackgroundMain);
    sound().setBackgroundVolume(0.5f);
    // The engine holds the volume at 1, so 3 can never be reached, and a fade that waited for
    // equality would run forever. Five frames arrive at 1 and the sixth lets it end; the volume
    // set afterwards then stays.
    sound().fadeToBackground(SoundBackgroundMain, 3);
    step(6);
    EXPECT_FLOAT_EQ(volume(), 1);
    sound().setBackgroundVolume(0.2f);
    step(2);
    EXPECT_FLOAT_EQ(volume(), 0.2f);
}

TEST_F(GameSoundTest, PreloadAndUnloadNameTheFiles)
{
    sound().preloadBackground(SoundBackgroundMain);
    sound().preloadEffect(SoundEffectWin);
    sound().unloadEffect(SoundEffectWin);
    // Value 0 has no file, so this call must not reach the backend; the total of one preloaded
    // effect below proves it.
    sound().preloadEffect(SoundEffect(0));
    EXPECT_EQ(recording->count(Kind::PreloadMusic, "bg.mp3"), 1u);
    EXPECT_EQ(recording->count(Kind::PreloadEffect, "win.wav"), 1u);
    EXPECT_EQ(recording->count(Kind::UnloadEffect, "win.wav"), 1u);
    EXPECT_EQ(recording->count(Kind::PreloadEffect), 1u);
}

} // namespace
