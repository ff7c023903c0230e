/*
 * Stands in for a sound device by logging each call as an Event and updating a small model of what
 * would be heard. Play and preload calls succeed whatever the path, so a test needs no sound
 * files. Clearing the events leaves the model as it is, and finishEffects() changes the model
 * without adding an event.
 */
#include "engine/audio/recording/RecordingBackend.h"

namespace engine {

void RecordingBackend::record(Kind kind, const std::string& name, unsigned id, bool loop, float volume)
{
    events.push_back({kind, name, id, loop, volume});
}

// An empty name matches every event of the kind, which is also how to count kinds recorded without
// a name, such as StopEffect.
size_t RecordingBackend::count(Kind kind, const std::string& name) const
{
    size_t found = 0;
    for (const Event& event : events) {
        if (event.kind == kind && (name.empty() || event.name == name))
            ++found;
    }
    return found;
}

void RecordingBackend::finishEffects()
{
    // Looping ids are in both sets, so copying the smaller one drops just the one-shots: sounding
    // {1, 2, 3} with looping {2} becomes {2}.
    soundingEffects = loopingEffects;
}

bool RecordingBackend::playMusic(const std::string& name, const std::string&, bool loop)
{
    record(Kind::PlayMusic, name, 0, loop);
    music = name;
    musicPaused = false;
    return true;
}

void RecordingBackend::stopMusic()
{
    record(Kind::StopMusic);
    music.clear();
    musicPaused = false;
}

void RecordingBackend::pauseMusic()
{
    record(Kind::PauseMusic);
    // Pausing with no music leaves the flag false, as there is nothing to resume.
    musicPaused = !music.empty();
}

void RecordingBackend::resumeMusic()
{
    record(Kind::ResumeMusic);
    musicPaused = false;
}

bool RecordingBackend::isMusicPlaying() const
{
    return !music.empty() && !musicPaused;
}

void RecordingBackend::setMusicVolume(float volume)
{
    record(Kind::MusicVolume, "", 0, false, volume);
    musicVolume = volume;
}

bool RecordingBackend::preloadMusic(const std::string& name, const std::string&)
{
    record(Kind::PreloadMusic, name);
    return true;
}

bool RecordingBackend::playEffect(unsigned id, const std::string& name, const std::string&, bool loop)
{
    record(Kind::PlayEffect, name, id, loop);
    soundingEffects.insert(id);
    if (loop)
        loopingEffects.insert(id);
    return true;
}

void RecordingBackend::stopEffect(unsigned id)
{
    record(Kind::StopEffect, "", id);
    // Both sets must forget the id, or the next finishEffects() would bring it back as sounding.
    soundingEffects.erase(id);
    loopingEffects.erase(id);
}

void RecordingBackend::stopAllEffects()
{
    record(Kind::StopAllEffects);
    soundingEffects.clear();
    loopingEffects.clear();
}

void RecordingBackend::pauseAllEffects()
{
    // Paused effects still count as sounding; only the event shows the pause.
    record(Kind::PauseAllEffects);
}

void RecordingBackend::resumeAllEffects()
{
    record(Kind::ResumeAllEffects);
}

void RecordingBackend::setEffectsVolume(float volume)
{
    record(Kind::EffectsVolume, "", 0, false, volume);
    effectsVolume = volume;
}

bool RecordingBackend::preloadEffect(const std::string& name, const std::string&)
{
    record(Kind::PreloadEffect, name);
    return true;
}

void RecordingBackend::unloadEffect(const std::string& name, const std::string&)
{
    record(Kind::UnloadEffect, name);
}

} // namespace engine
