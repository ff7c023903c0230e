// CaptureBackend: plays into a WAV file in game time instead of to a device. The game's clock
// says how much sound to mix (advance()), so what a headless run captures is the same on a
// busy machine as on an idle one, frame for frame: what the game starts in a frame begins
// at that frame's first sample. Music and effects are mixed and limited as on the device.
// The file is complete after every advance(), so a run that is killed leaves what it played.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/sdlmixer/MixedEffectsBackend.h"

namespace engine {

class CaptureBackend : public MixedEffectsBackend {
public:
    /// Opens SDL_mixer on the dummy driver to decode with, and the file; see isOpen().
    explicit CaptureBackend(const std::string& wavPath);
    ~CaptureBackend() override;
    CaptureBackend(const CaptureBackend&) = delete;
    CaptureBackend& operator=(const CaptureBackend&) = delete;

    /// False (logged) when the file or the decoder could not be opened.
    bool isOpen() const { return file != nullptr; }

    bool playMusic(const std::string& name, const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
    bool preloadMusic(const std::string& name, const std::string& path) override;
    /// Mixes and writes `seconds` of sound.
    void advance(double seconds) override;

private:
    void mixMusic(float* stream, size_t frames);
    void writeHeader();

    std::FILE* file = nullptr;
    std::shared_ptr<const PcmSound> music;
    size_t musicPosition = 0;
    bool musicLoops = false;
    bool musicPaused = false;
    float musicVolume = 1;
    double pendingFrames = 0;
    size_t framesWritten = 0;
    std::vector<float> buffer;
};

} // namespace engine
