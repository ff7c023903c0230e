/*
 * Turns sound enum values into file names and plays them through the audio engine, with the
 * player's switches and volumes read from the settings at each use. Music is tracked in three
 * values: what plays now, what a fade is heading for and what to restore later. A fade is driven
 * by the scheduler, which calls update each frame until the volume reaches its target. The
 * player's volume scales music through fadeToBackground and applyPlayerVolumes, and effects each
 * time one is played.
 */
#include "ui/GameSound.h"

#include <algorithm>

#include "data/AppSetting.h"
#include "data/DataSource.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/String.h"
#include "engine/events/Scheduler.h"

using engine::AudioEngine;

namespace {

constexpr const char* kBackgroundFiles[] = {nullptr, "bg.mp3"};

// Indexed by SoundEffect; 16 and 19 share their file.
constexpr const char* kEffectFiles[] = {
    nullptr, "randombet.wav", "die.wav", "hit_2.wav", "point.wav", "wing.wav", "apple.wav", "orange.wav",
    "pear.wav", "ring.wav", "melon.wav", "star.wav", "seven.wav", "bar.wav", "randomspin.wav", "spin.wav",
    "randombetwin.wav", "bar50.wav", "mega_win.wav", "randombetwin.wav", "numjump.wav", "win.wav", "jump.wav",
    "fail.wav", "mega_win_cheer.wav", "mega_win_coins.wav", "coins_fly.wav", "coins.wav",
};

// N comes from the table itself, so a value past its end gives null like an entry without a file:
// with two music entries, 1 gives "bg.mp3" and 2 gives null.
template <size_t N>
const char* fileAt(const char* const (&files)[N], int value)
{
    return value >= 0 && size_t(value) < N ? files[value] : nullptr;
}

const char* backgroundFile(SoundBackground background)
{
    return fileAt(kBackgroundFiles, background);
}

const char* effectFile(SoundEffect effect)
{
    return fileAt(kEffectFiles, effect);
}

AppSetting* settings()
{
    return DataSource::sharedDataSource()->getAppSetting();
}

AudioEngine* audio()
{
    return AudioEngine::getInstance();
}

} // namespace

namespace {
GameSound* instance = nullptr;
}

GameSound* GameSound::sharedGameSound()
{
    if (!instance)
        instance = new GameSound();
    return instance;
}

void GameSound::purgeSharedGameSound()
{
    if (!instance)
        return;
    // Must come before the release, as it takes the instance off the scheduler, which would
    // otherwise go on calling update.
    instance->stopBackground();
    instance->release();
    instance = nullptr;
}

engine::String* GameSound::fileWithSoundBackground(SoundBackground background)
{
    const char* file = backgroundFile(background);
    return file ? engine::String::create(file) : nullptr;
}

engine::String* GameSound::fileWithSoundEffect(SoundEffect effect)
{
    const char* file = effectFile(effect);
    return file ? engine::String::create(file) : nullptr;
}

void GameSound::playBackground(SoundBackground background)
{
    if (background == SoundBackgroundNone) {
        stopBackground();
        return;
    }
    // A request made while the switch is off is not remembered either, so lastBackground keeps its
    // earlier value.
    if (!settings()->getIsBackgroundSoundOn() || background == currentBackground)
        return;
    lastBackground = background;
    if (const char* file = backgroundFile(background)) {
        currentBackground = background;
        audio()->playBackgroundMusic(file, true);
    }
}

void GameSound::stopBackground()
{
    // A fade left running would see its target differ from currentBackground and start that music
    // again.
    stopFading();
    audio()->stopBackgroundMusic();
    currentBackground = SoundBackgroundNone;
    lastBackground = SoundBackgroundNone;
}

void GameSound::playLastBackgroundSound()
{
    if (!settings()->getIsBackgroundSoundOn() || lastBackground == SoundBackgroundNone
        || audio()->isBackgroundMusicPlaying())
        return;
    if (const char* file = backgroundFile(lastBackground)) {
        // Goes to the engine directly because currentBackground may still name this music, and
        // playBackground would then return at once.
        audio()->playBackgroundMusic(file, true);
        currentBackground = lastBackground;
    }
}

void GameSound::fadeToBackground(SoundBackground background, float volume)
{
    // The engine keeps volumes within 0 to 1, so a target outside could never be reached
    // and the fade would run for ever.
    screenMusicVolume = std::clamp(volume, 0.f, 1.f);
    volume = screenMusicVolume * settings()->getMusicVolume();
    if (background == currentBackground && audio()->getBackgroundMusicVolume() == volume)
        return;
    // Recorded before the old music has faded out, so a restore in the meantime picks the new one.
    lastBackground = fadeBackground = background;
    fadeVolume = volume;
    engine::Scheduler::getInstance()->scheduleUpdate(this, 0, false);
}

void GameSound::update(float dt)
{
    const float volume = audio()->getBackgroundMusicVolume();
    if (fadeBackground != currentBackground) {
        // The old music fades out completely before the new one starts.
        if (volume > 0)
            audio()->setBackgroundMusicVolume(std::max(0.f, volume - dt));
        else
            playBackground(fadeBackground);
        return;
    }
    // The clamp makes the last step land exactly on the target, which the equality test below
    // needs: from 0.5 towards 0.6 with dt 0.25, min(0.6, 0.75) gives 0.6.
    const float next = volume < fadeVolume ? std::min(fadeVolume, volume + dt) : std::max(fadeVolume, volume - dt);
    audio()->setBackgroundMusicVolume(next);
    if (next == fadeVolume)
        stopFading();
}

void GameSound::stopFading()
{
    engine::Scheduler::getInstance()->unscheduleUpdate(this);
}

void GameSound::preloadBackground(SoundBackground background)
{
    if (const char* file = backgroundFile(background))
        audio()->preloadBackgroundMusic(file);
}

void GameSound::preloadEffect(SoundEffect effect)
{
    if (const char* file = effectFile(effect))
        audio()->preloadEffect(file);
}

void GameSound::unloadEffect(SoundEffect effect)
{
    if (const char* file = effectFile(effect))
        audio()->unloadEffect(file);
}

unsigned GameSound::playEffect(SoundEffect effect, bool loop)
{
    const char* file = effectFile(effect);
    if (!settings()->getIsEffectSoundOn() || !file)
        return 0;
    // Set before each play, so a changed setting reaches the next effect without a call to
    // applyPlayerVolumes.
    audio()->setEffectsVolume(settings()->getEffectVolume());
    return audio()->playEffect(file, loop);
}

void GameSound::stopEffect(unsigned effectId)
{
    audio()->stopEffect(effectId);
}

void GameSound::setBackgroundVolume(float volume)
{
    // Sets the engine's volume unscaled and leaves the fade target alone; a running fade carries
    // on from this value.
    audio()->setBackgroundMusicVolume(volume);
}

void GameSound::applyPlayerVolumes()
{
    // A screen volume of 0.5 with the player's at 0.8 gives 0.4.
    fadeVolume = screenMusicVolume * settings()->getMusicVolume();
    // A change of music under way fades on to the new volume; the music playing takes it now.
    if (fadeBackground == currentBackground) {
        stopFading();
        audio()->setBackgroundMusicVolume(fadeVolume);
    }
    audio()->setEffectsVolume(settings()->getEffectVolume());
}

void GameSound::pauseGameSound()
{
    audio()->pauseBackgroundMusic();
}

void GameSound::resumeGameSound()
{
    if (settings()->getIsBackgroundSoundOn())
        audio()->resumeBackgroundMusic();
}
