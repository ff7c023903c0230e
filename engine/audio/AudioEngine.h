// AudioEngine: background music and sound effects, the one audio object the game uses.
// File names go through the search paths. Volumes are kept exactly as set (the device
// may quantise what it plays), so a fade that steps the volume lands where it aims.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioEngine {
public:
    static AudioEngine* getInstance();

    /// Replaces the backend (tests install a RecordingBackend). Null restores the default,
    /// made on first use: SDL2_mixer, on the dummy driver when there is no sound device.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* getBackend();

    void playBackgroundMusic(const std::string& file, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying();
    void preloadBackgroundMusic(const std::string& file);
    /// 0 to 1 (clamped).
    float getBackgroundMusicVolume() const { return musicVolume; }
    void setBackgroundMusicVolume(float volume);

    /// The effect's id (above 0), or 0 when it cannot be played.
    unsigned playEffect(const std::string& file, bool loop = false);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    float getEffectsVolume() const { return effectsVolume; }
    void setEffectsVolume(float volume);

    /// Game time passed since the last call (the host calls it once a frame).
    void advance(double seconds);

    /// Stops everything and closes the device (the host calls it at exit).
    void end();

private:
    AudioEngine() = default;
    std::string pathFor(const std::string& file) const;

    std::unique_ptr<AudioBackend> backend;
    unsigned nextEffectId = 1;
    float musicVolume = 1;
    float effectsVolume = 1;
};

} // namespace engine
