// QVRandomHelper: the kit's random numbers, for the near-miss and gamble draws and the
// menu's video button. Integer ranges exclude the upper end. It shares the C library's
// 48-bit generator with RandomUtil but keeps its own seeded flag, so its first use seeds
// the generator from the clock again.
#pragma once

namespace quenvale {

class QVRandomHelper {
public:
    /// Seeds the generator with the current time in seconds on the first call only.
    static void initialize();

    static bool randomBool();
    /// 0 to 1; 1 itself is possible (the draw is rounded to a float).
    static float random0_1();
    /// 0 to 100.
    static float randomPercent();
    /// From the smaller argument up to the larger one, the larger excluded (equal: that value).
    static int randomIntBetween(int a, int b);
    /// randomIntBetween(a - b, a + b).
    static int randomIntRange(int a, int b);
    /// 0 up to n, n excluded; for n <= 0 from n up to 0, 0 excluded.
    static int randomInt(int n);
    static float randomFloatBetween(float a, float b);
    /// randomFloatBetween(a - b, a + b).
    static float randomFloatRange(float a, float b);
    /// randomFloatBetween(0, x).
    static float randomFloat(float x);

private:
    static long nextDraw();
    static float nextUnit();

    static bool seeded;
};

} // namespace quenvale
