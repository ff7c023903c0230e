// AudioBackend: what plays sound for the AudioEngine. Each call names the file as the
// game gave it and as found through the search paths ("" when not found), so a backend
// for tests can record the short name while a real one opens the file.
#pragma once

#include <string>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// false (and one log line) when the music cannot be played.
    virtual bool playMusic(const std::string& name, const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    /// True while music is playing and not paused.
    virtual bool isMusicPlaying() const = 0;
    /// 0 to 1.
    virtual void setMusicVolume(float volume) = 0;
    virtual bool preloadMusic(const std::string& name, const std::string& path) = 0;

    /// id is the engine's, above 0. false (and one log line) when it cannot be played.
    virtual bool playEffect(unsigned id, const std::string& name, const std::string& path, bool loop) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    /// 0 to 1, for every effect.
    virtual void setEffectsVolume(float volume) = 0;
    virtual bool preloadEffect(const std::string& name, const std::string& path) = 0;
    virtual void unloadEffect(const std::string& name, const std::string& path) = 0;
    /// Game time passed: a backend that plays in game time mixes this much (a device plays
    /// in real time and ignores it).
    virtual void advance(double /*seconds*/) {}
};

} // namespace engine
