// RandomUtil: random numbers for the slot engine and the gamble's rolling number. Integer
// ranges include both ends. Draws come from the C library's 48-bit generator (lrand48),
// which QVRandomHelper shares; the first call seeds it from the clock.
#pragma once

class RandomUtil {
public:
    /// Seeds the generator with the current time in seconds on the first call only.
    static void lazyInitialize();

    /// True for half of the draws (the draw's last decimal digit above 4).
    static bool alternative();
    /// 0 to 1; 1 itself is possible (the draw is rounded to a float).
    static float randomPercent();
    /// 0 to x.
    static float randomFloat(float x);
    /// 0 to n inclusive; n must not be negative.
    static int randomInt(int n);
    /// a to b.
    static float randomRangeFloat(float a, float b);
    /// a - b to a + b.
    static float randomRoundFloat(float a, float b);
    /// a to b inclusive; b must not be below a.
    static int randomRangeInt(int a, int b);
    /// a - b to a + b inclusive.
    static int randomRoundInt(int a, int b);

private:
    static long nextDraw();
    static float nextUnit();

    static bool seeded;
};
