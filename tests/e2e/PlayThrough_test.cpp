// A new player's whole session, on the null renderer: every screen, a purchase, a video,
// the tutorial and a hundred rounds, with nothing drawn and no GL driver loaded. Every
// round is counted and every coin accounted for.
#include <gtest/gtest.h>

#include "support/RunProgram.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "e2e/PlayThrough.h"

namespace fs = std::filesystem;

TEST(PlayThrough, AHundredRoundsAfterTheFirstLaunchOnTheNullRendererLoseNoCoin)
{
    std::string pattern = (fs::temp_directory_path() / "jubilora-playthrough-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    std::ofstream(folder / "script.txt") << playThroughScript(100);
    const int exitCode = runProgram({JUBILORA_BINARY, "--headless", "--renderer", "null", "--language", "en", "--seed",
        "5", "--clock", "1709553600", "--data-dir", (folder / "data").string(), "--script",
        (folder / "script.txt").string(), "--dump-state", (folder / "state.json").string()},
        (folder / "log.txt").string());
    std::ostringstream log;
    log << std::ifstream(folder / "log.txt").rdbuf();
    EXPECT_EQ(exitCode, 0) << log.str();
    nlohmann::json state = nlohmann::json::parse(std::ifstream(folder / "state.json"), nullptr, false);
    ASSERT_FALSE(state.is_discarded()) << log.str();
    const nlohmann::json& user = state["user"];
    EXPECT_GE(user["totalBet"].get<int>(), 100);
    EXPECT_EQ(state["coins"].get<int>(),
        kPlayThroughCoinsBeforeRounds + user["totalBonus"].get<int>() - user["totalBet"].get<int>());
    EXPECT_EQ(log.str().find("Screenshot:"), std::string::npos) << "nothing asked for pixels";
    fs::remove_all(folder);
}
