// KeyboardPlay: the play screen from the keyboard. Each play key taps the centre of its
// control, so a key does exactly what a tap there would (an alert over the screen takes
// it, a running round ignores it):
//
//     1 .. 8        bet on Bar, Seven, Star, Melon, Bell, Pear, Orange, Apple
//     Space, Enter  play, or collect a win
//     B, S          gamble on big or small
//     Left, Right   the gamble arrows
//
// Escape is the back key everywhere (the host handles it).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"

class KeyboardPlay {
public:
    /// The play keys by name (as the engine's loop and scripts name them) with what they do.
    static const std::vector<std::pair<std::string, std::string>>& keys();
    /// The play keys as --help lists them, a line each.
    static std::string help();
    static bool isPlayKey(const std::string& name);
    /// Where the key taps on the running play screen, in world points; false when the key
    /// is no play key or no play screen runs.
    static bool pointFor(const std::string& name, engine::Point& point);
};
