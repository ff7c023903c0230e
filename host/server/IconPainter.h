// IconPainter: the icons of the sample promoted games, drawn in code (a rounded tile in
// the game's colours with its initial) and encoded as PNG.
#pragma once

#include <cstdint>
#include <string>

class IconPainter {
public:
    /// PNG bytes of a size x size icon; empty when drawing fails.
    static std::string paint(int size, uint32_t rgb, const std::string& initial);
};
