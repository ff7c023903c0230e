// A tour of the desktop game, headless, in English and in Chinese: every screen and alert a
// player can reach, each photographed, and not one log line about a missing file, frame,
// font or sound on the way. JUBILORA_TOUR_SHOTS=DIR keeps the screenshots in DIR.
#include <gtest/gtest.h>

#include "support/RunProgram.h"
#include "e2e/FirstLaunchScript.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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

// A returning player (see seedReturningPlayer) with the discount switched on: the rate
// prompt on the main menu rated with Enter (its main button: the store page takes the app
// to the background and back, and the rating reward is paid on the return, with its
// notice), the discount offer on the play screen, a round on every slot that wins (with
// seed 5 and this clock), the gamble on its win, and the back key to the main menu.
constexpr const char* kReturningPlayer = R"(at 3.5 screenshot SHOTS/31-rate-prompt.png
at 4 key enter
at 5 expect session.inBackground false
expect coins 5100
expect session.overlayShowing true
key enter
at 5.5 screenshot SHOTS/32-main-menu.png
tap 376 140
at 8 screenshot SHOTS/33-discount.png
tap 420 528
at 8.5 tap 34 55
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
    std::ifstream file(path, std::ios::binary);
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

// The renderer joins a draw to an earlier batch of its texture when nothing drawn in
// between overlaps it: every screen of the tour must look the same, byte for byte, as
// drawn in the scene's own order.
class TourDrawOrder : public Tour {};

TEST_P(TourDrawOrder, EveryScreenLooksTheSameAsInTheScenesOwnOrder)
{
    const fs::path reordered = shots / "reordered";
    const fs::path inOrder = shots / "in-order";
    for (const fs::path& folder : {reordered, inOrder}) {
        const std::vector<std::string> order = {"--batch-look-ahead", folder == inOrder ? "1" : "16"};
        shots = folder;
        play(folder.filename().string() + "-first", kFirstLaunch, order);
        seedReturningPlayer(folder.filename().string() + "-returning");
        std::vector<std::string> returning = order;
        returning.insert(returning.end(), {"--online-param", "Discount=1"});
        play(folder.filename().string() + "-returning", kReturningPlayer, returning);
    }
    size_t compared = 0;
    for (const auto& entry : fs::directory_iterator(reordered)) {
        const fs::path other = inOrder / entry.path().filename();
        ASSERT_TRUE(fs::exists(other)) << other;
        EXPECT_TRUE(readText(entry.path()) == readText(other)) << entry.path().filename() << " differs";
        ++compared;
    }
    EXPECT_GE(compared, 29u);
}

INSTANTIATE_TEST_SUITE_P(InEnglish, TourDrawOrder, ::testing::Values("en"));

// Headless, only the frames a screenshot takes are drawn: drawing every frame must change
// nothing a player could see or keep.
using TourDrawnEveryFrame = Tour;

TEST_P(TourDrawnEveryFrame, EndsInTheSameStateWithTheSameScreenshotsAsTheUndrawnTour)
{
    if (isEmulated())
        GTEST_SKIP() << "every frame drawn by the emulated software renderer would take a quarter of an hour";
    struct Outcome {
        std::string state;
        std::map<std::string, std::string> pictures; // file name: PNG bytes
    };
    std::map<std::string, Outcome> outcomes;
    for (const std::string way : {"undrawn", "drawn"}) {
        shots = folder / (way + "-shots");
        const fs::path state = folder / (way + ".json");
        std::vector<std::string> extra = {"--dump-state", state.string()};
        if (way == "drawn")
            extra.push_back("--draw-every-frame");
        play(way, kFirstLaunch, extra);
        nlohmann::json document = nlohmann::json::parse(readText(state), nullptr, false);
        ASSERT_FALSE(document.is_discarded()) << way;
        outcomes[way].state = document.dump(1);
        for (const auto& entry : fs::directory_iterator(shots))
            outcomes[way].pictures[entry.path().filename().string()] = readText(entry.path());
    }
    const Outcome& undrawn = outcomes["undrawn"];
    const Outcome& drawn = outcomes["drawn"];
    EXPECT_EQ(undrawn.state, drawn.state);
    EXPECT_GE(undrawn.pictures.size(), 20u);
    ASSERT_EQ(undrawn.pictures.size(), drawn.pictures.size());
    for (const auto& [name, bytes] : undrawn.pictures)
        EXPECT_TRUE(drawn.pictures.count(name) && drawn.pictures.at(name) == bytes) << name << " differs";
}

INSTANTIATE_TEST_SUITE_P(InEnglish, TourDrawnEveryFrame, ::testing::Values("en"));
