// SavedPromotions: the promoted games the game saved in an earlier run name their icons by
// the loopback server's address of that run. When the server had to listen elsewhere this
// time, the host moves those icon addresses to the new one before the game starts, so the
// promotion alert still finds its icons.
#pragma once

#include <string>

class SavedPromotions {
public:
    /// Rewrites every saved icon address under oldBase ("http://127.0.0.1:PORT") to newBase
    /// and saves the promotion file; returns how many were moved. Reads the file through
    /// the game's promotion kit, so call it once the Java stand-in is installed.
    static int moveIcons(const std::string& oldBase, const std::string& newBase);
};
