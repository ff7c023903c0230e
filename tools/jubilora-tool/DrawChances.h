// DrawChances: exact chances of the game's random draws. Both of the game's random helpers
// take one value of the C library's 48-bit generator, which over its period returns each
// of its 2^31 values equally often; an integer range is that value's remainder, and a
// unit draw is that value rounded to a float and scaled. Counting those values gives the
// chances with the small unevenness the remainder and the rounding bring.
#pragma once

#include <cstdint>

class DrawChances {
public:
    /// How many values the generator can return: 2^31.
    static constexpr int64_t kValues = int64_t(1) << 31;

    /// The chance that an integer draw over span values (lo + value % span) gives lo + offset.
    static double rangeChance(int span, int offset);
    /// The chance that a unit draw (0 to 1, as a float) is below limit.
    static double belowChance(double limit);
};
