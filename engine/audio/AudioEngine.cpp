/*
 * Passes the game's music and effect calls on to one replaceable backend, which makes the sound.
 * File names are looked up on the way and handed over both as given and as found. Volumes and
 * effect ids are kept here, so they outlive a backend. Playback calls go through getBackend(),
 * which makes the default on first need; advance() and end() do not.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>

#include "engine/audio/sdlmixer/SdlMixerBackend.h"
#include "engine/platform/FileUtils.h"

namespace engine {

AudioEngine* AudioEngine::getInstance()
{
    static AudioEngine engine;
    return &engine;
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> newBackend)
{
    backend = std::move(newBackend);
    // A new backend knows nothing of earlier settings, so it gets both volumes before it plays.
    // After null, the next getBackend() call comes back here with the default.
    if (backend) {
        backend->setMusicVolume(musicVolume);
        backend->setEffectsVolume(effectsVolume);
    }
}

AudioBackend* AudioEngine::getBackend()
{
    if (!backend)
        setBackend(std::make_unique<SdlMixerBackend>());
    return backend.get();
}

std::string AudioEngine::pathFor(const std::string& file) const
{
    // One search: a sound may be missing, and its absence is the backend's to report.
    return FileUtils::getInstance()->findFile(file);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop)
{
    getBackend()->playMusic(file, pathFor(file), loop);
}

void AudioEngine::stopBackgroundMusic()
{
    getBackend()->stopMusic();
}

void AudioEngine::pauseBackgroundMusic()
{
    getBackend()->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic()
{
    getBackend()->resumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying()
{
    return getBackend()->isMusicPlaying();
}

void AudioEngine::preloadBackgroundMusic(const std::string& file)
{
    getBackend()->preloadMusic(file, pathFor(file));
}

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    musicVolume = std::clamp(volume, 0.f, 1.f);
    getBackend()->setMusicVolume(musicVolume);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop)
{
    // The id is used up only when the backend accepts the sound; a refused play leaves
    // nextEffectId as it was.
    unsigned id = nextEffectId;
    if (!getBackend()->playEffect(id, file, pathFor(file), loop))
        return 0;
    // Ids are never reused, so stopping an old id cannot stop a newer sound.
    nextEffectId = nextEffectId == ~0u ? 1 : nextEffectId + 1;
    return id;
}

void AudioEngine::stopEffect(unsigned id)
{
    // 0 is what a failed playEffect() returned, so callers may pass it on unchecked.
    if (id != 0)
        getBackend()->stopEffect(id);
}

void AudioEngine::stopAllEffects()
{
    getBackend()->stopAllEffects();
}

void AudioEngine::pauseAllEffects()
{
    getBackend()->pauseAllEffects();
}

void AudioEngine::resumeAllEffects()
{
    getBackend()->resumeAllEffects();
}

void AudioEngine::preloadEffect(const std::string& file)
{
    getBackend()->preloadEffect(file, pathFor(file));
}

void AudioEngine::unloadEffect(const std::string& file)
{
    getBackend()->unloadEffect(file, pathFor(file));
}

void AudioEngine::setEffectsVolume(float volume)
{
    effectsVolume = std::clamp(volume, 0.f, 1.f);
    getBackend()->setEffectsVolume(effectsVolume);
}

void AudioEngine::advance(double seconds)
{
    // Passing time alone does not open a sound device.
    if (backend)
        backend->advance(seconds);
}

void AudioEngine::end()
{
    // The volumes stay, so a later call starts a new backend at the same levels.
    backend.reset();
}

} // namespace engine
