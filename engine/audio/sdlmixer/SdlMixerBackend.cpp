/*
 * Plays music and effects through SDL2_mixer. The constructor opens the device, and if that fails
 * for good, loading returns null and the other calls do nothing audible. Files are loaded on first
 * use or by a preload and kept by path until unloaded or until the destructor runs. Two maps tie
 * effect ids to mixing channels and must change together, since stopEffect() trusts them to find
 * the channel to halt.
 */
#include "engine/audio/sdlmixer/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {
constexpr int kChannels = 32;

// Maps 0 to 1 onto the mixer's whole steps, 0 to 128: 0.5 gives 64, and 0.3 gives 38.4, rounded to
// 38. Values outside the range are clamped first.
int mixerVolume(float volume)
{
    return int(std::lround(std::fmin(std::fmax(volume, 0.f), 1.f) * MIX_MAX_VOLUME));
}
} // namespace

SdlMixerBackend::SdlMixerBackend()
{
    open = openDevice();
}

bool SdlMixerBackend::openDevice()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
        Mix_AllocateChannels(kChannels);
        return true;
    }
    // Copied now, because the SDL calls below can replace the error text before it is logged.
    std::string reason = SDL_GetError();
    // The subsystem has to be shut down first: SDL reads the driver hint when audio is
    // initialised, so the second attempt starts afresh with it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
        log("Audio: no sound device (%s); playing silently", reason.c_str());
        Mix_AllocateChannels(kChannels);
        return true;
    }
    log("Audio: cannot open audio (%s)", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

SdlMixerBackend::~SdlMixerBackend()
{
    if (!open)
        return;
    // Playback stops before the music and chunks it reads are freed, and they are freed before the
    // mixer closes.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& entry : musics)
        Mix_FreeMusic(entry.second);
    for (auto& entry : effects)
        Mix_FreeChunk(entry.second);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlMixerBackend::getDriverName() const
{
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

Mix_Music* SdlMixerBackend::loadMusic(const std::string& name, const std::string& path)
{
    if (!open)
        return nullptr;
    // A failed load is not stored, so a later call tries the file again.
    auto found = musics.find(path);
    if (found != musics.end())
        return found->second;
    if (path.empty()) {
        log("Audio: music %s not found", name.c_str());
        return nullptr;
    }
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) {
        log("Audio: cannot load music %s (%s)", name.c_str(), Mix_GetError());
        return nullptr;
    }
    musics[path] = music;
    return music;
}

bool SdlMixerBackend::playMusic(const std::string& name, const std::string& path, bool loop)
{
    Mix_Music* music = loadMusic(name, path);
    if (!music)
        return false;
    // For music the count is the number of plays, so 1 means once; for channels, in playEffect(),
    // it is the number of repeats, so 0 means once. -1 loops forever in both.
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
        log("Audio: cannot play music %s (%s)", name.c_str(), Mix_GetError());
        return false;
    }
    currentMusic = music;
    return true;
}

void SdlMixerBackend::stopMusic()
{
    if (open)
        Mix_HaltMusic();
    currentMusic = nullptr;
}

void SdlMixerBackend::pauseMusic()
{
    if (open)
        Mix_PauseMusic();
}

void SdlMixerBackend::resumeMusic()
{
    if (open)
        Mix_ResumeMusic();
}

bool SdlMixerBackend::isMusicPlaying() const
{
    // The mixer still reports paused music as playing, hence the second test.
    return open && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlMixerBackend::setMusicVolume(float volume)
{
    if (open)
        Mix_VolumeMusic(mixerVolume(volume));
}

bool SdlMixerBackend::preloadMusic(const std::string& name, const std::string& path)
{
    return loadMusic(name, path) != nullptr;
}

Mix_Chunk* SdlMixerBackend::loadEffect(const std::string& name, const std::string& path)
{
    if (!open)
        return nullptr;
    auto found = effects.find(path);
    if (found != effects.end())
        return found->second;
    if (path.empty()) {
        log("Audio: effect %s not found", name.c_str());
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        log("Audio: cannot load effect %s (%s)", name.c_str(), Mix_GetError());
        return nullptr;
    }
    effects[path] = chunk;
    return chunk;
}

bool SdlMixerBackend::playEffect(unsigned id, const std::string& name, const std::string& path, bool loop)
{
    Mix_Chunk* chunk = loadEffect(name, path);
    if (!chunk)
        return false;
    // A freshly loaded chunk has the mixer's own default volume, so the current one is set before
    // it sounds.
    Mix_VolumeChunk(chunk, effectsVolume);
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        log("Audio: no free channel for effect %s (%s)", name.c_str(), Mix_GetError());
        return false;
    }
    // The mixer picks a free channel, so its earlier effect has ended and its id must go. If
    // effect 1 ended on channel 0 and effect 5 now starts there, entry 1 is removed, and a late
    // stopEffect(1) leaves effect 5 playing.
    auto previous = channelOwners.find(channel);
    if (previous != channelOwners.end())
        effectChannels.erase(previous->second);
    channelOwners[channel] = id;
    effectChannels[id] = channel;
    return true;
}

void SdlMixerBackend::stopEffect(unsigned id)
{
    auto found = effectChannels.find(id);
    if (found == effectChannels.end())
        return;
    // The channel number is read through the iterator, so that entry is erased last. With no
    // device the map is empty and this is not reached.
    Mix_HaltChannel(found->second);
    channelOwners.erase(found->second);
    effectChannels.erase(found);
}

void SdlMixerBackend::stopAllEffects()
{
    if (open)
        Mix_HaltChannel(-1);
    channelOwners.clear();
    effectChannels.clear();
}

void SdlMixerBackend::pauseAllEffects()
{
    if (open)
        Mix_Pause(-1);
}

void SdlMixerBackend::resumeAllEffects()
{
    if (open)
        Mix_Resume(-1);
}

void SdlMixerBackend::setEffectsVolume(float volume)
{
    // Kept in mixer steps for effects loaded later; the loop changes those already loaded,
    // including any now sounding.
    effectsVolume = mixerVolume(volume);
    for (auto& entry : effects)
        Mix_VolumeChunk(entry.second, effectsVolume);
}

bool SdlMixerBackend::preloadEffect(const std::string& name, const std::string& path)
{
    return loadEffect(name, path) != nullptr;
}

void SdlMixerBackend::unloadEffect(const std::string&, const std::string& path)
{
    auto found = effects.find(path);
    if (found == effects.end())
        return;
    // A chunk must not be freed while a channel still plays it.
    for (int channel = 0; channel < kChannels; ++channel) {
        // A channel can still name the chunk it played last after the sound has ended, so it is
        // halted only if it is active.
        if (Mix_GetChunk(channel) == found->second && Mix_Playing(channel))
            Mix_HaltChannel(channel);
    }
    Mix_FreeChunk(found->second);
    effects.erase(found);
}

} // namespace engine
