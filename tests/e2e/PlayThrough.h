// The whole play-through of a new player as one script, for the end-to-end test and the
// memory benchmark: the first launch (every screen and alert, a purchase, a video, the
// tutorial; see FirstLaunchScript.h) without its screenshots, then rounds with one to three
// random bets each, then back to the main menu. Played with --seed 5 and --clock
// 1709553600 the balance ends at kPlayThroughCoinsBeforeRounds + won - bet.
#pragma once

#include <random>
#include <regex>
#include <string>

#include "e2e/FirstLaunchScript.h"

/// The balance when the first round starts: the first launch's bonus, free coins, pack and video.
inline constexpr int kPlayThroughCoinsBeforeRounds = 900;

inline std::string playThroughScript(int rounds)
{
    // The bet slots' x on the play screen (y = 55), Bar to Apple.
    constexpr int kBetX[8] = {26, 92, 151, 212, 272, 328, 384, 438};
    std::string script = std::regex_replace(kFirstLaunch, std::regex("screenshot \\S+"), "advance 0");
    script = std::regex_replace(script, std::regex("\nquit\n"), "\n");
    // Out of the tutorial that the first launch ends in.
    script += "at 49 tap 240 766\nat 50 expect play.isHelpMode false\n";
    std::mt19937 random(3);
    for (int round = 1; round <= rounds; ++round) {
        // A bet tap also collects the last round's win.
        for (int bet = 0, bets = 1 + int(random() % 3); bet < bets; ++bet)
            script += "after 0.15 tap " + std::to_string(kBetX[random() % 8]) + " 55\n";
        // Play, wait for the light and the win, then close the rate prompt that a big win may
        // bring up; where there is none, the tap lands on the board and does nothing.
        script += "after 0.2 tap 420 181\nafter 12 tap 405 538\nafter 0.8 expect play.roundCount "
            + std::to_string(round) + "\n";
    }
    return script + "key back\nafter 3 expect scene.children.0 MainMenuLayer\nquit\n";
}
