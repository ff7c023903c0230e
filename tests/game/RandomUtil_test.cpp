/*
 * Checks that RandomUtil's integer ranges include both ends, that its floats stay in closed ranges
 * and that its own seeding happens only once. The tests seed the shared srand48 generator through
 * one helper, then collect or count many draws. Exact sets are compared for integers, bounds for
 * floats and a tolerance for the yes or no draw.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "game/RandomUtil.h"

namespace {

// Seeds after the family's own first-use seeding, so the draws are repeatable.
void seedGenerator(long seed)
{
    RandomUtil::lazyInitialize();
    srand48(seed);
}

// The first draw after this seed is 2^31 - 58, which rounds up to 2^31 as a float.
constexpr long kSeedOfLargestDraw = 34469077;

// Gathers the distinct results of repeated draws. With at most five possible values, 2000 draws
// leave practically no chance that one is missing, so the set can be compared for equality.
template <typename Draw>
std::set<int> valuesOf(Draw draw, int times = 2000)
{
    std::set<int> values;
    for (int i = 0; i < times; ++i)
        values.insert(draw());
    return values;
}

} // namespace

TEST(RandomUtil, IntegerRangesIncludeBothEnds)
{
    seedGenerator(1);
    EXPECT_EQ(valuesOf([] { return RandomUtil::randomRangeInt(1, 3); }), (std::set<int>{1, 2, 3}));
    EXPECT_EQ(valuesOf([] { return RandomUtil::randomInt(2); }), (std::set<int>{0, 1, 2}));
    // The second argument is a distance to both sides: 10 and 2 give 8 to 12, with 12 included.
    EXPECT_EQ(valuesOf([] { return RandomUtil::randomRoundInt(10, 2); }),
              (std::set<int>{8, 9, 10, 11, 12}));
    EXPECT_EQ(valuesOf([] { return RandomUtil::randomRangeInt(-2, -2); }), (std::set<int>{-2}));
    EXPECT_EQ(valuesOf([] { return RandomUtil::randomInt(0); }), (std::set<int>{0}));
}

TEST(RandomUtil, FloatsStayInTheirRanges)
{
    seedGenerator(2);
    for (int i = 0; i < 2000; ++i) {
        float percent = RandomUtil::randomPercent();
        // Percent is a fraction from 0 to 1 here, not a number up to 100.
        EXPECT_TRUE(percent >= 0.0f && percent <= 1.0f) << percent;
        float scaled = RandomUtil::randomFloat(8.0f);
        EXPECT_TRUE(scaled >= 0.0f && scaled <= 8.0f) << scaled;
        float ranged = RandomUtil::randomRangeFloat(-3.0f, 5.0f);
        EXPECT_TRUE(ranged >= -3.0f && ranged <= 5.0f) << ranged;
        float round = RandomUtil::randomRoundFloat(10.0f, 0.5f);
        EXPECT_TRUE(round >= 9.5f && round <= 10.5f) << round;
    }
}

TEST(RandomUtil, AlternativeGivesBothAnswersAboutEqually)
{
    seedGenerator(3);
    int trues = 0;
    for (int i = 0; i < 10000; ++i)
        trues += RandomUtil::alternative() ? 1 : 0;
    EXPECT_NEAR(trues, 5000, 300);
}

TEST(RandomUtil, SeedsOnlyOnceSoAnExplicitSeedRepeats)
{
    seedGenerator(77);
    int first[5];
    for (int& value : first)
        value = RandomUtil::randomRangeInt(0, 1000000);
    srand48(77);
    // This second call must leave the generator alone. If it seeded again, the five draws below
    // would no longer repeat the first five.
    RandomUtil::lazyInitialize();
    for (int value : first)
        EXPECT_EQ(RandomUtil::randomRangeInt(0, 1000000), value);
}

TEST(RandomUtil, PercentCanReachOneExactly)
{
    seedGenerator(kSeedOfLargestDraw);
    // The comparison is exact on purpose: code that scales this fraction to an index must expect 1
    // itself, not just values below it.
    EXPECT_EQ(RandomUtil::randomPercent(), 1.0f);
}
