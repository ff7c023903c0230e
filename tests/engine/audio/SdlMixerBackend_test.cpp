#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ToneWav.h"
#include "engine/audio/sdlmixer/SdlMixerBackend.h"
#include "engine/base/Log.h"

using namespace engine;

namespace {

/// Samples of the 16-bit output file louder than the silence around the tone.
size_t loudSamples(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t loud = 0;
    // The file may be read while the mixer is still writing it, so a single byte left at the end
    // is ignored.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // Low byte first. The casts to uint8_t keep a negative char from spreading its sign over
        // the other byte: E0 2E becomes 0x2EE0, which is 12000, the peak of the tone.
        int16_t sample = int16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8);
        if (std::abs(sample) > 2000)
            ++loud;
    }
    return loud;
}

class SdlMixerBackendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/jubilora-audio-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        tone = folder + "/tone.wav";
        audiotest::writeTone(tone, 0.5, 12000);
    }
    void TearDown() override { std::system(("rm -rf " + folder).c_str()); }

    std::string folder;
    std::string tone;
};

} // namespace

TEST_F(SdlMixerBackendTest, EffectReallyReachesTheMixedOutput)
{
    // SDL's disk driver writes what it mixes to a file, at the pace of real playback.
    const std::string output = folder + "/mixed.raw";
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "disk");
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    size_t loud = 0;
    {
        // The inner block destroys the backend, and with it the use of the disk driver, before the
        // hint is changed and the result judged.
        SdlMixerBackend backend;
        ASSERT_TRUE(backend.isOpen());
        ASSERT_EQ(backend.getDriverName(), "disk");
        ASSERT_TRUE(backend.playEffect(1, "tone.wav", tone, false));
        // The limit only keeps a broken build from hanging.
        for (auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
             loud <= 1000 && std::chrono::steady_clock::now() < limit;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            loud = loudSamples(output);
        }
    }
    // The hint holds for the whole process, so later tests would otherwise go on using the disk
    // driver.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    EXPECT_GT(loud, 1000u);
}

TEST_F(SdlMixerBackendTest, MusicStateAndMissingFiles)
{
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    SdlMixerBackend backend;
    ASSERT_TRUE(backend.isOpen());
    ASSERT_TRUE(backend.playMusic("tone.wav", tone, true));
    EXPECT_TRUE(backend.isMusicPlaying());
    backend.pauseMusic();
    EXPECT_FALSE(backend.isMusicPlaying());
    backend.resumeMusic();
    EXPECT_TRUE(backend.isMusicPlaying());
    backend.stopMusic();
    EXPECT_FALSE(backend.isMusicPlaying());

    LogCapture capture;
    // An empty path stands for a file that was not found. Together with the garbage file, which
    // exists but cannot be decoded, that makes three failures, and one log line is expected for
    // each.
    EXPECT_FALSE(backend.playEffect(2, "missing.wav", "", false));
    EXPECT_FALSE(backend.playMusic("missing.mp3", "", true));
    const std::string garbage = folder + "/garbage.wav";
    std::ofstream(garbage) << "not a sound";
    EXPECT_FALSE(backend.playEffect(3, "garbage.wav", garbage, false));
    EXPECT_EQ(capture.getLines().size(), 3u);
    EXPECT_TRUE(capture.contains("missing.wav"));
    EXPECT_TRUE(capture.contains("garbage.wav"));
    // Unloading an effect that is playing stops it first instead of freeing it under the mixer.
    ASSERT_TRUE(backend.playEffect(4, "tone.wav", tone, true));
    // Effect 4 loops, so it is certain to be playing at this moment. Playing the same file once
    // more shows that it can be loaded again after unloading.
    backend.unloadEffect("tone.wav", tone);
    EXPECT_TRUE(backend.playEffect(5, "tone.wav", tone, false));
}

TEST_F(SdlMixerBackendTest, LookingForASoundCardThatIsNotThereWritesNothingButTheGamesOwnLine)
{
    // In a child, so the real drivers are tried from scratch and its stderr can be read:
    // without a card ALSA would print a line for each step of its search.
    const std::string errors = folder + "/stderr.txt";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int out = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, 2);
        unsetenv("SDL_AUDIODRIVER");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
        { SdlMixerBackend backend; }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    std::ifstream in(errors);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("ALSA lib"), std::string::npos) << text;
}
