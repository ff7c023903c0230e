/*
 * Checks which kind a QVNumber reports and how its value looks through the bool, int, 64-bit,
 * float and double views. Numbers are made from JSON number text, from an engine String or from a
 * typed value. One table of texts serves two tests: the first compares the views with expected
 * values, the second compares the two ways of reading text with each other. Numbers are left to
 * the autorelease pool, drained after each test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/String.h"
#include "formats/QVNumber.h"

using namespace engine;
using namespace quenvale;

namespace {

class QVNumberTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::getInstance()->drain(); }
};

// One number text with the kind and views expected from it. Integer views drop the fraction toward
// zero, so -12.75 gives -12, and stop at the limits of their type, so 2147483648 gives INT_MAX as
// an int. The kind does not follow from the decimal point alone: 1.5e3 is a Float but 1e3 a
// Double, and 0.3 is a Float but 0.7 a Double.
struct TextCase {
    const char* text;
    QVNumberType type;
    int32_t intView;
    long long int64View;
    double doubleView;
};

// Number texts as the JSON parser meets them, with the kind each one reports.
constexpr TextCase kTextCases[] = {
    {"1", QVNumberTypeInt, 1, 1, 1.0},
    {"-0", QVNumberTypeInt, 0, 0, -0.0},
    {"2.5", QVNumberTypeFloat, 2, 2, 2.5},
    {"0.5", QVNumberTypeFloat, 0, 0, 0.5},
    {"0.3", QVNumberTypeFloat, 0, 0, 0.3},
    {"0.7", QVNumberTypeDouble, 0, 0, 0.7},
    {"-12.75", QVNumberTypeFloat, -12, -12, -12.75},
    {"1e3", QVNumberTypeDouble, 1000, 1000, 1000.0},
    {"1.5e3", QVNumberTypeFloat, 1500, 1500, 1500.0},
    {"2147483647", QVNumberTypeInt, INT_MAX, 2147483647LL, 2147483647.0},
    {"-2147483648", QVNumberTypeInt, INT_MIN, -2147483648LL, -2147483648.0},
    {"2147483648", QVNumberTypeInt64, INT_MAX, 2147483648LL, 2147483648.0},
    {"-1700000000123", QVNumberTypeInt64, INT_MIN, -1700000000123LL, -1700000000123.0},
    {"123456789012345678901", QVNumberTypeInt64, INT_MAX, LLONG_MAX, 123456789012345678901.0},
    {"1700000000.25", QVNumberTypeDouble, 1700000000, 1700000000LL, 1700000000.25},
    {"1e400", QVNumberTypeDouble, INT_MAX, LLONG_MAX, HUGE_VAL},
    {"-1e-400", QVNumberTypeDouble, 0, 0, -0.0},
};

// Compares bytes because == treats 0.0 and -0.0 as equal, which would hide a lost sign.
bool sameFloat(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

TEST_F(QVNumberTest, NumberTextGivesItsKindAndViews)
{
    for (const TextCase& entry : kTextCases) {
        QVNumber* number = QVNumber::createWithJsonNumber(entry.text, std::strlen(entry.text));
        EXPECT_EQ(number->valueType(), entry.type) << entry.text;
        EXPECT_EQ(number->intValue(), entry.intView) << entry.text;
        EXPECT_EQ(number->int64Value(), entry.int64View) << entry.text;
        EXPECT_EQ(number->doubleValue(), entry.doubleView) << entry.text;
        // EXPECT_EQ accepts 0.0 for -0.0, so the sign is checked apart. It matters for -0 and for
        // -1e-400, which is too small for a double and becomes -0.0.
        EXPECT_EQ(std::signbit(number->doubleValue()), std::signbit(entry.doubleView)) << entry.text;
    }
}

TEST_F(QVNumberTest, ParserPathAgreesWithTheStringReading)
{
    // The parser reads number text without the C library; both readings must agree.
    const char* extra[] = {"0", "-5", "3.4028235e38", "1e-45", "0.1", "9007199254740993",
                           "999999999999999999", "-0.0", "4.9e-324", "1E+2",
                           // Just above and below the halfway point between the floats
                           // 1 and 1 + 2^-23, where the double lies exactly on it.
                           "1.000000059604644775390625000001", "1.000000059604644775390624999999",
                           // Either side of the short decimals read by one division.
                           "900719925474099.2", "900719925474099.3", "1.5e22", "1.5e23",
                           "123.456e-20", "-4.35e-23", "0.1e1", "-0.0e5", "1234567890123456789.5",
                           "3.4028236e38", "1.17549435e-38", "1.1754942e-38"};
    std::vector<const char*> texts;
    for (const TextCase& entry : kTextCases)
        texts.push_back(entry.text);
    // The added texts sit at the edges of the formats. 9007199254740993 is 2^53 + 1, which no
    // double holds; 3.4028235e38 rounds to the largest float while 3.4028236e38 is beyond it;
    // 1.17549435e-38 is the smallest normal float and 1.1754942e-38 lies just under it.
    texts.insert(texts.end(), std::begin(extra), std::end(extra));
    for (const char* text : texts) {
        QVNumber* fast = QVNumber::createWithJsonNumber(text, std::strlen(text));
        QVNumber* slow = QVNumber::create(String::create(text));
        EXPECT_EQ(fast->valueType(), slow->valueType()) << text;
        EXPECT_EQ(fast->boolValue(), slow->boolValue()) << text;
        EXPECT_EQ(fast->intValue(), slow->intValue()) << text;
        EXPECT_EQ(fast->int64Value(), slow->int64Value()) << text;
        EXPECT_EQ(fast->doubleValue(), slow->doubleValue()) << text;
        // Rounding through a double can differ from rounding the text directly. The text
        // 1.000000059604644775390625000001 is nearest to the float 1 + 2^-23, but its double is an
        // exact tie, which rounds to 1.
        EXPECT_TRUE(sameFloat(fast->floatValue(), slow->floatValue())) << text;
    }
}

// Shows that a String can also yield a Bool, which number text does not, and that a null String
// counts as the Int 0.
TEST_F(QVNumberTest, StringReadingFollowsTheEngineString)
{
    EXPECT_EQ(QVNumber::create(String::create("true"))->valueType(), QVNumberTypeBool);
    EXPECT_TRUE(QVNumber::create(String::create("true"))->boolValue());
    EXPECT_FALSE(QVNumber::create(String::create("false"))->boolValue());
    EXPECT_FALSE(QVNumber::create(String::create("0"))->boolValue());
    // The cast selects the String overload of create for the null pointer.
    QVNumber* none = QVNumber::create(static_cast<const String*>(nullptr));
    EXPECT_EQ(none->valueType(), QVNumberTypeInt);
    EXPECT_EQ(none->int64Value(), 0);
    EXPECT_FALSE(none->boolValue());
}

TEST_F(QVNumberTest, EachKindFillsEveryView)
{
    QVNumber* flag = QVNumber::create(true);
    EXPECT_EQ(flag->valueType(), QVNumberTypeBool);
    EXPECT_EQ(flag->intValue(), 1);
    EXPECT_EQ(flag->doubleValue(), 1.0);

    QVNumber* truncated = QVNumber::create(-3.9);
    EXPECT_EQ(truncated->valueType(), QVNumberTypeDouble);
    // Truncation goes toward zero: -3.9 becomes -3, where rounding down would give -4.
    EXPECT_EQ(truncated->intValue(), -3);
    EXPECT_EQ(truncated->int64Value(), -3);
    EXPECT_TRUE(truncated->boolValue());

    QVNumber* wide = QVNumber::create(0x100000005LL);
    EXPECT_EQ(wide->valueType(), QVNumberTypeInt64);
    // 0x100000005 is 2^32 + 5, and the int view keeps the low 32 bits, which are 5. This differs
    // from number text, where an integer too large for an int gives INT_MAX.
    EXPECT_EQ(wide->intValue(), 5);
    EXPECT_EQ(wide->doubleValue(), 4294967301.0);

    QVNumber* single = QVNumber::create(0.1f);
    EXPECT_EQ(single->valueType(), QVNumberTypeFloat);
    // The double view is the widened float, about 0.10000000149, and not the double 0.1.
    EXPECT_EQ(single->doubleValue(), static_cast<double>(0.1f));

    // Out of range values saturate instead of wrapping.
    EXPECT_EQ(QVNumber::create(1e20)->intValue(), INT_MAX);
    EXPECT_EQ(QVNumber::create(-1e30)->int64Value(), LLONG_MIN);
    // NaN has no nearest integer, so it reads as 0 and not as one of the limits.
    EXPECT_EQ(QVNumber::create(std::nan(""))->intValue(), 0);

    QVNumber* changed = QVNumber::create();
    EXPECT_EQ(changed->valueType(), QVNumberTypeInt);
    // Setting a value replaces the kind as well: the number goes from Int to Float and back to
    // Int.
    changed->setValue(2.0f);
    EXPECT_EQ(changed->valueType(), QVNumberTypeFloat);
    changed->setValue(static_cast<int32_t>(0));
    EXPECT_EQ(changed->valueType(), QVNumberTypeInt);
    EXPECT_FALSE(changed->boolValue());
}
