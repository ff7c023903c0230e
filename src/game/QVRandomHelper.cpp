/*
 * Turns raw draws of the C library's generator into bools, floats and half-open integer ranges.
 * Draws go through nextDraw, which seeds on first use, and the range methods reduce to
 * randomIntBetween or randomFloatBetween, which accept their ends in either order.
 */
#include "game/QVRandomHelper.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/Clock.h"

namespace quenvale {

bool QVRandomHelper::seeded = false;

void QVRandomHelper::initialize()
{
    if (seeded)
        return;
    seeded = true;
    srand48(static_cast<long>(engine::now()));
}

long QVRandomHelper::nextDraw()
{
    initialize();
    return lrand48();
}

float QVRandomHelper::nextUnit()
{
    // lrand48 gives 0 to 2^31 - 1, so dividing by 2^31 scales the draw to the unit range.
    return static_cast<float>(nextDraw()) * (1.0f / 2147483648.0f);
}

bool QVRandomHelper::randomBool()
{
    return nextUnit() >= 0.5f;
}

float QVRandomHelper::random0_1()
{
    return nextUnit();
}

float QVRandomHelper::randomPercent()
{
    return nextUnit() * 100.0f;
}

int QVRandomHelper::randomIntBetween(int a, int b)
{
    int lo = std::min(a, b);
    int hi = std::max(a, b);
    // An empty span would make the modulo below divide by zero.
    if (lo == hi)
        return lo;
    // Widened first, since hi - lo can exceed an int. Ends 8 and 15 give a span of 7 and results 8
    // to 14.
    long long span = static_cast<long long>(hi) - lo;
    return static_cast<int>(lo + nextDraw() % span);
}

int QVRandomHelper::randomIntRange(int a, int b)
{
    return randomIntBetween(a - b, a + b);
}

int QVRandomHelper::randomInt(int n)
{
    return n > 0 ? randomIntBetween(0, n) : randomIntBetween(n, 0);
}

float QVRandomHelper::randomFloatBetween(float a, float b)
{
    float lo = std::min(a, b);
    float hi = std::max(a, b);
    if (hi - lo == 0.0f)
        return lo;
    return lo + nextUnit() * (hi - lo);
}

float QVRandomHelper::randomFloatRange(float a, float b)
{
    return randomFloatBetween(a - b, a + b);
}

float QVRandomHelper::randomFloat(float x)
{
    return randomFloatBetween(0.0f, x);
}

} // namespace quenvale
