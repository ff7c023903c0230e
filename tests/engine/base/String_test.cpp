// Text values read as numbers and truths the way saved settings and server fields expect.
#include "engine/base/String.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/base/AutoreleasePool.h"

using engine::String;

TEST(String, ReadsTheLeadingNumberOfItsText)
{
    // Leading spaces and a sign are accepted, and reading stops at the first character that does
    // not belong to the number. Text without a number at its start gives 0. As an integer, 3.75
    // loses its fraction, and a value beyond the range of int stops at INT_MAX or INT_MIN, while
    // the double keeps it.
    const struct {
        const char* text;
        int integer;
        double real;
    } cases[] = {
        {"42", 42, 42},
        {"  -17 coins", -17, -17},
        {"+8", 8, 8},
        {"3.75", 3, 3.75},
        {"coins 5", 0, 0},
        {"", 0, 0},
        {"99999999999", INT_MAX, 99999999999.0},
        {"-99999999999", INT_MIN, -99999999999.0},
    };
    for (const auto& c : cases) {
        String* text = String::create(c.text);
        EXPECT_EQ(text->intValue(), c.integer) << '"' << c.text << '"';
        EXPECT_DOUBLE_EQ(text->doubleValue(), c.real) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(text->floatValue(), static_cast<float>(c.real)) << '"' << c.text << '"';
    }
    engine::AutoreleasePool::getInstance()->drain();
}

TEST(String, OnlyEmptyZeroFalseAndNoAreFalse)
{
    // The whole text is compared, without regard to case but with its spaces. So "FALSE" is false,
    // while "00", " 0" and "nope" are true, although they come close to a false word.
    const struct {
        const char* text;
        bool truth;
    } cases[] = {
        {"", false}, {"0", false}, {"false", false}, {"FALSE", false}, {"no", false}, {"No", false},
        {"1", true}, {"yes", true}, {"true", true}, {"00", true}, {" 0", true}, {"nope", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(String::create(c.text)->boolValue(), c.truth) << '"' << c.text << '"';
    engine::AutoreleasePool::getInstance()->drain();
}
