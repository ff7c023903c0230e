// RecordingBackend: plays nothing and remembers everything, for tests. It keeps the
// state a real device would have (music playing or paused, volumes, effects still
// sounding: a looping effect sounds until stopped, a one-shot until finishEffects()).
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class RecordingBackend : public AudioBackend {
public:
    enum class Kind {
        PlayMusic, StopMusic, PauseMusic, ResumeMusic, MusicVolume, PreloadMusic,
        PlayEffect, StopEffect, StopAllEffects, PauseAllEffects, ResumeAllEffects, EffectsVolume,
        PreloadEffect, UnloadEffect,
    };
    struct Event {
        Kind kind;
        std::string name;  // the file as the game named it
        unsigned id = 0;
        bool loop = false;
        float volume = 0;
    };

    const std::vector<Event>& getEvents() const { return events; }
    size_t count(Kind kind, const std::string& name = "") const;
    void clearEvents() { events.clear(); }

    const std::string& getMusic() const { return music; }
    bool isMusicPaused() const { return musicPaused; }
    float getMusicVolume() const { return musicVolume; }
    float getEffectsVolume() const { return effectsVolume; }
    const std::set<unsigned>& getSoundingEffects() const { return soundingEffects; }
    /// One-shot effects end, as they would after their length.
    void finishEffects();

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
    void record(Kind kind, const std::string& name = "", unsigned id = 0, bool loop = false, float volume = 0);

    std::vector<Event> events;
    std::string music;
    bool musicPaused = false;
    float musicVolume = 1;
    float effectsVolume = 1;
    std::set<unsigned> soundingEffects;
    std::set<unsigned> loopingEffects;
};

} // namespace engine
