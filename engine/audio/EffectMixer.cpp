/*
 * Keeps a list of sounding voices and adds them to the caller's stream whenever mix() is called.
 * Starting and stopping edit that list under the lock, and mix() holds the same lock throughout,
 * so a change takes effect between two buffers. The private helpers expect the lock to be held
 * already, as the mutex is not recursive.
 */
#include "engine/audio/EffectMixer.h"

#include <algorithm>

namespace engine {

EffectMixer::EffectMixer() : limiter(kCeiling, kSampleRate, 2) {}

void EffectMixer::play(unsigned id, std::shared_ptr<const PcmSound> sound, bool loop)
{
    if (!sound || sound->frames() == 0)
        return;
    std::lock_guard<std::mutex> guard(lock);
    voices.push_back({id, std::move(sound), 0, loop, 0});
}

void EffectMixer::fadeOut(Voice& voice)
{
    // A second stop must not restart a fade under way, or repeated stops would keep the sound
    // alive.
    if (voice.fadeLeft == 0)
        voice.fadeLeft = kStopFade;
}

void EffectMixer::stop(unsigned id)
{
    std::lock_guard<std::mutex> guard(lock);
    for (Voice& voice : voices)
        if (voice.id == id)
            fadeOut(voice);
}

void EffectMixer::stopAll()
{
    std::lock_guard<std::mutex> guard(lock);
    for (Voice& voice : voices)
        fadeOut(voice);
}

void EffectMixer::stopSound(const PcmSound* sound)
{
    std::lock_guard<std::mutex> guard(lock);
    // Voices go at once, without a fade, so on return none of them still holds the sound's
    // samples.
    voices.erase(
        std::remove_if(voices.begin(), voices.end(), [sound](const Voice& v) { return v.sound.get() == sound; }),
        voices.end());
}

void EffectMixer::setPaused(bool on)
{
    std::lock_guard<std::mutex> guard(lock);
    paused = on;
}

void EffectMixer::setVolume(float level)
{
    std::lock_guard<std::mutex> guard(lock);
    volume = std::clamp(level, 0.f, 1.f);
}

size_t EffectMixer::getPlayingCount() const
{
    std::lock_guard<std::mutex> guard(lock);
    return voices.size();
}

void EffectMixer::mixVoice(Voice& voice, float* stream, size_t frames) const
{
    const std::vector<float>& samples = voice.sound->samples;
    const size_t length = voice.sound->frames();
    for (size_t f = 0; f < frames && voice.position < length; ++f) {
        float gain = volume;
        if (voice.fadeLeft > 0) {
            // kStopFade is 44100 / 500 = 88 frames, so the gain runs 88/88, 87/88 and so on down.
            // Moving position to the end also finishes a looping voice, which would otherwise wrap
            // for ever.
            gain *= float(voice.fadeLeft) / float(kStopFade);
            if (--voice.fadeLeft == 0) {
                voice.position = length; // faded out: over
                return;
            }
        }
        stream[f * 2] += samples[voice.position * 2] * gain;
        stream[f * 2 + 1] += samples[voice.position * 2 + 1] * gain;
        // Wrapping inside the loop lets a short sound repeat several times within one buffer.
        if (++voice.position == length && voice.loop)
            voice.position = 0;
    }
}

void EffectMixer::mix(float* stream, size_t frames)
{
    std::lock_guard<std::mutex> guard(lock);
    if (!paused) {
        for (Voice& voice : voices)
            mixVoice(voice, stream, frames);
        voices.erase(std::remove_if(
                         voices.begin(), voices.end(), [](const Voice& v) { return v.position >= v.sound->frames(); }),
            voices.end());
    }
    // The music goes through the limiter too, paused effects or not, so its level never jumps.
    limiter.process(stream, frames);
}

} // namespace engine
