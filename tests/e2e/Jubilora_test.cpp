// End-to-end runs of the real `jubilora` binary, headless, each in a data folder of its own.
#include <gtest/gtest.h>

#include "support/RunProgram.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FolderLock.h"
#include "engine/render/Image.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kClock = "1709553600";

struct SessionRun {
    int exitCode = -1;
    std::string output;
};

class JubiloraTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "jubilora-e2e-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override
    {
        engine::AutoreleasePool::getInstance()->drain();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    /// Runs the game headless on this test's data folder; stdout and stderr together.
    SessionRun run(std::vector<std::string> arguments, const std::string& dataName = "data")
    {
        arguments.insert(arguments.begin(), {JUBILORA_BINARY, "--headless", "--data-dir", (folder / dataName).string()});
        std::string log = (folder / "output.txt").string();
        SessionRun result;
        result.exitCode = runProgram(arguments, log);
        result.output = read(log);
        return result;
    }

    std::string write(const std::string& name, const std::string& text)
    {
        std::string path = (folder / name).string();
        std::ofstream(path) << text;
        return path;
    }
    static std::string read(const std::string& path)
    {
        std::ifstream file(path);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    nlohmann::json state(const std::string& name) { return nlohmann::json::parse(read((folder / name).string())); }

    /// Plays the script with its input recorded, then the recording, each on a fresh data
    /// folder with the seed, the pinned clock and English: the recording's text and the state
    /// documents of both runs; false (with the failure added) when a run fails.
    bool recordAndReplay(const std::string& script, const std::string& seed, std::string& lines,
        nlohmann::json& recordedState, nlohmann::json& replayedState)
    {
        const std::string recording = (folder / "recording.txt").string();
        const std::vector<std::string> same = {"--seed", seed, "--clock", kClock, "--language", "en"};
        std::vector<std::string> recordRun = {"--script", script, "--record", recording, "--dump-state",
            (folder / "recorded.json").string()};
        recordRun.insert(recordRun.end(), same.begin(), same.end());
        SessionRun recorded = run(recordRun, "recorded");
        if (recorded.exitCode != 0) {
            ADD_FAILURE() << "recording: " << recorded.output;
            return false;
        }
        lines = read(recording);
        std::vector<std::string> replayRun = {"--script", recording, "--dump-state", (folder / "replayed.json").string()};
        replayRun.insert(replayRun.end(), same.begin(), same.end());
        SessionRun replayed = run(replayRun, "replayed");
        if (replayed.exitCode != 0) {
            ADD_FAILURE() << "replay: " << replayed.output;
            return false;
        }
        recordedState = state("recorded.json");
        replayedState = state("replayed.json");
        return true;
    }

    /// RGBA of the pixel at (x, y), y from the top as in the picture.
    static std::vector<int> pixel(engine::Image* image, int x, int y)
    {
        const uint8_t* p = image->getData().data() + (size_t(y) * image->getWidth() + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    fs::path folder;
};

} // namespace

TEST_F(JubiloraTest, AHeadlessRunWritesTheScreenshotAndTheState)
{
    std::string shot = (folder / "x.png").string();
    SessionRun result = run({"--frames", "30", "--screenshot", shot, "--dump-state", (folder / "s.json").string(),
        "--clock", kClock, "--seed", "7"});
    ASSERT_EQ(result.exitCode, 0) << result.output;

    engine::Image* image = engine::Image::createWithFile(shot);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 480);
    EXPECT_EQ(image->getHeight(), 800);
    EXPECT_NE(pixel(image, 240, 400), (std::vector<int>{0, 0, 0, 255})) << "nothing was drawn";

    nlohmann::json s = state("s.json");
    EXPECT_TRUE(s["coins"].is_number_integer());
    EXPECT_EQ(s["coins"], s["user"]["coinsCount"]);
    EXPECT_EQ(s["frames"], 30);
    // The pinned clock moved with the frames, one 1/60 s step each.
    EXPECT_NEAR(s["session"]["clock"].get<double>(), 1709553600.0 + 29.0 / 60, 1e-6);
    EXPECT_TRUE(s["scene"]["class"].is_string());
    EXPECT_TRUE(s["timers"].contains("canCollectFreeCoins"));
    EXPECT_TRUE(fs::is_directory(folder / "data"));
}

// Two games saving into one folder would overwrite each other's saves: the second says so
// and stops before it touches anything.
TEST_F(JubiloraTest, ASecondGameOnTheSameDataFolderRefusesToStart)
{
    fs::create_directories(folder / "data");
    {
        engine::FolderLock running; // the lock another jubilora holds while it plays
        ASSERT_EQ(running.lock((folder / "data").string()), engine::FolderLock::Result::Locked);
        SessionRun second = run({"--frames", "5"});
        EXPECT_NE(second.exitCode, 0);
        EXPECT_NE(second.output.find("is in use by another jubilora"), std::string::npos) << second.output;
        EXPECT_FALSE(fs::exists(folder / "data" / "userdata.bin"));
    }
    SessionRun alone = run({"--frames", "5"});
    EXPECT_EQ(alone.exitCode, 0) << alone.output;
}

TEST_F(JubiloraTest, AScriptDrivesTheSessionAndEndsIt)
{
    std::string shot = (folder / "shots" / "early.png").string();
    std::string script = write("s.txt", "at 0.1 expect frames 6\n"
                                        "at 0.2 screenshot " + shot + "\n"
                                        "expect coins -5\n"
                                        "after 0.1 expect session.time 0.3\n");
    SessionRun result = run({"--script", script, "--dump-state", (folder / "s.json").string()});
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find(script + ":3: expect coins -5: the state has "), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find(script + ":1:"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find(script + ":4:"), std::string::npos) << result.output;
    EXPECT_TRUE(fs::exists(shot));
    // Headless, the session ends one frame after the script's last line.
    EXPECT_EQ(state("s.json")["frames"], 19);
}

TEST_F(JubiloraTest, OnceTheGameExitsTheStateStillNamesTheSceneItLastShowed)
{
    // The back key closes the daily bonus, then leaves the game from the main menu.
    std::string script = write("exit.txt", "at 0.5 wait user.didLoadServerTime true\nat 4 key back\nat 5 key back\n");
    SessionRun result = run({"--script", script, "--clock", kClock, "--dump-state", (folder / "s.json").string()});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    const nlohmann::json s = state("s.json");
    ASSERT_TRUE(s["scene"].is_object()) << s.dump(2);
    EXPECT_EQ(s["scene"]["children"][0], "MainMenuLayer");
    EXPECT_EQ(s["scene"]["ended"], true);
}

TEST_F(JubiloraTest, ABadScriptOrOptionStopsBeforeTheGameStarts)
{
    std::string script = write("bad.txt", "at 1 tap 1\n");
    SessionRun bad = run({"--script", script});
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_NE(bad.output.find(script + ":1: wrong number of values for 'tap'"), std::string::npos) << bad.output;

    const std::vector<std::vector<std::string>> refused = {
        {"--window", "10x10"}, {"--window", "big"}, {"--language", "fr"}, {"--online-param", "Discount"},
        {"--time-server", "ftp://example.com"}, {"--demo", "nothing-of-that-name"}, {"--frames", "-3"},
    };
    for (const auto& arguments : refused) {
        SessionRun result = run(arguments);
        EXPECT_NE(result.exitCode, 0) << arguments[0] << " " << arguments[1];
        EXPECT_NE(result.output.find(arguments[0]), std::string::npos) << result.output;
    }
    EXPECT_FALSE(fs::exists(folder / "data" / "analytics.jsonl"));
}

TEST_F(JubiloraTest, ItTellsItsVersionAndKeysAndWillNotPlayInvisiblyWithoutADisplay)
{
    const std::string log = (folder / "out.txt").string();
    EXPECT_EQ(runProgram({JUBILORA_BINARY, "--version"}, log), 0);
    EXPECT_EQ(read(log).rfind("jubilora 1.", 0), 0u) << read(log);
    EXPECT_EQ(runProgram({JUBILORA_BINARY, "--help"}, log), 0);
    for (const char* line : {"--record", "--fullscreen", "F11", "Escape        the back key",
             "1 .. 8        bet on Bar, Seven, Star, Melon, Bell, Pear, Orange, Apple",
             "Space         play, or collect a win", "B, S          gamble on big, on small",
             "Left, Right   the gamble arrows", "Tab, Shift+Tab  the next, the previous control",
             "Enter           press the focused control"})
        EXPECT_NE(read(log).find(line), std::string::npos) << line << " in\n" << read(log);

    // No --headless and no display: SDL would draw into nothing; the game says so instead.
    int code = runProgram({"/usr/bin/env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", JUBILORA_BINARY, "--frames", "5",
                              "--data-dir", (folder / "data").string()},
        log);
    EXPECT_NE(code, 0);
    EXPECT_EQ(read(log).rfind("jubilora: there is no display", 0), 0u) << "the first words said:\n" << read(log);
    EXPECT_FALSE(fs::exists(folder / "data" / "loopback-port.txt")) << "no server was started";
    EXPECT_NE(read(log).find("--headless"), std::string::npos) << read(log);
    EXPECT_FALSE(fs::exists(folder / "data" / "userdata.bin")) << "the game never started";
}

TEST_F(JubiloraTest, TheStandInDrawsItsBannerAndAlertAndATapClosesTheAlert)
{
    std::string script = write("tap.txt", "at 0.1 expect session.dialogButtons.0 OK\n"
                                          "screenshot " + (folder / "open.png").string() + "\n"
                                          "tap 240 290\n"

                                          "at 0.3 expect session.overlayShowing false\n"
                                          "expect session.bannerShowing true\n"
                                          "screenshot " + (folder / "closed.png").string() + "\n");
    SessionRun result = run({"--demo", "overlays", "--script", script});
    ASSERT_EQ(result.exitCode, 0) << result.output;

    engine::Image* open = engine::Image::createWithFile((folder / "open.png").string());
    engine::Image* closed = engine::Image::createWithFile((folder / "closed.png").string());
    ASSERT_NE(open, nullptr);
    ASSERT_NE(closed, nullptr);
    // Open: the dialog's panel in the middle, everything around it dimmed.
    EXPECT_EQ(pixel(open, 45, 250), (std::vector<int>{250, 246, 236, 255}));
    EXPECT_LT(pixel(open, 5, 100)[1], 50) << "the dialog dims what is behind it";
    // Closed: the host's scene again, with the banner strip along the bottom.
    EXPECT_EQ(pixel(closed, 5, 100), (std::vector<int>{18, 70, 52, 255}));
    EXPECT_EQ(pixel(closed, 5, 795), (std::vector<int>{255, 196, 0, 255}));

    // The back key answers the alert as well, before the scene under it hears it.
    std::string back = write("back.txt", "at 0.1 key back\nat 0.2 expect session.overlayShowing false\n");
    SessionRun backed = run({"--demo", "overlays", "--script", back});
    EXPECT_EQ(backed.exitCode, 0) << backed.output;
}

TEST_F(JubiloraTest, TheGameLearnsTheServerTimeFromTheLoopbackServer)
{
    // The first endpoint may be down: the promotion server's endpoint still answers. A
    // refused first request is noticed in real time, so the script waits for the time.
    const std::string script = write("time.txt", "at 0.5 wait user.didLoadServerTime true\n"
                                                 "wait timers.serverTimeLoading false\n"
                                                 "after 0.1 quit\n");
    const std::vector<std::vector<std::string>> setups = {{}, {"--time-server", "https://127.0.0.1:1"}};
    for (const auto& setup : setups) {
        std::vector<std::string> arguments = {"--script", script, "--clock", kClock, "--dump-state",
            (folder / "s.json").string()};
        arguments.insert(arguments.end(), setup.begin(), setup.end());
        SessionRun result = run(arguments);
        ASSERT_EQ(result.exitCode, 0) << result.output;
        nlohmann::json s = state("s.json");
        EXPECT_EQ(s["user"]["didLoadServerTime"], true) << result.output;
        // Device and server read the same session clock: they differ by a few frames at most.
        EXPECT_LT(std::fabs(s["user"]["localTimeOffset"].get<double>()), 1.0);
        EXPECT_FALSE(s["timers"]["serverTimeLoading"].get<bool>());
    }
}

TEST_F(JubiloraTest, TheCoinEconomyRunsOnTheStandInAndTheLoopbackServer)
{
    // First launches, in design points of the 480 x 800 layout: the daily bonus's collect
    // button (240, 100), the main menu's store (138, 157), more games (69, 157), free coins
    // (360, 713) and video (60, 603) buttons, the store's first pack (91, 443), the video
    // and feature alerts' buttons (240, 303) and (240, 307); the stand-in's dialog buttons
    // sit at y = 290.
    struct Session {
        const char* name;
        const char* script;
    };
    const Session sessions[] = {
        {"a purchase cancelled, then one bought",
            "at 4 tap 240 100\n"
            "at 5 expect timers.canCollectDailyBonus false\n"
            "at 6 tap 138 157\n"
            "at 7.5 tap 91 443\n"
            "at 8 expect session.dialogButtons.1 Buy\n"
            "tap 145 290\n"
            "at 8.5 expect coins 150\n"
            "at 9 tap 91 443\n"
            "at 9.5 tap 335 290\n"
            "at 10.5 expect session.dialogButtons.0 OK\n"
            "tap 240 290\n"
            "at 12 expect coins 750\n"
            "expect session.overlayShowing false\n"
            "quit\n"},
        {"free coins twice four hours apart, then a reward video",
            "at 4 tap 240 100\n"
            "at 6 tap 360 713\n"
            "at 7 expect timers.canCollectFreeCoins false\n"
            "advance 14401\n"
            "at 8 expect timers.canCollectFreeCoins true\n"
            "tap 360 713\n"
            "at 9.5 expect coins 350\n"
            "at 10 tap 60 603\n"
            "at 11 tap 240 303\n"
            "at 12 expect session.overlayShowing true\n"
            "at 15.5 tap 240 303\n"
            "at 19 expect coins 400\n"
            "quit\n"},
        // The store page sends the app to the background and back, as on a phone: no minimise.
        {"a promoted game installed from the feature alert pays on the way back",
            "at 4 tap 240 100\n"
            "at 6 tap 69 157\n"
            "at 8 tap 240 307\n"
            "at 10 expect session.inBackground false\n"
            "expect coins 199\n"
            "expect session.dialogButtons.0 OK\n"
            "quit\n"},
    };
    int index = 0;
    for (const Session& session : sessions) {
        std::string name = "session" + std::to_string(++index);
        std::string script = write(name + ".txt", session.script);
        SessionRun result = run({"--clock", kClock, "--seed", "3", "--script", script}, name);
        EXPECT_EQ(result.exitCode, 0) << session.name << "\n" << result.output;
    }
    std::ifstream analytics(folder / "session2" / "analytics.jsonl");
    std::string lines((std::istreambuf_iterator<char>(analytics)), std::istreambuf_iterator<char>());
    EXPECT_NE(lines.find("\"VideoAd\":\"Complete\""), std::string::npos) << lines;
}

TEST_F(JubiloraTest, ALostGLContextInTheMiddleOfARoundIsRebuiltAndTheScreenLooksTheSame)
{
    // A new player: the daily bonus collected, the play screen's first round (the tutorial's)
    // with the light running. The context goes between two pictures of the same frame; a
    // second session without the loss photographs a later frame to compare with.
    auto script = [&](const std::string& name, bool loseContext) {
        const std::string shots = (folder / name).string();
        return write(name + ".txt", "at 4 tap 240 100\nat 6 tap 376 140\nat 9.5 tap 240 55\nat 10.5 tap 420 181\n"
                                    "at 11.5 expect play.state running\nscreenshot " + shots + "-before.png\n"
                + std::string(loseContext ? "lose-context\n" : "") + "screenshot " + shots + "-after.png\n"
                + "at 14 screenshot " + shots + "-later.png\n");
    };
    for (const char* name : {"lost", "kept"}) {
        SessionRun result = run({"--language", "en", "--seed", "5", "--clock", kClock, "--script",
            script(name, std::string(name) == "lost")}, name);
        ASSERT_EQ(result.exitCode, 0) << result.output;
    }
    auto pixels = [&](const std::string& shot) {
        engine::Image* image = engine::Image::createWithFile((folder / (shot + ".png")).string());
        EXPECT_NE(image, nullptr) << shot;
        return image ? std::vector<uint8_t>(image->getData().begin(), image->getData().end()) : std::vector<uint8_t>();
    };
    const std::vector<uint8_t> before = pixels("lost-before");
    ASSERT_EQ(before.size(), 480u * 800u * 4u);
    EXPECT_NE(before, pixels("kept-later")) << "the light moved on between the pictures";
    EXPECT_TRUE(before == pixels("lost-after")) << "the rebuilt frame differs from the frame before the loss";
    EXPECT_TRUE(pixels("lost-later") == pixels("kept-later")) << "later frames differ from a session without the loss";
}

namespace {

// A loopback port that no socket held a moment ago, picked by the system.
int freeLoopbackPort()
{
    int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const bool bound = ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    ::close(probe);
    return bound ? ntohs(address.sin_port) : 0;
}

} // namespace

TEST_F(JubiloraTest, ARelaunchShowsTheFeaturedGamesIconEvenWhenItsLastPortIsTaken)
{
    // Each launch opens the feature alert from the main menu (more games, at (69, 157)); the
    // alert promotes the next game each time, so every launch after the first shows a game
    // whose icon the saved list names by the loopback address of the first run.
    std::string script = write("feature.txt",
        "at 4 tap 240 100\n"
        "at 6 tap 69 157\n"
        "at 10 expect promotion.iconShown true\n"
        "quit\n");
    std::vector<std::string> launch = {"--clock", kClock, "--seed", "5", "--language", "en", "--script", script};
    // The launches start from a port of this test's own, as if an earlier run had used it:
    // the game's default port is every session's first choice, and another test's game may
    // take it between the second launch's end and the blocker below.
    fs::create_directories(folder / "data");
    std::ofstream(folder / "data" / "loopback-port.txt") << freeLoopbackPort() << "\n";
    std::vector<std::string> shown;
    for (int run = 0; run < 2; ++run) {
        std::vector<std::string> arguments = launch;
        arguments.insert(arguments.end(), {"--dump-state", (folder / "s.json").string()});
        SessionRun result = this->run(arguments);
        ASSERT_EQ(result.exitCode, 0) << "launch " << run + 1 << "\n" << result.output;
        shown.push_back(state("s.json")["promotion"]["appId"]);
    }
    EXPECT_NE(shown[0], shown[1]) << "the second launch shows a game whose icon is not cached yet";

    // A third launch finds its remembered port taken by another program.
    const int remembered = std::stoi(read((folder / "data" / "loopback-port.txt").string()));
    int blocker = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1; // the last run's connections may still wait out their close on that port
    ::setsockopt(blocker, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(uint16_t(remembered));
    ASSERT_EQ(::bind(blocker, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << remembered;
    ASSERT_EQ(::listen(blocker, 1), 0);
    std::vector<std::string> arguments = launch;
    arguments.insert(arguments.end(), {"--dump-state", (folder / "s.json").string()});
    SessionRun result = this->run(arguments);
    ::close(blocker);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(state("s.json")["promotion"]["appId"], shown[1]);
    EXPECT_NE(std::stoi(read((folder / "data" / "loopback-port.txt").string())), remembered);
}

TEST_F(JubiloraTest, ARecordedSessionReplaysToTheSameState)
{
    // A first launch with seed 1: the daily bonus collected, the play screen, the tutorial
    // skipped, bets by key and by tap, a round played by key that wins, the win gambled on
    // big by key and the roll run out. The session's input goes to the recording.
    std::string script = write("session.txt",
        "at 4 tap 240 100\n"
        "at 6 tap 376 140\n"
        "at 9 tap 240 766\n"
        "at 10 key 8\n"
        "after 0.2 key 8\n"
        "after 0.2 tap 34 55\n"
        "after 0.2 key 7\n"
        "after 0.3 key space\n"
        "at 18 expect play.state winPending\n"
        "key b\n"
        "at 22 expect play.state idle\n"
        "at 22.5 quit\n");
    std::string lines;
    nlohmann::json before, after;
    ASSERT_TRUE(recordAndReplay(script, "1", lines, before, after));
    for (const char* line : {"at 4.000000 down 240 100", "at 10.450000 up 34 55", "at 18.000000 key b", "quit"})
        EXPECT_NE(lines.find(line), std::string::npos) << line << " in\n" << lines;
    EXPECT_EQ(before["play"]["roundCount"], 1);
    EXPECT_EQ(before["play"]["bigSmallChoice"], 1) << "the win was gambled on big";
    EXPECT_EQ(before["play"]["bets"], (nlohmann::json{1, 0, 0, 0, 0, 0, 1, 2}));
    EXPECT_EQ(after, before) << "recorded:\n" << before.dump(2) << "\nreplayed:\n" << after.dump(2);
}

TEST_F(JubiloraTest, ARecordedSessionWithTheWindowMinimisedReplaysToTheSameState)
{
    // The window is minimised and restored as the window manager does it, then minimised
    // again until the session ends: the recording has each trip, written as it happened.
    std::string script = write("session.txt",
        "at 4 tap 240 100\n"
        "at 5 minimise\n"
        "at 6 restore\n"
        "at 6.5 tap 376 140\n"
        "at 8 minimise\n"
        "at 9 quit\n");
    std::string lines;
    nlohmann::json before, after;
    ASSERT_TRUE(recordAndReplay(script, "3", lines, before, after));
    for (const char* line : {"at 5.000000 background", "at 6.000000 foreground", "at 8.000000 background"})
        EXPECT_NE(lines.find(line), std::string::npos) << line << " in\n" << lines;
    EXPECT_EQ(before["session"]["inBackground"], true);
    EXPECT_EQ(after, before) << "recorded:\n" << before.dump(2) << "\nreplayed:\n" << after.dump(2);
}

TEST_F(JubiloraTest, AWaitHoldsGameTimeUntilItsStateComes)
{
    // The server time comes in real time, however fast the frames run without drawing; a
    // state that never comes fails after the wait's limit, with game time held all along.
    std::string script = write("wait.txt", "at 0.5 wait user.didLoadServerTime true\n"
                                           "expect session.time 0.5\n"
                                           "at 0.6 wait-up-to 1 coins -7\n"
                                           "expect session.time 0.6\n"
                                           "expect session.clock 1709553600.6\n"
                                           "after 0.1 quit\n");
    SessionRun result = run({"--renderer", "null", "--clock", kClock, "--script", script, "--dump-state",
        (folder / "s.json").string()});
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find(script + ":3: wait coins -7: the state has "), std::string::npos) << result.output;
    for (int line : {1, 2, 4, 5})
        EXPECT_EQ(result.output.find(script + ":" + std::to_string(line) + ":"), std::string::npos) << result.output;
    nlohmann::json s = state("s.json");
    EXPECT_GT(s["frames"].get<int>(), 60) << "frames ran while the time stood still";
    EXPECT_NEAR(s["session"]["time"].get<double>(), 0.7, 1e-6);
}

TEST_F(JubiloraTest, TheCapturedSoundOfARoundWithAGambleNeverClipsAndGoesOnThroughTheWholeLightRun)
{
    // A first launch with the music switched off in settings, the tutorial skipped, three
    // bets, a round that wins and the win gambled on big. The game's sound is mixed in game
    // time into a WAV file (16-bit stereo at 44.1 kHz), so a busy machine captures the same.
    std::string script = write("round.txt",
        "at 4 tap 240 100\n"
        "at 6 tap 207 157\n"
        "at 7 tap 295 527\n"
        "at 7.5 expect settings.backgroundSound false\n"
        "key back\n"
        "at 9 tap 376 140\n"
        "at 12 tap 240 766\n"
        "at 13 key 8\n"
        "after 0.2 key 7\n"
        "after 0.2 key 1\n"
        "after 0.3 key space\n"
        "at 14 expect play.state running\n"
        "at 19.5 expect play.state running\n"
        "at 21 expect play.state winPending\n"
        "key b\n"
        "at 25 expect play.state idle\n"
        "at 26 quit\n");
    const std::string capture = (folder / "round.wav").string();
    SessionRun result = run({"--renderer", "null", "--language", "en", "--seed", "1", "--clock", kClock, "--script",
        script, "--capture-audio", capture, "--dump-state", (folder / "s.json").string()});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(state("s.json")["play"]["bigSmallChoice"], 1) << "the win was gambled on big";
    std::ifstream wav(capture, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(wav)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 44u);
    ASSERT_EQ(std::string(bytes.data(), 4), "RIFF");
    const auto* samples = reinterpret_cast<const int16_t*>(bytes.data() + 44);
    const size_t count = (bytes.size() - 44) / 2;
    EXPECT_NEAR(double(count) / 2 / 44100, 26.0, 0.05) << "the session's game time";
    // No sample at full scale: overlapping effects go through the limiter.
    size_t fullScale = 0;
    int peak = 0;
    for (size_t i = 0; i < count; ++i) {
        peak = std::max(peak, std::abs(int(samples[i])));
        fullScale += std::abs(int(samples[i])) >= 32767;
    }
    EXPECT_EQ(fullScale, 0u) << "peak " << peak;
    EXPECT_GT(peak, 8000) << "the round was heard";
    // While the light runs (from its first steps at 14 s to 19.5 s, the script checks), never
    // 50 ms without sound above 1% of full scale.
    double quietest = 0;
    size_t loudAt = size_t(14.0 * 44100) * 2;
    for (size_t i = loudAt; i < size_t(19.5 * 44100) * 2 && i < count; i += 2) {
        if (std::abs(int(samples[i])) > 328)
            loudAt = i;
        quietest = std::max(quietest, double(i - loudAt) / 2 / 44100);
    }
    EXPECT_LT(quietest, 0.05) << "the light ran in silence";
}
