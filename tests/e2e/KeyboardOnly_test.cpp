// The desktop game played start to finish with the keyboard alone: no tap, no mouse. Each
// press is checked where it lands (the focused control's centre) before Enter presses it,
// and each step by what it changed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/RunProgram.h"

namespace fs = std::filesystem;

namespace {

// A first launch at a pinned clock and seed: the daily bonus (Enter: its Collect is the
// alert's main button), free coins (Collect, the first control), the store (Tab to a pack,
// the stand-in's dialog: Tab to Buy, Enter, OK), Play (Shift+Tab wraps to it), the tutorial
// skipped (its Skip is the only control), a bet on every slot with the play keys, a round
// that wins and its collect (Enter: the focus starts on Play, which collects), the back key
// to the menu, the advert closed with Enter, and settings' sound switch.
constexpr const char* kKeyboardOnly = R"(at 0.5 wait user.didLoadServerTime true
at 4 key enter
at 5 expect coins 150
at 6.5 key enter
at 8 expect coins 250
key tab
key tab
expect session.focus.x 138
key enter
at 9.5 expect session.focus.index 3
key tab
key enter
after 0.5 expect session.dialogButtons.1 Buy
key tab
expect session.focus.x 335
key enter
after 0.5 expect session.dialogButtons.0 OK
key enter
after 0.5 key back
at 13 expect coins 1550
key shift-tab
expect session.focus.x 376
key enter
at 16 expect play.isHelpMode true
expect session.focus.y 766
key enter
after 0.5 expect play.isHelpMode false
key 1
after 0.1 key 2
after 0.1 key 3
after 0.1 key 4
after 0.1 key 5
after 0.1 key 6
after 0.1 key 7
after 0.1 key 8
after 0.1 expect play.totalBet 8
key space
at 25 expect play.state winPending
expect play.winCoins 3
key enter
at 27 expect play.state idle
expect coins 1545
key back
at 30 expect session.overlayShowing true
key enter
at 31 expect session.overlayShowing false
expect scene.children.0 MainMenuLayer
key tab
key tab
expect session.focus.x 207
key enter
at 32.5 key shift-tab
key shift-tab
key shift-tab
key shift-tab
key shift-tab
expect session.focus.x 294
expect session.focus.y 439
key enter
after 0.5 expect settings.effectSound false
key back
at 34 expect scene.children.0 MainMenuLayer
expect session.focus.shown true
quit
)";

} // namespace

TEST(KeyboardOnly, EveryScreenOfAFirstLaunchIsPlayedWithKeysAlone)
{
    std::string pattern = (fs::temp_directory_path() / "jubilora-keys-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    std::ofstream(folder / "keys.txt") << kKeyboardOnly;
    const std::string log = (folder / "log.txt").string();
    const int exitCode =
        runProgram({JUBILORA_BINARY, "--headless", "--language", "en", "--seed", "5", "--clock", "1709553600",
                       "--data-dir", (folder / "data").string(), "--script", (folder / "keys.txt").string()},
            log);
    std::ifstream file(log);
    std::ostringstream output;
    output << file.rdbuf();
    EXPECT_EQ(exitCode, 0) << output.str();
    EXPECT_EQ(output.str().find("expect"), std::string::npos) << output.str();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}
