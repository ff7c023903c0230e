#include "DrawChances.h"

namespace {

// The unit draw as the game's helpers make it from one generator value.
float unitDraw(int64_t value)
{
    return static_cast<float>(value) * (1.0f / 2147483648.0f);
}

} // namespace

double DrawChances::rangeChance(int span, int offset)
{
    if (span <= 0 || offset < 0 || offset >= span)
        return 0;
    // Values offset, offset + span, ... below 2^31.
    int64_t count = (kValues - 1 - offset) / span + 1;
    return double(count) / double(kValues);
}

double DrawChances::belowChance(double limit)
{
    // Rounding to float keeps the order, so the values below the limit are those below
    // the first one that is not.
    int64_t low = 0;
    int64_t high = kValues;
    while (low < high) {
        int64_t middle = low + (high - low) / 2;
        if (double(unitDraw(middle)) < limit)
            low = middle + 1;
        else
            high = middle;
    }
    return double(low) / double(kValues);
}
