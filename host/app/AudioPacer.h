// AudioPacer: keeps the sound that a recording audio driver writes on game time. Headless with
// --realtime, SDL's disk driver takes the mix at the pace of the real clock; when the game's
// frames fall behind it (a busy machine), the mixer would go on writing silence where the
// game's next sound belongs. The pacer counts the sound mixed so far and holds the audio
// device while that has run ahead of the game, so the recording has the game's sounds where
// game time puts them however slowly the frames come.
#pragma once

#include <SDL.h>

#include <atomic>

class AudioPacer {
public:
    AudioPacer() = default;
    /// Lets the device go on and stops counting.
    ~AudioPacer();
    AudioPacer(const AudioPacer&) = delete;
    AudioPacer& operator=(const AudioPacer&) = delete;

    /// Called at the start of every frame with the game time so far. The device opens with
    /// the game: the first call that finds it open starts counting from that game time.
    void pace(double gameSeconds);

private:
    static void countMixed(int channel, void* stream, int length, void* pacer);

    std::atomic<double> mixedSeconds{0};
    double bytesPerSecond = 0;
    SDL_AudioDeviceID device = 0;
    bool holding = false;
};
