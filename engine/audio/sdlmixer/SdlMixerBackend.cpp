/*
 * Opens SDL_mixer in the constructor, plays music through its single music channel and adds the
 * effects in a post-mix hook. The open flag set there guards the calls that reach SDL_mixer's
 * music, so without audio they do nothing or return false. Music files are loaded once per path
 * and stay loaded until the destructor. The hook runs on SDL's audio thread and works on the mixer
 * inherited from MixedEffectsBackend, so it must be removed before this object's members go.
 */
#include "engine/audio/sdlmixer/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

#include "engine/audio/sdlmixer/SdlSoundFile.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

#if defined(__linux__) && !defined(__ANDROID__)
extern "C" void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

/// ALSA prints a line to stderr for each step of looking for a card that is not there;
/// the one line the game writes says it all. SDL loads the same library, so the handler set
/// here is the one it meets.
void quietAlsa()
{
#if defined(__linux__) && !defined(__ANDROID__)
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetErrorHandler = int (*)(ErrorHandler);
    // Static, so the library is looked up once however many backends are made.
    static void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL); // kept: ALSA keeps the handler
    if (!alsa)
        return;
    if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&ignoreAlsaError);
#endif
}

// Clamps to 0..1 and scales to SDL_mixer's integer range of 0 to 128: 0.5 gives 64, 1.5 gives 128,
// -0.2 gives 0.
int mixerVolume(float volume)
{
    return int(std::lround(std::fmin(std::fmax(volume, 0.f), 1.f) * MIX_MAX_VOLUME));
}
} // namespace

SdlMixerBackend::SdlMixerBackend()
{
    open = openDevice();
    setDecoderOpen(open);
}

bool SdlMixerBackend::openDevice()
{
    quietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && SdlSoundFile::openMixer()) {
        Mix_SetPostMix(&SdlMixerBackend::postMix, this);
        return true;
    }
    // Copied now, since the SDL calls that follow may overwrite the error text.
    std::string reason = SDL_GetError();
    // SDL chooses its driver when the audio subsystem starts, so it is shut down before the hint
    // and started again after it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && SdlSoundFile::openMixer()) {
        log("Audio: no sound device (%s); playing silently", reason.c_str());
        Mix_SetPostMix(&SdlMixerBackend::postMix, this);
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
    Mix_HaltMusic();
    Mix_SetPostMix(nullptr, nullptr);
    // Music is freed only once halted, and while the mixer is still open.
    for (auto& entry : musics)
        Mix_FreeMusic(entry.second);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlMixerBackend::getDriverName() const
{
    // Null while no audio driver is initialised, which a std::string cannot be built from.
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

Mix_Music* SdlMixerBackend::loadMusic(const std::string& name, const std::string& path)
{
    if (!open)
        return nullptr;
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
    // The map owns the music from here on; callers get a borrowed pointer.
    musics[path] = music;
    return music;
}

bool SdlMixerBackend::playMusic(const std::string& name, const std::string& path, bool loop)
{
    Mix_Music* music = loadMusic(name, path);
    if (!music)
        return false;
    // -1 repeats until stopped, 1 plays the music through once.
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
    // Mix_PlayingMusic() stays true for paused music, hence the second test.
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

void SdlMixerBackend::postMix(void* backend, unsigned char* stream, int length)
{
    auto* self = static_cast<SdlMixerBackend*>(backend);
    auto* samples = reinterpret_cast<int16_t*>(stream);
    // length is in bytes and the samples are interleaved stereo: 4096 bytes are 2048 samples,
    // which mix() takes as 1024 frames.
    const size_t count = size_t(length) / sizeof(int16_t);
    std::vector<float>& buffer = self->mixBuffer;
    buffer.resize(count);
    for (size_t i = 0; i < count; ++i)
        buffer[i] = float(samples[i]) / 32768.f;
    self->getMixer().mix(buffer.data(), count / 2);
    for (size_t i = 0; i < count; ++i)
        samples[i] = int16_t(std::lround(buffer[i] * 32767.f));
}

} // namespace engine
