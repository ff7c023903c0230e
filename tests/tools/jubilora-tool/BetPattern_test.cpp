/*
 * Checks how a bet text becomes eight numbers, which fault a bad text is refused with, and how a
 * pattern is written back. A positional list and slot=coins pairs end in the same array, so the
 * two forms are compared through bets().
 */
#include "BetPattern.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

struct Parsed {
    const char* text;
    // In board order: bar is at 0, seven at 1, melon at 3, ring at 4, orange at 6 and apple at 7.
    std::array<int, 8> bets;
};

} // namespace

TEST(BetPattern, ReadsEightBetsBarFirstOrNamedSlotsInAnyOrder)
{
    const Parsed cases[] = {
        {"1,1,1,1,1,1,1,1", {1, 1, 1, 1, 1, 1, 1, 1}},
        {"5,0,0,0,0,0,0,2", {5, 0, 0, 0, 0, 0, 0, 2}},
        {" 99, 0,0,0,0,0,0 ,0", {99, 0, 0, 0, 0, 0, 0, 0}},
        {"bar=5,apple=2", {5, 0, 0, 0, 0, 0, 0, 2}},
        {"apple=2,bar=5", {5, 0, 0, 0, 0, 0, 0, 2}},
        {"Seven=3, ORANGE=4", {0, 3, 0, 0, 0, 0, 4, 0}},
        {"star=1,melon=1,ring=1,pear=1", {0, 0, 1, 1, 1, 1, 0, 0}},
    };
    for (const Parsed& c : cases) {
        std::string error;
        std::optional<BetPattern> pattern = BetPattern::parse(c.text, error);
        ASSERT_TRUE(pattern) << c.text << ": " << error;
        EXPECT_EQ(pattern->bets(), c.bets) << c.text;
    }
}

TEST(BetPattern, RefusesWhatTheBoardCannotHoldNamingTheFault)
{
    // A bet runs from 0 to 99, and at least one must be above 0. The trailing comma in the third
    // case makes an empty eighth field, so the count is right and the fault falls on apple.
    const std::pair<const char*, const char*> cases[] = {
        {"1,1,1,1,1,1,1", "give eight bets"},
        {"1,1,1,1,1,1,1,1,1", "give eight bets"},
        {"1,1,1,1,1,1,1,", "the apple bet \"\""},
        {"", "give eight bets"},
        {"1,1,1,100,1,1,1,1", "the melon bet \"100\""},
        {"1,1,1,-1,1,1,1,1", "the melon bet \"-1\""},
        {"1,1,1,1.5,1,1,1,1", "the melon bet \"1.5\""},
        {"0,0,0,0,0,0,0,0", "no coin on the board"},
        {"bar=0", "no coin on the board"},
        {"cherry=1", "\"cherry=1\" is not slot=coins"},
        {"bar=1,apple", "\"apple\" is not slot=coins"},
        {"bar=1,bar=2", "bar is named twice"},
        {"bar=x", "the bar bet \"x\""},
        {"bar=", "the bar bet \"\""},
    };
    for (const auto& [text, reason] : cases) {
        std::string error;
        EXPECT_FALSE(BetPattern::parse(text, error)) << text;
        EXPECT_NE(error.find(reason), std::string::npos) << text << ": " << error;
        // The message has to stay on one line.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(BetPattern, WritesBackWhatItRead)
{
    std::string error;
    std::optional<BetPattern> pattern = BetPattern::parse("apple=2,bar=5,ring=10", error);
    ASSERT_TRUE(pattern);
    EXPECT_EQ(pattern->positional(), "5,0,0,0,10,0,0,2");
    // Named output follows board order, not the order read, and leaves out empty slots.
    EXPECT_EQ(pattern->named(), "bar=5,ring=10,apple=2");
    EXPECT_EQ(pattern->total(), 17);
    EXPECT_EQ(BetPattern::parse(pattern->positional(), error)->bets(), pattern->bets());
    EXPECT_EQ(BetPattern::parse(pattern->named(), error)->bets(), pattern->bets());
}
