// The sounds are what the game needs of them: short, distinct, clean effects mastered with
// headroom, a background tune of 30 to 60 seconds that the mixer can play, a light-run tick
// that rings through the slowest step, the big/small roll's ticking on the beat of the play
// screen itself, and what a round sounds like mixed, captured in game time.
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
#include "data/AppSetting.h"
#include "data/DataSource.h"
#include "data/GameUser.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/capture/CaptureBackend.h"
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
        // the roll's ticking lasts the roll, a win's fanfare its banner
        EXPECT_LE(wav.seconds(), 3.2);
        // mastered at -6 dBFS or below, so that two effects at once stay under full scale,
        // and silence at both ends so neither a start nor a loop clicks
        int peak = 0;
        for (int16_t s : wav.samples)
            peak = std::max(peak, std::abs(int(s)));
        EXPECT_LE(peak, 16423) << "no headroom";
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
        DataSource::sharedDataSource()->getAppSetting()->setIsBackgroundSoundOn(musicOn());
        engine::AudioEngine::getInstance()->setBackend(makeBackend());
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
    virtual bool musicOn() const { return true; }
    virtual std::unique_ptr<engine::AudioBackend> makeBackend()
    {
        return std::make_unique<engine::RecordingBackend>();
    }
    /// One frame of game time, for the screen and for a backend that mixes in game time.
    void stepFrame()
    {
        director().step(float(kFrame));
        engine::AudioEngine::getInstance()->advance(kFrame);
        ++framesRun;
    }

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
            stepFrame();
            if (screen->getLightSprite()->getPosition() != light)
                frames.push_back(frame);
            light = screen->getLightSprite()->getPosition();
        }
        for (int frame = 0; screen->getRound().getGameState() == GameStateRunning && frame < 60 * 20; ++frame)
            stepFrame();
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
            stepFrame();
            ++frames;
        }
        return frames;
    }

    std::string saves;
    GameLayer* screen = nullptr;
    int framesRun = 0;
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

TEST_F(PlayScreenBeat, TheLightsTickRingsThroughItsSlowestStep)
{
    // Each step of the light plays one tick and cuts the last one short; the tick must ring
    // until the slowest step's next tick, or the light would move in silence.
    double slowest = 0;
    for (int round = 0; round < 6; ++round) {
        const std::vector<int> run = mainRun();
        ASSERT_GE(run.size(), 20u);
        for (double gap : frameGaps(run, 0, run.size()))
            slowest = std::max(slowest, gap);
        collect();
    }
    const Ticks ticks = ticksOfSound("spin.wav");
    ASSERT_EQ(ticks.onsets.size(), 1u) << "one tick";
    EXPECT_LT(ticks.onsets.front(), 0.005) << "it strikes at once";
    const Wav wav = readWav(engine::FileUtils::getInstance()->fullPathForFilename("spin.wav"));
    int top = 0;
    for (int16_t sample : wav.samples)
        top = std::max(top, std::abs(int(sample)));
    int ringing = 0; // the level just before the slowest step's next tick
    const size_t at = size_t((slowest - 0.01) * wav.rate) * size_t(wav.channels);
    for (size_t i = at; i < at + size_t(wav.rate / 100) && i < wav.samples.size(); ++i)
        ringing = std::max(ringing, std::abs(int(wav.samples[i])));
    EXPECT_GT(ringing * 100, top) << "silent before the slowest step of " << slowest << " s ends";
    EXPECT_LT(wav.seconds(), 1.0);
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

namespace {

/// The play screen's sound mixed as the player hears it (music and effects, through the
/// limiter), captured into a WAV file frame by frame in game time.
class CapturedRound : public PlayScreenBeat {
protected:
    std::unique_ptr<engine::AudioBackend> makeBackend() override
    {
        return std::make_unique<engine::CaptureBackend>(capturePath());
    }
    std::string capturePath() const { return saves + "/round.wav"; }
    Wav capture()
    {
        engine::AudioEngine::getInstance()->setBackend(nullptr); // writes the file's header
        return readWav(capturePath());
    }
};

} // namespace

TEST_F(CapturedRound, ARoundWithAGambleNeverReachesFullScaleAndTheLightIsHeardToItsLastStep)
{
    int rounds = 0, press = 0;
    std::vector<int> run;
    while (rounds < 40) {
        ++rounds;
        press = framesRun;
        run = mainRun();
        if (screen->getRound().getGameState() == GameStateWinPending)
            break;
    }
    ASSERT_EQ(screen->getRound().getGameState(), GameStateWinPending) << "no round won in 40";
    ASSERT_GT(roll(), 0);
    collect();
    for (int i = 0; i < 120; ++i)
        stepFrame();
    const Wav wav = capture();
    ASSERT_EQ(wav.rate, 44100);
    ASSERT_EQ(wav.channels, 2);
    EXPECT_NEAR(wav.seconds(), framesRun * kFrame, 0.05) << "game time, not wall time";
    int peak = 0;
    size_t fullScale = 0;
    for (int16_t sample : wav.samples) {
        peak = std::max(peak, std::abs(int(sample)));
        fullScale += std::abs(int(sample)) >= 32767;
    }
    EXPECT_EQ(fullScale, 0u) << "the peak is " << peak;
    EXPECT_GT(peak, 8000) << "the round was heard";
    // From the won round's first step to its last, no 50 ms without the light's sound.
    const auto sampleAt = [&](int frame) { return size_t(frame) * 735 * 2; };
    const size_t first = sampleAt(press + run.front()), last = sampleAt(press + run.back());
    size_t quietSince = first;
    double longestQuiet = 0;
    for (size_t i = first; i < last && i < wav.samples.size(); i += 2) {
        if (std::abs(int(wav.samples[i])) > 328)
            quietSince = i;
        longestQuiet = std::max(longestQuiet, double(i - quietSince) / 2 / 44100);
    }
    EXPECT_LT(longestQuiet, 0.05) << "the light ran in silence";
}

namespace {

class CapturedRoundWithoutMusic : public CapturedRound {
protected:
    bool musicOn() const override { return false; }
};

} // namespace

TEST_F(CapturedRoundWithoutMusic, AWinsCelebrationSoundsFromTheStopToTheBannersEnd)
{
    // A win of five times the bet: the mega win's fanfare and coins under the banner, then
    // the banner's cheer. From the light's stop to the end of the cheer no 50 ms is silent.
    int stop = 0;
    for (int rounds = 0; rounds < 40 && screen->getRound().getGameState() != GameStateWinPending; ++rounds) {
        collect();
        mainRun();
        stop = framesRun;
    }
    ASSERT_EQ(screen->getRound().getGameState(), GameStateWinPending) << "no round won in 40";
    ASSERT_TRUE(screen->getRound().isBigWin() || screen->getRound().isMegaWin());
    for (int i = 0; i < 60 * 4; ++i)
        stepFrame();
    const Wav wav = capture();
    // The banner takes 2.6 s; its cheer starts then and lasts 1.8 s.
    const size_t from = size_t(stop) * 735 * 2, to = from + size_t(3.5 * 44100) * 2;
    ASSERT_LE(to, wav.samples.size());
    size_t loudAt = from;
    double longestQuiet = 0;
    for (size_t i = from; i < to; i += 2) {
        if (std::abs(int(wav.samples[i])) > 328)
            loudAt = i;
        longestQuiet = std::max(longestQuiet, double(i - loudAt) / 2 / 44100);
    }
    EXPECT_LT(longestQuiet, 0.05) << "a gap in the celebration";
}
