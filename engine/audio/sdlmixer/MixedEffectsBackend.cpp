/*
 * Turns effect calls into EffectMixer calls, with each playing effect known by the caller's id.
 * Playing and preloading share load(), which decodes a file on first need and keeps the result by
 * path. Stopping by id, pausing and volume go straight to the mixer, while unloading touches both
 * the mixer and the map.
 */
#include "engine/audio/sdlmixer/MixedEffectsBackend.h"

#include "engine/audio/sdlmixer/SdlSoundFile.h"

namespace engine {

std::shared_ptr<const PcmSound> MixedEffectsBackend::load(const std::string& name, const std::string& path)
{
    // Checked before the cache, so a closed decoder refuses even sounds already decoded.
    if (!decoderOpen)
        return nullptr;
    auto found = sounds.find(path);
    if (found != sounds.end())
        return found->second;
    std::shared_ptr<const PcmSound> sound = SdlSoundFile::decode(name, path);
    // A failure is not cached, so the next call tries the file again.
    if (sound)
        sounds[path] = sound;
    return sound;
}

bool MixedEffectsBackend::playEffect(unsigned id, const std::string& name, const std::string& path, bool loop)
{
    std::shared_ptr<const PcmSound> sound = load(name, path);
    if (!sound)
        return false;
    mixer.play(id, std::move(sound), loop);
    return true;
}

void MixedEffectsBackend::stopEffect(unsigned id)
{
    mixer.stop(id);
}

void MixedEffectsBackend::stopAllEffects()
{
    mixer.stopAll();
}

void MixedEffectsBackend::pauseAllEffects()
{
    mixer.setPaused(true);
}

void MixedEffectsBackend::resumeAllEffects()
{
    mixer.setPaused(false);
}

void MixedEffectsBackend::setEffectsVolume(float volume)
{
    mixer.setVolume(volume);
}

bool MixedEffectsBackend::preloadEffect(const std::string& name, const std::string& path)
{
    return load(name, path) != nullptr;
}

void MixedEffectsBackend::unloadEffect(const std::string&, const std::string& path)
{
    auto found = sounds.find(path);
    if (found == sounds.end())
        return;
    // Unloading silences the sound at once; what still holds it (the music) keeps it alive.
    mixer.stopSound(found->second.get());
    // Erased last, because the pointer given to stopSound() comes from this entry.
    sounds.erase(found);
}

} // namespace engine
