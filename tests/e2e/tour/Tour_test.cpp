// A tour of the desktop game, headless, in English and in Chinese: every screen and alert a
// player can reach, each photographed, and not one log line about a missing file, frame,
// font or sound on the way. JUBILORA_TOUR_SHOTS=DIR keeps the screenshots in DIR.
#include <gtest/gtest.h>

#include "support/RunProgram.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/AppInfo.h"
#include "data/DataSource.h"
#include "data/GameUser.h"
#include "engine/platform/FileUtils.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kClock = "1709553600";

// What the engine logs when a screen names something the asset tree lacks.
constexpr const char* kMissingAssetTexts[] = {
    "FileUtils: file not found:",
    "TextureCache: no image for",
    "Invalid spriteFrameName",
    "has no \"frames\" dictionary or no texture",
    "LabelBMFont: cannot read the font file",
    "LabelBMFont: cannot load the page",
    "ParticleSystemQuad: cannot read the particle file",
    "ParticleSystemQuad: cannot load the particle texture",
    "TextRenderer: cannot open font",
    "TextRenderer: no font for",
    "Audio: music ",
    "Audio: effect ",
    "Audio: cannot load",
};

// A first launch, in design points of the 480 x 800 layout: the daily bonus's collect
// button, the free-coins station, the store (its tabs, a pack, the sandbox dialog's Buy and
// OK), the video alert and its collect variant, the feature alert, settings (a switch),
// the play screen's first tutorial (the back key does nothing there, Skip leaves it), the
// advert on the way back, and the tutorial again from settings' help; the back key closes each alert.
constexpr const char* kFirstLaunch = R"(at 0.3 screenshot SHOTS/01-splash.png
at 3.5 screenshot SHOTS/02-daily-bonus.png
at 4 tap 240 100
at 5 screenshot SHOTS/03-daily-bonus-collected.png
expect coins 150
expect timers.canCollectDailyBonus false
at 6.5 tap 360 713
at 7 screenshot SHOTS/04-free-coins.png
at 8 expect coins 250
at 8.5 tap 69 157
at 10 screenshot SHOTS/13-feature.png
key back
at 10.5 tap 138 157
at 12 screenshot SHOTS/05-store-buy.png
tap 401 610
at 13 screenshot SHOTS/06-store-free.png
tap 78 610
at 13.5 tap 91 443
at 14 screenshot SHOTS/07-sandbox-purchase.png
tap 335 290
at 14.5 screenshot SHOTS/08-purchase-done.png
tap 240 290
at 15 key back
at 16 expect coins 850
screenshot SHOTS/09-main-menu.png
tap 60 603
at 17 screenshot SHOTS/10-video.png
tap 240 303
at 18 screenshot SHOTS/11-video-playing.png
at 22 screenshot SHOTS/12-video-collect.png
tap 240 303
at 26 expect coins 900
tap 207 157
at 27 screenshot SHOTS/14-settings.png
tap 295 454
at 27.5 screenshot SHOTS/15-settings-sound-off.png
expect settings.effectSound false
key back
at 28.5 tap 376 140
at 31 screenshot SHOTS/16-tutorial-bet.png
expect play.isHelpMode true
tap 240 55
at 32 screenshot SHOTS/17-tutorial-play.png
tap 420 181
at 40 screenshot SHOTS/18-tutorial-run.png
key back
at 40.5 expect play.isHelpMode true
tap 455 785
at 41 screenshot SHOTS/19-tutorial-skipped.png
expect play.isHelpMode false
key back
at 43.5 screenshot SHOTS/20-interstitial.png
expect session.overlayShowing true
tap 240 400
at 44.5 tap 207 157
at 45.5 tap 316 257
at 48 screenshot SHOTS/21-help.png
expect play.isHelpMode true
expect play.helpStep 1
quit
)";

// A returning player (see seedReturningPlayer) with the discount switched on: the rate
// prompt on the main menu, the discount offer on the play screen, a round on every slot
// that wins (with seed 5 and this clock), the gamble on its win, and the back key to the
// main menu.
constexpr const char* kReturningPlayer = R"(at 3.5 screenshot SHOTS/31-rate-prompt.png
at 4 key back
at 4.5 screenshot SHOTS/32-main-menu.png
tap 376 140
at 7 screenshot SHOTS/33-discount.png
tap 420 528
at 7.5 tap 34 55
after 0.15 tap 92 55
after 0.15 tap 151 55
after 0.15 tap 212 55
after 0.15 tap 272 55
after 0.15 tap 328 55
after 0.15 tap 384 55
after 0.15 tap 438 55
after 0.2 screenshot SHOTS/34-bets.png
expect play.totalBet 8
tap 420 181
after 7 screenshot SHOTS/35-round.png
expect play.state winPending
tap 342 170
after 0.5 expect play.bigSmallChoice 1
after 3 screenshot SHOTS/36-gamble.png
after 3 screenshot SHOTS/37-gamble-settled.png
key back
after 2.5 screenshot SHOTS/38-back-to-menu.png
after 0.1 quit
)";

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string readText(const fs::path& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class Tour : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "jubilora-tour-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        const char* keep = std::getenv("JUBILORA_TOUR_SHOTS");
        shots = keep && *keep ? fs::path(keep) / GetParam() : folder / "shots";
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    /// Plays the script on the data folder `name` and returns everything the game logged.
    std::string play(const std::string& name, const char* script, std::vector<std::string> extra = {})
    {
        fs::path scriptFile = folder / (name + ".txt");
        std::ofstream(scriptFile) << replaced(script, "SHOTS", shots.string());
        std::vector<std::string> arguments = {JUBILORA_BINARY, "--headless", "--language", GetParam(), "--seed",
            "5", "--clock", kClock, "--data-dir", (folder / name).string(), "--script", scriptFile.string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        fs::path log = folder / (name + "-log.txt");
        int exitCode = runProgram(arguments, log.string());
        std::string output = readText(log);
        EXPECT_EQ(exitCode, 0) << name << "\n" << output;
        return output;
    }

    /// A profile past its first launch and tutorial, with today's bonus and free coins
    /// taken, not rated, and one main-menu visit short of the rate prompt.
    void seedReturningPlayer(const std::string& name)
    {
        fs::path data = folder / name;
        fs::create_directories(data);
        engine::FileUtils::getInstance()->setWritablePath(data.string() + "/");
        DataSource::purgeDataSource();
        DataSource* source = DataSource::sharedDataSource();
        AppInfo* app = source->getAppInfo();
        app->setIsFirstLaunch(false);
        app->setShouldGuide(false);
        app->setDidRate(false);
        app->setShowRatePlayTimes(5);
        app->setPlayGameTimes(4);
        GameUser* user = source->getGameUser();
        user->setCoinsCount(5000);
        user->setLastDailyRewardTime(std::atof(kClock));
        user->setLastGetCoinTime(std::atoi(kClock));
        source->save();
        DataSource::purgeDataSource();
    }

    fs::path folder;
    fs::path shots;
};

std::vector<std::string> missingAssetLines(const std::string& output)
{
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        for (const char* text : kMissingAssetTexts)
            if (line.find(text) != std::string::npos) {
                lines.push_back(line);
                break;
            }
    return lines;
}

} // namespace

TEST_P(Tour, EveryScreenAndAlertFindsEverythingItNames)
{
    std::string first = play("first", kFirstLaunch);
    seedReturningPlayer("returning");
    std::string returning = play("returning", kReturningPlayer, {"--online-param", "Discount=1"});

    for (const std::string& line : missingAssetLines(first + returning))
        ADD_FAILURE() << line;
    for (const char* shot : {"01-splash", "12-video-collect", "13-feature", "18-tutorial-run", "20-interstitial", "21-help",
             "31-rate-prompt", "33-discount", "36-gamble", "38-back-to-menu"})
        EXPECT_TRUE(fs::exists(shots / (std::string(shot) + ".png"))) << shot << " was not taken";
}

INSTANTIATE_TEST_SUITE_P(InBothLanguages, Tour, ::testing::Values("en", "zh"));
