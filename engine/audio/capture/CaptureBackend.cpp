/*
 * Mixes as much sound as the game clock says has passed and appends it to a WAV file. Music is
 * held as decoded samples and added to a silent buffer first; the shared effect mixer then adds
 * the effects and limits the sum. The header is rewritten after the samples, so its length matches
 * what has been written.
 */
#include "engine/audio/capture/CaptureBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/audio/sdlmixer/SdlSoundFile.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

void writeWord(std::FILE* file, uint32_t value, int bytes)
{
    // WAV numbers are little-endian on any machine: 44100 (0xAC44) in 4 bytes goes out as 44 AC 00
    // 00.
    for (int i = 0; i < bytes; ++i)
        std::fputc(int(value >> (8 * i) & 0xff), file);
}

} // namespace

CaptureBackend::CaptureBackend(const std::string& wavPath)
{
    // Only decoding needs the device; nothing is played on it.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    // The hint above has to come before this call, because SDL picks its audio driver here.
    setDecoderOpen(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && SdlSoundFile::openMixer());
    if (!isDecoderOpen()) {
        log("Audio: cannot open the decoder for the capture (%s)", SDL_GetError());
        return;
    }
    file = std::fopen(wavPath.c_str(), "wb");
    if (!file) {
        log("Audio: cannot write the capture %s (%s)", wavPath.c_str(), std::strerror(errno));
        return;
    }
    writeHeader();
}

CaptureBackend::~CaptureBackend()
{
    if (file)
        std::fclose(file);
    if (isDecoderOpen()) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void CaptureBackend::writeHeader()
{
    // 16-bit stereo PCM at the mixer's rate.
    const uint32_t data = uint32_t(framesWritten * 4);
    std::fputs("RIFF", file);
    // The RIFF size leaves out its own first 8 bytes: 36 more header bytes plus the samples, at 4
    // bytes a stereo frame.
    writeWord(file, 36 + data, 4);
    std::fputs("WAVEfmt ", file);
    writeWord(file, 16, 4);
    writeWord(file, 1, 2);
    writeWord(file, 2, 2);
    writeWord(file, EffectMixer::kSampleRate, 4);
    writeWord(file, EffectMixer::kSampleRate * 4, 4);
    writeWord(file, 4, 2);
    writeWord(file, 16, 2);
    std::fputs("data", file);
    writeWord(file, data, 4);
}

bool CaptureBackend::playMusic(const std::string& name, const std::string& path, bool loop)
{
    // Loading comes first, so a file that fails to load leaves the current music playing.
    std::shared_ptr<const PcmSound> sound = load(name, path);
    if (!sound)
        return false;
    music = std::move(sound);
    musicPosition = 0;
    musicLoops = loop;
    musicPaused = false;
    return true;
}

void CaptureBackend::stopMusic()
{
    music.reset();
}

void CaptureBackend::pauseMusic()
{
    musicPaused = true;
}

void CaptureBackend::resumeMusic()
{
    musicPaused = false;
}

bool CaptureBackend::isMusicPlaying() const
{
    return music && !musicPaused;
}

void CaptureBackend::setMusicVolume(float volume)
{
    musicVolume = std::clamp(volume, 0.f, 1.f);
}

bool CaptureBackend::preloadMusic(const std::string& name, const std::string& path)
{
    return load(name, path) != nullptr;
}

void CaptureBackend::mixMusic(float* stream, size_t frames)
{
    if (!music || musicPaused)
        return;
    const size_t length = music->frames();
    for (size_t f = 0; f < frames && music;) {
        // Copies up to the end of the buffer or of the music, whichever is nearer. With 100 frames
        // wanted and 30 left, a looping piece gives 30, then 70 from its start; one that does not
        // loop is dropped after the 30 and the rest stays silent.
        const size_t run = std::min(frames - f, length - musicPosition);
        const float* from = music->samples.data() + musicPosition * 2;
        for (size_t i = 0; i < run * 2; ++i)
            stream[f * 2 + i] += from[i] * musicVolume;
        f += run;
        musicPosition += run;
        if (musicPosition == length) {
            musicPosition = 0;
            if (!musicLoops)
                music.reset();
        }
    }
}

void CaptureBackend::advance(double seconds)
{
    if (!file || seconds <= 0)
        return;
    // Whole frames of sound; the fraction carries to the next call, so nothing drifts.
    pendingFrames += seconds * EffectMixer::kSampleRate;
    // At 144 calls a second each adds 306.25 frames: three calls write 306 and the fourth 307. The
    // small addend keeps a sum that rounding left just under a whole number from losing a frame.
    const auto frames = size_t(std::floor(pendingFrames + 1e-6));
    pendingFrames -= double(frames);
    buffer.assign(frames * 2, 0.f);
    mixMusic(buffer.data(), frames);
    getMixer().mix(buffer.data(), frames);
    for (float sample : buffer) {
        // Clamping first keeps the product within 16 bits; -1 becomes -32767.
        const auto value = int16_t(std::lround(std::clamp(sample, -1.f, 1.f) * 32767.f));
        writeWord(file, uint16_t(value), 2);
    }
    framesWritten += frames;
    // The header names the length so far, so a run that is killed leaves a file that plays.
    std::fseek(file, 0, SEEK_SET);
    writeHeader();
    // Back to the end, so the next call's samples follow these instead of overwriting them.
    std::fseek(file, 0, SEEK_END);
    std::fflush(file);
}

} // namespace engine
