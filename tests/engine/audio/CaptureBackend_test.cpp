/*
 * Renders one second of game time to a WAV file and checks the sound by its peaks. Music starts
 * after one silent frame and two overlapping effects a frame later, so each stretch of the file
 * has a level of its own. The samples are read back once the backend's scope has ended.
 */
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ToneWav.h"
#include "engine/audio/capture/CaptureBackend.h"

using engine::CaptureBackend;

namespace {

std::vector<int16_t> readSamples(const std::string& path, uint32_t& dataSize)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The data length starts at byte 40, low byte first; three bytes cover lengths below 16 MiB,
    // and this one is 176400.
    dataSize = uint32_t(uint8_t(bytes[40])) | uint32_t(uint8_t(bytes[41])) << 8 | uint32_t(uint8_t(bytes[42])) << 16;
    std::vector<int16_t> samples((bytes.size() - 44) / 2);
    std::memcpy(samples.data(), bytes.data() + 44, samples.size() * 2);
    return samples;
}

} // namespace

TEST(CaptureBackend, MixesInGameTimeFromTheFrameASoundStarts)
{
    char pattern[] = "/tmp/jubilora-capture-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern, tone = folder + "/tone.wav", wav = folder + "/capture.wav";
    audiotest::writeTone(tone, 0.5, 30000);
    {
        CaptureBackend capture(wav);
        ASSERT_TRUE(capture.isOpen());
        capture.advance(1 / 60.0); // a frame of silence
        ASSERT_TRUE(capture.playMusic("tone.wav", tone, true));
        capture.setMusicVolume(0.5f);
        capture.advance(1 / 60.0);
        ASSERT_TRUE(capture.playEffect(1, "tone.wav", tone, false));
        ASSERT_TRUE(capture.playEffect(2, "tone.wav", tone, false));
        // With the two frames above this makes 60, at 44100 / 60 = 735 stereo frames each.
        for (int frame = 0; frame < 58; ++frame)
            capture.advance(1 / 60.0);
        EXPECT_FALSE(capture.playEffect(3, "missing.wav", "", false));
    }
    uint32_t dataSize = 0;
    const std::vector<int16_t> samples = readSamples(wav, dataSize);
    std::system(("rm -rf " + folder).c_str());
    EXPECT_EQ(samples.size(), 44100u * 2) << "60 frames of 1/60 s are one second, whatever the rounding";
    EXPECT_EQ(dataSize, samples.size() * 2) << "the header names the length";
    const auto peak = [&](double from, double to) {
        int p = 0;
        for (size_t i = size_t(from * 44100) * 2; i < size_t(to * 44100) * 2 && i < samples.size(); ++i)
            p = std::max(p, std::abs(int(samples[i])));
        return p;
    };
    EXPECT_LT(peak(0, 1 / 60.0), 10) << "nothing before the music";
    EXPECT_NEAR(peak(1.2 / 60, 1.9 / 60), 15000, 800) << "the music at half volume";
    // A plain sum would reach 15000 + 2 * 30000 = 75000, beyond the 32767 a sample can hold.
    EXPECT_GE(peak(2.2 / 60, 0.5), 28000) << "music and two effects, limited";
    EXPECT_LE(peak(0, 1), 29200) << "the limiter's ceiling: nothing near full scale";
    // The effects run from 2/60 s to about 0.533 s. The music's tone is just as short, so what
    // sounds here has looped.
    EXPECT_NEAR(peak(0.6, 1), 15000, 800) << "the effects ended after half a second";
}
