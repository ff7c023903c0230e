/*
 * Draws integers with both ends included and floats scaled from a unit draw, all through nextDraw,
 * which seeds the shared generator on first use.
 */
#include "game/RandomUtil.h"

#include <cstdlib>

#include "engine/base/Assert.h"
#include "engine/base/Clock.h"

bool RandomUtil::seeded = false;

void RandomUtil::lazyInitialize()
{
    if (seeded)
        return;
    seeded = true;
    srand48(static_cast<long>(engine::now()));
}

long RandomUtil::nextDraw()
{
    lazyInitialize();
    return lrand48();
}

float RandomUtil::nextUnit()
{
    // Rounding to float can carry the largest draws up to exactly 1.
    return static_cast<float>(nextDraw()) * (1.0f / 2147483648.0f);
}

bool RandomUtil::alternative()
{
    return nextDraw() % 10 > 4;
}

float RandomUtil::randomPercent()
{
    return nextUnit();
}

float RandomUtil::randomFloat(float x)
{
    return nextUnit() * x;
}

int RandomUtil::randomInt(int n)
{
    ENGINE_ASSERT(n >= 0);
    // Drawn before the range test, so a negative n still uses up one number of the sequence.
    long draw = nextDraw();
    if (n < 0)
        return 0;
    // Widened because n + 1 overflows for the largest int. n = 9 gives draw % 10, so 0 to 9.
    return static_cast<int>(draw % (static_cast<long long>(n) + 1));
}

float RandomUtil::randomRangeFloat(float a, float b)
{
    return a + nextUnit() * (b - a);
}

float RandomUtil::randomRoundFloat(float a, float b)
{
    return randomRangeFloat(a - b, a + b);
}

int RandomUtil::randomRangeInt(int a, int b)
{
    ENGINE_ASSERT(b >= a);
    long draw = nextDraw();
    if (b < a)
        return a;
    // The + 1 keeps b reachable: 1 and 6 give a span of 6 and results 1 to 6.
    long long span = static_cast<long long>(b) - a + 1;
    return static_cast<int>(a + draw % span);
}

int RandomUtil::randomRoundInt(int a, int b)
{
    return randomRangeInt(a - b, a + b);
}
