/*
 * Checks the ranges, the balance and the seeding of the random helper by drawing many times from a
 * known seed. Integer draws are gathered into sets and compared with the exact values allowed,
 * while float draws are held to their closed ranges. The draws come from the process-wide srand48
 * generator, so a test seeds it before drawing, and one test shows that RandomUtil consumes the
 * same sequence.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "game/QVRandomHelper.h"
#include "game/RandomUtil.h"

using quenvale::QVRandomHelper;

namespace {

// The seed is set last, so the draws that follow start from it whatever initialize did to the
// generator.
void seedGenerator(long seed)
{
    QVRandomHelper::initialize();
    srand48(seed);
}

// The first draw after this seed is 2^31 - 58. Floats just below 2^31 lie 128 apart, so it rounds
// up to 2^31 and the scaled result is exactly 1.
constexpr long kSeedOfLargestDraw = 34469077;

struct IntCase {
    const char* call;
    int (*draw)();
    std::set<int> expected;
};

} // namespace

TEST(QVRandomHelper, IntegerRangesExcludeTheUpperEnd)
{
    // The upper end is left out, also when the ends come reversed: (3, 1) gives 1 and 2. Equal
    // ends give that one value instead of an empty range.
    const IntCase cases[] = {
        {"randomIntBetween(1, 3)", [] { return QVRandomHelper::randomIntBetween(1, 3); }, {1, 2}},
        {"randomIntBetween(1, 2)", [] { return QVRandomHelper::randomIntBetween(1, 2); }, {1}},
        {"randomIntBetween(5, 5)", [] { return QVRandomHelper::randomIntBetween(5, 5); }, {5}},
        {"randomIntBetween(3, 1)", [] { return QVRandomHelper::randomIntBetween(3, 1); }, {1, 2}},
        {"randomInt(3)", [] { return QVRandomHelper::randomInt(3); }, {0, 1, 2}},
        {"randomInt(-3)", [] { return QVRandomHelper::randomInt(-3); }, {-3, -2, -1}},
        {"randomInt(0)", [] { return QVRandomHelper::randomInt(0); }, {0}},
        {"randomIntRange(10, 2)", [] { return QVRandomHelper::randomIntRange(10, 2); }, {8, 9, 10, 11}},
    };
    seedGenerator(11);
    for (const IntCase& c : cases) {
        std::set<int> values;
        for (int i = 0; i < 2000; ++i)
            values.insert(c.draw());
        // Set equality fails both on a value outside the range and on an allowed value that 2000
        // draws never gave.
        EXPECT_EQ(values, c.expected) << c.call;
    }
}

TEST(QVRandomHelper, FloatsStayInTheirRanges)
{
    seedGenerator(12);
    for (int i = 0; i < 2000; ++i) {
        float between = QVRandomHelper::randomFloatBetween(5.0f, 2.0f);
        EXPECT_TRUE(between >= 2.0f && between <= 5.0f) << between;
        float range = QVRandomHelper::randomFloatRange(1.0f, 0.25f);
        EXPECT_TRUE(range >= 0.75f && range <= 1.25f) << range;
        float scaled = QVRandomHelper::randomFloat(3.0f);
        EXPECT_TRUE(scaled >= 0.0f && scaled <= 3.0f) << scaled;
        float percent = QVRandomHelper::randomPercent();
        EXPECT_TRUE(percent >= 0.0f && percent <= 100.0f) << percent;
    }
    EXPECT_EQ(QVRandomHelper::randomFloatBetween(4.0f, 4.0f), 4.0f);
}

TEST(QVRandomHelper, RandomBoolGivesBothAnswersAboutEqually)
{
    seedGenerator(13);
    int trues = 0;
    for (int i = 0; i < 10000; ++i)
        trues += QVRandomHelper::randomBool() ? 1 : 0;
    // The standard deviation of 10000 fair draws is 50, so 300 leaves six of them on either side.
    EXPECT_NEAR(trues, 5000, 300);
}

TEST(QVRandomHelper, UnitDrawsCanReachTheirUpperEnd)
{
    seedGenerator(kSeedOfLargestDraw);
    EXPECT_EQ(QVRandomHelper::random0_1(), 1.0f);
    srand48(kSeedOfLargestDraw);
    EXPECT_EQ(QVRandomHelper::randomPercent(), 100.0f);
}

// An inclusive 0 to 999999 and an exclusive 0 to 1000000 span the same million values. After
// reseeding, the two families draw in swapped order and must still give the same first and second
// number.
TEST(QVRandomHelper, SharesTheGeneratorWithRandomUtil)
{
    RandomUtil::lazyInitialize();
    seedGenerator(21);
    int fromRandomUtil = RandomUtil::randomRangeInt(0, 999999);
    int fromHelper = QVRandomHelper::randomIntBetween(0, 1000000);
    srand48(21);
    EXPECT_EQ(QVRandomHelper::randomIntBetween(0, 1000000), fromRandomUtil);
    EXPECT_EQ(RandomUtil::randomRangeInt(0, 999999), fromHelper);
}
