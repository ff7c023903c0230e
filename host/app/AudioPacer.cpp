#include "host/app/AudioPacer.h"

#include <SDL_mixer.h>

namespace {

/// The device SDL_mixer opened: it keeps the id to itself, and it is the only one a session
/// opens (ids of SDL_OpenAudioDevice start at 2).
SDL_AudioDeviceID findPlayingDevice()
{
    for (SDL_AudioDeviceID id = 2; id < 16; ++id)
        if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING)
            return id;
    return 0;
}

} // namespace

AudioPacer::~AudioPacer()
{
    if (!device)
        return;
    if (holding)
        SDL_UnlockAudioDevice(device);
    Mix_UnregisterEffect(MIX_CHANNEL_POST, countMixed);
}

void AudioPacer::pace(double gameSeconds)
{
    if (!device) {
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || !(device = findPlayingDevice()))
            return;
        bytesPerSecond = double(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
        mixedSeconds = gameSeconds;
        // A post effect, not the post-mix hook: that one is the backend's own.
        Mix_RegisterEffect(MIX_CHANNEL_POST, countMixed, nullptr, this);
    }
    // The mixer may take the next buffer once the game has reached the time it begins at:
    // every sound the game started before then is in it. The device's lock is recursive, so
    // the game still plays and stops sounds while it is held.
    const bool ahead = mixedSeconds.load() > gameSeconds;
    if (ahead && !holding)
        SDL_LockAudioDevice(device);
    else if (!ahead && holding)
        SDL_UnlockAudioDevice(device);
    holding = ahead;
}

void AudioPacer::countMixed(int, void*, int length, void* pacer)
{
    auto* self = static_cast<AudioPacer*>(pacer);
    self->mixedSeconds = self->mixedSeconds.load() + length / self->bytesPerSecond;
}
