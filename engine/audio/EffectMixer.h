// EffectMixer: mixes the sound effects in software, at their volume, onto whatever the
// stream already holds (the music), and sends the sum through a limiter, so any number of
// effects may overlap without a clipped sample. Effects are decoded once into PcmSound
// (stereo floats at the mixer's rate). It is shared by the audio thread that pulls the mix
// and the game thread that starts and stops effects: every operation takes its lock.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/Limiter.h"

namespace engine {

/// A decoded sound: interleaved stereo samples, -1 to 1.
struct PcmSound {
    std::vector<float> samples;
    size_t frames() const { return samples.size() / 2; }
};

class EffectMixer {
public:
    static constexpr int kSampleRate = 44100;
    /// -1 dBFS: the loudest a mixed sample comes out.
    static constexpr float kCeiling = 0.891f;

    EffectMixer();

    /// id is the engine's; a sound that plays looping sounds until stopped.
    void play(unsigned id, std::shared_ptr<const PcmSound> sound, bool loop);
    /// The effect fades out over 2 ms, so a sound cut short does not click.
    void stop(unsigned id);
    void stopAll();
    /// Stops every effect playing this sound (before it is unloaded).
    void stopSound(const PcmSound* sound);
    void setPaused(bool paused);
    /// 0 to 1, for every effect.
    void setVolume(float volume);
    /// Effects still sounding, paused ones included.
    size_t getPlayingCount() const;

    /// Adds `frames` stereo frames of the effects to `stream` and limits the sum.
    void mix(float* stream, size_t frames);

private:
    struct Voice {
        unsigned id;
        std::shared_ptr<const PcmSound> sound;
        size_t position;
        bool loop;
        size_t fadeLeft; // frames of the stop's fade still to play; 0 while not stopping
    };
    static constexpr size_t kStopFade = kSampleRate / 500;
    void fadeOut(Voice& voice);
    void mixVoice(Voice& voice, float* stream, size_t frames) const;

    mutable std::mutex lock;
    std::vector<Voice> voices;
    Limiter limiter;
    float volume = 1;
    bool paused = false;
};

} // namespace engine
