// SdlSoundFile: decodes a sound file (WAV, MP3, OGG) whole into the mixer's PCM through
// SDL_mixer, which must be open in the mixer's format (44.1 kHz, 16-bit stereo).
#pragma once

#include <memory>
#include <string>

#include "engine/audio/EffectMixer.h"

namespace engine {

class SdlSoundFile {
public:
    /// Null (and one log line naming the file) when it is missing or cannot be decoded.
    static std::shared_ptr<const PcmSound> decode(const std::string& name, const std::string& path);
    /// Opens SDL_mixer in the mixer's format; false when it cannot be opened.
    static bool openMixer();
};

} // namespace engine
