#include "DrawChances.h"

#include <gtest/gtest.h>

TEST(DrawChances, AnIntegerRangeSharesTheGeneratorsValuesWithTheFirstOnesAheadByOne)
{
    for (int span : {1, 2, 3, 4, 7, 18, 178, 647, 1361}) {
        double sum = 0;
        for (int offset = 0; offset < span; ++offset)
            sum += DrawChances::rangeChance(span, offset);
        EXPECT_NEAR(sum, 1.0, 1e-12) << span;
    }
    // Powers of two divide 2^31 evenly; three does not, and the last value is the short one.
    EXPECT_EQ(DrawChances::rangeChance(4, 3), 0.25);
    EXPECT_EQ(DrawChances::rangeChance(3, 0), DrawChances::rangeChance(3, 1));
    EXPECT_EQ((DrawChances::rangeChance(3, 1) - DrawChances::rangeChance(3, 2)) * DrawChances::kValues, 1.0);
    EXPECT_EQ(DrawChances::rangeChance(3, 3), 0.0);
    EXPECT_EQ(DrawChances::rangeChance(3, -1), 0.0);
    EXPECT_EQ(DrawChances::rangeChance(0, 0), 0.0);
}

TEST(DrawChances, AUnitDrawIsBelowALimitAsOftenAsItsRoundedValuesAre)
{
    EXPECT_EQ(DrawChances::belowChance(0.0), 0.0);
    EXPECT_EQ(DrawChances::belowChance(2.0), 1.0);
    // The largest values round up to exactly 1, so a draw is not always below 1.
    EXPECT_LT(DrawChances::belowChance(1.0), 1.0);
    EXPECT_GT(DrawChances::belowChance(1.0), 1.0 - 1e-7);
    // Values just under 2^30 round up to 2^30: a shade fewer than half are below 0.5.
    EXPECT_LT(DrawChances::belowChance(0.5), 0.5);
    EXPECT_GT(DrawChances::belowChance(0.5), 0.5 - 1e-7);
    for (double limit : {0.04, 0.1, 0.125, 0.167, 0.25, 0.33})
        EXPECT_NEAR(DrawChances::belowChance(limit), limit, 1e-7) << limit;
}
