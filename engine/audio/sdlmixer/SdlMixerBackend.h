// SdlMixerBackend: sound on SDL2_mixer (WAV effects on mixing channels, MP3 or OGG music
// streamed). When no sound device opens it falls back to SDL's dummy driver, so the game
// runs the same without a sound card.
#pragma once

#include <map>
#include <string>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class SdlMixerBackend : public AudioBackend {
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
    bool playEffect(unsigned id, const std::string& name, const std::string& path, bool loop) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    bool preloadEffect(const std::string& name, const std::string& path) override;
    void unloadEffect(const std::string& name, const std::string& path) override;

private:
    bool openDevice();
    Mix_Music* loadMusic(const std::string& name, const std::string& path);
    Mix_Chunk* loadEffect(const std::string& name, const std::string& path);

    bool open = false;
    std::map<std::string, Mix_Music*> musics;
    Mix_Music* currentMusic = nullptr;
    std::map<std::string, Mix_Chunk*> effects;
    // Which effect id each channel last started: a channel that moved on to another
    // sound is not stopped by the old id.
    std::map<int, unsigned> channelOwners;
    std::map<unsigned, int> effectChannels;
    int effectsVolume = 128;
};

} // namespace engine
