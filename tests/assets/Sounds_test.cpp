// The sounds are what the game needs of them: short, distinct, clean effects, and a
// background tune of 30 to 60 seconds that the mixer can play.
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AssetTree.h"
#include "engine/audio/sdlmixer/SdlMixerBackend.h"

namespace {

struct Wav {
    int channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples;
    double seconds() const { return rate && channels ? double(samples.size()) / channels / rate : 0; }
};

Wav readWav(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Wav wav;
    const auto word = [&](size_t at, int n) {
        uint32_t v = 0;
        for (int i = n - 1; i >= 0; --i)
            v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    if (bytes.size() < 44 || std::string(bytes.data(), 4) != "RIFF" || std::string(bytes.data() + 8, 4) != "WAVE")
        return wav;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string tag(bytes.data() + at, 4);
        const uint32_t size = word(at + 4, 4);
        if (tag == "fmt ") {
            wav.channels = int(word(at + 10, 2));
            wav.rate = int(word(at + 12, 4));
            wav.bits = int(word(at + 22, 2));
        } else if (tag == "data") {
            for (size_t i = at + 8; i + 1 < at + 8 + size && i + 1 < bytes.size(); i += 2)
                wav.samples.push_back(static_cast<int16_t>(word(i, 2)));
        }
        at += 8 + size + (size & 1);
    }
    return wav;
}

} // namespace

TEST(Sounds, EffectsAreShortDistinctAndClean)
{
    assettest::useGeneratedTree();
    std::map<std::vector<int16_t>, std::string> seen;
    for (const auto& e : assettest::entriesOfKind(assettest::readManifest(), "sound")) {
        SCOPED_TRACE(e.name);
        const Wav wav = readWav(engine::FileUtils::getInstance()->fullPathForFilename(e.name));
        ASSERT_EQ(wav.bits, 16);
        EXPECT_GT(wav.seconds(), 0.02);
        EXPECT_LE(wav.seconds(), 2.0);
        // no clipped samples, and silence at both ends so neither a start nor a loop clicks
        int peak = 0;
        for (int16_t s : wav.samples)
            peak = std::max(peak, std::abs(int(s)));
        EXPECT_LT(peak, 32767);
        EXPECT_GT(peak, 8000) << "too quiet";
        EXPECT_LT(std::abs(int(wav.samples.front())), 1500);
        EXPECT_LT(std::abs(int(wav.samples.back())), 1500);
        // one file per effect, except the shared coin sound which the table names once
        const auto [it, fresh] = seen.emplace(wav.samples, e.name);
        EXPECT_TRUE(fresh) << "the same sound as " << it->second;
    }
}

TEST(Sounds, TheBackgroundTuneLastsThirtyToSixtySeconds)
{
    assettest::useGeneratedTree();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::SdlMixerBackend mixer; // opens the device the mixer decodes for
    ASSERT_TRUE(mixer.isOpen());
    Mix_Music* music = Mix_LoadMUS(engine::FileUtils::getInstance()->fullPathForFilename("bg.mp3").c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    EXPECT_EQ(Mix_GetMusicType(music), MUS_MP3);
    const double seconds = Mix_MusicDuration(music);
    EXPECT_GE(seconds, 30.0);
    EXPECT_LE(seconds, 60.0);
    Mix_FreeMusic(music);
}
