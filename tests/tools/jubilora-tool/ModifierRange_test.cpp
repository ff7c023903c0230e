/*
 * Checks that the modifier parser turns single values, two-dot ranges and comma lists into sorted
 * values from 0 to 20, and answers malformed or out-of-range text with no value and an error.
 */
#include "ModifierRange.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(ModifierRange, ReadsValuesRangesAndListsInOrderWithoutRepeats)
{
    // In the last case 17 already lies inside 16..18 and 0 comes after both, so the expected list
    // shows that parts are merged and sorted.
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"12", {12}},
        {"0", {0}},
        {"20", {20}},
        {"18..20", {18, 19, 20}},
        {"5..5", {5}},
        {"20,0,12", {0, 12, 20}},
        {"16..18,17,0", {0, 16, 17, 18}},
    };
    for (const auto& [text, values] : cases) {
        std::string error;
        std::optional<std::vector<int>> parsed = ModifierRange::parse(text, error);
        ASSERT_TRUE(parsed) << text << ": " << error;
        EXPECT_EQ(*parsed, values) << text;
    }
    std::string error;
    EXPECT_EQ(*ModifierRange::parse("0..20", error), ModifierRange::all());
    EXPECT_EQ(ModifierRange::all().size(), 21u);
}

TEST(ModifierRange, RefusesModifiersThePlayNeverReaches)
{
    for (const char* text : {"21", "-1", "0..21", "5..3", "", "a", "1,", ",1", "1...3", "..3", "3..", "100"}) {
        std::string error;
        EXPECT_FALSE(ModifierRange::parse(text, error)) << text;
        EXPECT_NE(error.find("bad odds modifier"), std::string::npos) << text;
    }
}
