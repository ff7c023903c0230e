// The sounds are what the game needs of them: short, distinct, clean effects, a background
// tune of 30 to 60 seconds that the mixer can play, and the ticking of the light run and of
// the big/small roll on the beat of the play screen itself.
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AssetTree.h"
#include "config/BuildSettings.h"
#include "data/DataSource.h"
#include "data/GameUser.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/recording/RecordingBackend.h"
#include "engine/audio/sdlmixer/SdlMixerBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "screens/BetMenuItem.h"
#include "screens/GameLayer.h"
#include "game/QVRandomHelper.h"
#include "game/RandomUtil.h"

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
        // the two ticking sounds last as long as the runs they tick for
        const bool ticking = e.name == "spin.wav" || e.name == "randomspin.wav";
        EXPECT_LE(wav.seconds(), ticking ? 7.0 : 2.0);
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

namespace {

constexpr double kFrame = 1 / 60.0;

/// Where the ticks of a ticking sound start, in seconds: the envelope (the peak of the last
/// 4 ms, every 1 ms) rising through half the sound's peak to three times what it was 4 ms
/// before (a tick strikes; a ring fades), at least 15 ms after the tick before.
/// `quiet` is the longest stretch between the first and the last tick below 1% of the peak.
struct Ticks {
    std::vector<double> onsets;
    double quiet = 0;
    double seconds = 0;
};

Ticks ticksOf(const Wav& wav)
{
    const size_t block = size_t(wav.rate) / 1000;
    constexpr size_t kWindow = 4;
    std::vector<int> peaks, envelope;
    for (size_t at = 0; at + block <= wav.samples.size(); at += block) {
        int peak = 0;
        for (size_t i = at; i < at + block; ++i)
            peak = std::max(peak, std::abs(int(wav.samples[i])));
        peaks.push_back(peak);
        const size_t from = peaks.size() > kWindow ? peaks.size() - kWindow : 0;
        envelope.push_back(*std::max_element(peaks.begin() + long(from), peaks.end()));
    }
    const int top = envelope.empty() ? 0 : *std::max_element(envelope.begin(), envelope.end());
    Ticks ticks;
    ticks.seconds = wav.seconds();
    for (size_t b = 0; b < envelope.size(); ++b) {
        const double at = b / 1000.0;
        const int before = b > 0 ? envelope[b - 1] : 0; // silence before the sound starts
        const int earlier = b >= kWindow ? envelope[b - kWindow] : 0;
        const bool rises = envelope[b] * 2 >= top && before * 2 < top && envelope[b] > 3 * earlier;
        if (rises && (ticks.onsets.empty() || at - ticks.onsets.back() > 0.015))
            ticks.onsets.push_back(at);
    }
    double quietSince = -1;
    for (size_t b = 0; !ticks.onsets.empty() && b < envelope.size(); ++b) {
        const double at = b / 1000.0;
        if (at < ticks.onsets.front() || at > ticks.onsets.back())
            continue;
        if (envelope[b] * 100 >= top)
            quietSince = -1;
        else if (quietSince < 0)
            quietSince = at;
        else
            ticks.quiet = std::max(ticks.quiet, at - quietSince);
    }
    return ticks;
}

Ticks ticksOfSound(const char* name)
{
    return ticksOf(readWav(engine::FileUtils::getInstance()->fullPathForFilename(name)));
}

/// The play screen on the generated tree, stepped at 60 frames per second: the frames, counted
/// from the press of play, on which each main run's light stepped, and the frames of rolls.
class PlayScreenBeat : public ::testing::Test {
protected:
    void SetUp() override
    {
        assettest::useGeneratedTree();
        engine::TextureCache::setPvrEncryptionKey(kGameTexturePvrSecretKey1, kGameTexturePvrSecretKey2,
            kGameTexturePvrSecretKey3, kGameTexturePvrSecretKey4);
        engine::TextureCache::setPvrImagesHavePremultipliedAlpha(true);
        char pattern[] = "/tmp/jubilora-beat-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        saves = pattern;
        engine::FileUtils::getInstance()->setWritablePath(saves + "/");
        DataSource::purgeDataSource();
        DataSource::sharedDataSource()->getGameUser()->setCoinsCount(1000000);
        engine::AudioEngine::getInstance()->setBackend(std::make_unique<engine::RecordingBackend>());
        director().setFrameSize(engine::Size(480, 800));
        director().setDesignResolutionSize(480, 800, engine::ResolutionPolicy::ShowAll);
        engine::Scene* scene = GameLayer::scene(false);
        director().runWithScene(scene);
        screen = static_cast<GameLayer*>(scene->getChildren().front().get());
        director().step(float(kFrame));
        // Both helpers seed from the clock on first use; after that the seed is ours.
        RandomUtil::lazyInitialize();
        quenvale::QVRandomHelper::initialize();
        srand48(1);
    }
    void TearDown() override
    {
        director().reset();
        engine::AudioEngine::getInstance()->setBackend(nullptr);
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::AutoreleasePool::getInstance()->drain();
        DataSource::purgeDataSource();
        std::system(("rm -rf " + saves).c_str());
    }
    static engine::Director& director() { return *engine::Director::getInstance(); }

    /// Plays a round on one slot and returns the frames of its main run's steps; the round's
    /// win, if any, waits to be collected or gambled.
    std::vector<int> mainRun()
    {
        screen->betMenuItemAction(screen->getBetMenuItem(8));
        screen->playMenuItemAction(nullptr);
        const int steps = screen->getLightTarget() - screen->getLightStart();
        std::vector<int> frames;
        // The light moves one square per step; a lucky run after it moves the lucky lights.
        engine::Point light = screen->getLightSprite()->getPosition();
        for (int frame = 1; int(frames.size()) < steps && frame < 60 * 20; ++frame) {
            director().step(float(kFrame));
            if (screen->getLightSprite()->getPosition() != light)
                frames.push_back(frame);
            light = screen->getLightSprite()->getPosition();
        }
        for (int frame = 0; screen->getRound().getGameState() == GameStateRunning && frame < 60 * 20; ++frame)
            director().step(float(kFrame));
        return frames;
    }
    /// Collects a pending win; a lost round leaves nothing to collect.
    void collect()
    {
        if (screen->getRound().getGameState() == GameStateWinPending)
            screen->playMenuItemAction(nullptr);
    }
    /// Gambles the pending win on big and returns the frames until the roll ended.
    int roll()
    {
        screen->betBigMenuItemAction(nullptr);
        int frames = 0;
        while (screen->getRound().getGameState() == GameStateRunning && frames < 60 * 10) {
            director().step(float(kFrame));
            ++frames;
        }
        return frames;
    }

    std::string saves;
    GameLayer* screen = nullptr;
};

std::vector<double> gaps(const std::vector<double>& times, size_t from, size_t to)
{
    std::vector<double> out;
    for (size_t i = from; i < to && i + 1 < times.size(); ++i)
        out.push_back(times[i + 1] - times[i]);
    return out;
}

std::vector<double> frameGaps(const std::vector<int>& frames, size_t from, size_t to)
{
    std::vector<double> times;
    for (int frame : frames)
        times.push_back(frame * kFrame);
    return gaps(times, from, to);
}

} // namespace

TEST_F(PlayScreenBeat, TheSpinSoundTicksOncePerStepOfAnAverageRunAndEndsCleanly)
{
    std::vector<std::vector<int>> runs;
    double steps = 0;
    for (int round = 0; round < 12; ++round) {
        runs.push_back(mainRun());
        ASSERT_GE(runs.back().size(), 20u);
        steps += double(runs.back().size()) / 12;
        collect();
    }
    const Ticks ticks = ticksOfSound("spin.wav");
    ASSERT_GE(ticks.onsets.size(), 20u);
    // Each round starts where the last stopped, so the mean step count is the average run's.
    EXPECT_NEAR(double(ticks.onsets.size()), steps, 4.0) << "one tick per step of an average run";
    const std::vector<int>& run = runs.front();
    const std::vector<double> sound = gaps(ticks.onsets, 0, ticks.onsets.size());
    const std::vector<double> light = frameGaps(run, 0, run.size());
    // The same beat: the speeding start, the steady middle and the slowing end, to a frame.
    for (size_t i = 0; i < 9; ++i)
        EXPECT_NEAR(sound[i], light[i], 1.2 * kFrame) << "step " << i + 2 << " of the start";
    for (size_t i = 1; i <= 9; ++i)
        EXPECT_NEAR(sound[sound.size() - i], light[light.size() - i], 1.2 * kFrame) << i << " steps before the end";
    for (size_t i = 9; i + 9 < sound.size(); ++i)
        EXPECT_NEAR(sound[i], light[light.size() / 2], 1.2 * kFrame) << "step " << i + 2 << " of the middle";
    EXPECT_NEAR(ticks.onsets.front(), run.front() * kFrame, 1.2 * kFrame) << "the first tick is the first step";
    EXPECT_LT(ticks.quiet, 0.01) << "the light rings between its ticks";
    // The last tick rings on until the longest run this test saw has stopped, and not much longer.
    double longest = 0;
    for (const std::vector<int>& measured : runs)
        longest = std::max(longest, measured.back() * kFrame);
    EXPECT_GT(ticks.seconds, longest) << "the light would go on in silence";
    EXPECT_LT(ticks.seconds - ticks.onsets.back(), 1.0) << "the sound ends with the run";
}

TEST_F(PlayScreenBeat, TheRollSoundTicksThroughTheWholeRollAndEndsWithIt)
{
    int frames = 0;
    for (int round = 0; round < 40 && frames == 0; ++round) {
        mainRun();
        if (screen->getRound().getGameState() == GameStateWinPending)
            frames = roll();
        collect();
    }
    ASSERT_GT(frames, 0) << "no round won in 40";
    const Ticks ticks = ticksOfSound("randomspin.wav");
    ASSERT_GE(ticks.onsets.size(), 10u);
    EXPECT_NEAR(ticks.onsets.front(), 0, 1.2 * kFrame) << "from the press";
    EXPECT_NEAR(ticks.onsets.back(), frames * kFrame, 1.2 * kFrame) << "to the frame the roll ends";
    for (double gap : gaps(ticks.onsets, 0, ticks.onsets.size()))
        EXPECT_LT(gap, 0.1);
    EXPECT_LT(ticks.quiet, 0.01);
    EXPECT_LT(ticks.seconds - ticks.onsets.back(), 0.3);
}
