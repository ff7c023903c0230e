#include "engine/audio/sdlmixer/SdlSoundFile.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/base/Log.h"

namespace engine {

bool SdlSoundFile::openMixer()
{
    // No change of format allowed: SDL converts for a device that wants another.
    return Mix_OpenAudioDevice(EffectMixer::kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) == 0;
}

std::shared_ptr<const PcmSound> SdlSoundFile::decode(const std::string& name, const std::string& path)
{
    if (path.empty()) {
        log("Audio: sound %s not found", name.c_str());
        return nullptr;
    }
    // SDL_mixer decodes any format it knows and converts to the device's format.
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        log("Audio: cannot load sound %s (%s)", name.c_str(), Mix_GetError());
        return nullptr;
    }
    auto sound = std::make_shared<PcmSound>();
    const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
    sound->samples.resize(chunk->alen / sizeof(int16_t) / 2 * 2);
    for (size_t i = 0; i < sound->samples.size(); ++i)
        sound->samples[i] = float(samples[i]) / 32768.f;
    Mix_FreeChunk(chunk);
    return sound;
}

} // namespace engine
