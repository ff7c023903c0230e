// MixedEffectsBackend: the effects half of a backend whose effects are decoded once by
// SDL_mixer into PCM and mixed by an EffectMixer (onto the music, through its limiter). The
// device backend and the game-time capture both play effects this way; each says when its
// decoder is open and pulls the mix itself.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/EffectMixer.h"

namespace engine {

class MixedEffectsBackend : public AudioBackend {
public:
    bool playEffect(unsigned id, const std::string& name, const std::string& path, bool loop) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    bool preloadEffect(const std::string& name, const std::string& path) override;
    void unloadEffect(const std::string& name, const std::string& path) override;

protected:
    /// Decoding needs SDL_mixer open in the mixer's format.
    void setDecoderOpen(bool open) { decoderOpen = open; }
    bool isDecoderOpen() const { return decoderOpen; }
    /// The decoded sound, from the cache after the first time; null (logged) when it cannot be.
    std::shared_ptr<const PcmSound> load(const std::string& name, const std::string& path);
    EffectMixer& getMixer() { return mixer; }

private:
    bool decoderOpen = false;
    std::map<std::string, std::shared_ptr<const PcmSound>> sounds;
    EffectMixer mixer;
};

} // namespace engine
