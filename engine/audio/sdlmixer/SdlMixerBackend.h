// SdlMixerBackend: sound on SDL2_mixer. The music (MP3 or OGG) streams through SDL_mixer;
// the effects are decoded once and mixed by an EffectMixer onto the music in SDL_mixer's
// post-mix step, where the sum goes through the limiter. When no sound device opens it falls
// back to SDL's dummy driver, so the game runs the same without a sound card.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/sdlmixer/MixedEffectsBackend.h"

typedef struct _Mix_Music Mix_Music;

namespace engine {

class SdlMixerBackend : public MixedEffectsBackend {
public:
    SdlMixerBackend();
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    bool isOpen() const { return open; }
    /// The SDL audio driver in use ("dummy" after the fall-back).
    std::string getDriverName() const;

    bool playMusic(const std::string& name, const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
    bool preloadMusic(const std::string& name, const std::string& path) override;

private:
    bool openDevice();
    Mix_Music* loadMusic(const std::string& name, const std::string& path);
    static void postMix(void* backend, unsigned char* stream, int length);

    bool open = false;
    std::map<std::string, Mix_Music*> musics;
    Mix_Music* currentMusic = nullptr;
    std::vector<float> mixBuffer; // the audio thread's
};

} // namespace engine
