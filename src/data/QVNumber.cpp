/*
 * Keeps one number in several forms at once, as bool, 32-bit and 64-bit integer, float and double,
 * plus a type that tells which form suits it best. The setValue overloads derive the other forms
 * from a typed value. Text goes through setFromText, which uses the C library, or through
 * setFromJsonNumber, a faster path that returns false when it cannot give an exact answer. On both
 * text paths chooseTextType or setFromDecimalInteger picks the type, and it needs the numeric
 * forms to be set already.
 */
#include "data/QVNumber.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/base/String.h"

namespace quenvale {

namespace {

// Conversions that C++ leaves undefined out of range: they saturate instead, and NaN
// reads as 0, so a damaged number can never crash a reader.
long long saturatingInt64(double value)
{
    if (std::isnan(value))
        return 0;
    // The constant rounds to 2 to the 63rd as a double, one above LLONG_MAX, so the test must
    // include equality: casting that value would be undefined.
    if (value >= 9223372036854775807.0)
        return LLONG_MAX;
    if (value <= -9223372036854775808.0)
        return LLONG_MIN;
    return static_cast<long long>(value);
}

int32_t saturatingInt32(long long value)
{
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

int32_t saturatingInt32(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return INT32_MAX;
    if (value <= -2147483648.0)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

float narrowToFloat(double value)
{
    // Infinity and NaN skip this branch and convert directly. A finite 1e39 is beyond FLT_MAX and
    // becomes infinity.
    if (std::isfinite(value) && std::fabs(value) > FLT_MAX)
        return value > 0 ? HUGE_VALF : -HUGE_VALF;
    return static_cast<float>(value);
}

unsigned long long magnitude(long long value)
{
    // Subtracting in unsigned arithmetic also works for LLONG_MIN, whose negation does not fit a
    // long long.
    return value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                     : static_cast<unsigned long long>(value);
}

bool textContains(const char* text, size_t length, char first, char second = '\0')
{
    for (size_t i = 0; i < length; ++i) {
        if (text[i] == first || (second && text[i] == second))
            return true;
    }
    return false;
}

bool hasExponent(const char* text, size_t length)
{
    return textContains(text, length, 'e', 'E');
}

// The leading integer of "-123.45e6" style text, saturating like strtoll.
long long leadingInteger(const char* text, const char* end)
{
    bool negative = text < end && *text == '-';
    if (negative)
        ++text;
    unsigned long long value = 0;
    // The negative side reaches one further, so that the text of LLONG_MIN is read exactly.
    const unsigned long long limit = negative ? 9223372036854775808ULL : 9223372036854775807ULL;
    for (; text < end && *text >= '0' && *text <= '9'; ++text) {
        unsigned digit = static_cast<unsigned>(*text - '0');
        // Tests for overflow before multiplying. For a positive number, 922337203685477580
        // followed by 7 is still accepted, while a following 8 returns LLONG_MAX.
        if (value > (limit - digit) / 10)
            return negative ? LLONG_MIN : LLONG_MAX;
        value = value * 10 + digit;
    }
    return negative ? static_cast<long long>(0ULL - value) : static_cast<long long>(value);
}

// Eighteen nines are below LLONG_MAX, so an integer of this many digits never saturates.
constexpr size_t kExactIntegerDigits = 18;

} // namespace

QVNumber* QVNumber::create()
{
    return engine::autoreleased(new QVNumber());
}

QVNumber* QVNumber::create(bool value)
{
    QVNumber* number = create();
    number->setValue(value);
    return number;
}

QVNumber* QVNumber::create(int32_t value)
{
    QVNumber* number = create();
    number->setValue(value);
    return number;
}

QVNumber* QVNumber::create(float value)
{
    QVNumber* number = create();
    number->setValue(value);
    return number;
}

QVNumber* QVNumber::create(double value)
{
    QVNumber* number = create();
    number->setValue(value);
    return number;
}

QVNumber* QVNumber::create(long long value)
{
    QVNumber* number = create();
    number->setValue(value);
    return number;
}

QVNumber* QVNumber::create(const engine::String* text)
{
    QVNumber* number = create();
    if (text) {
        // Null text leaves the number as create() made it. boolView is set separately because
        // setFromText does not touch it.
        number->setFromText(text->getCString());
        number->boolView = text->boolValue();
    }
    return number;
}

QVNumber* QVNumber::createWithJsonNumber(const char* text, size_t length)
{
    QVNumber* number = create();
    if (!number->setFromJsonNumber(text, length)) {
        // Out of the fast path's exact range: let the C library read a private copy, so
        // it cannot run on into the text that follows the number.
        std::string copy(text, length);
        number->setFromText(copy.c_str());
        number->boolView = engine::String::create(copy)->boolValue();
    }
    return number;
}

void QVNumber::setValue(bool value)
{
    boolView = value;
    intView = value ? 1 : 0;
    int64View = intView;
    floatView = value ? 1.0f : 0.0f;
    doubleView = value ? 1.0 : 0.0;
    type = QVNumberTypeBool;
}

void QVNumber::setValue(int32_t value)
{
    boolView = value != 0;
    intView = value;
    int64View = value;
    floatView = static_cast<float>(value);
    doubleView = value;
    type = QVNumberTypeInt;
}

void QVNumber::setValue(float value)
{
    boolView = value != 0.0f;
    doubleView = value;
    floatView = value;
    // Taken from the double form, which holds every float exactly, so one set of saturating
    // helpers serves both types.
    int64View = saturatingInt64(doubleView);
    intView = saturatingInt32(doubleView);
    type = QVNumberTypeFloat;
}

void QVNumber::setValue(double value)
{
    boolView = value != 0.0;
    doubleView = value;
    floatView = narrowToFloat(value);
    int64View = saturatingInt64(value);
    intView = saturatingInt32(value);
    type = QVNumberTypeDouble;
}

void QVNumber::setValue(long long value)
{
    boolView = value != 0;
    int64View = value;
    // Keeps the low 32 bits: 4294967297 gives 1. Numbers read from text saturate in intView
    // instead.
    intView = static_cast<int32_t>(static_cast<uint32_t>(static_cast<unsigned long long>(value)));
    floatView = static_cast<float>(value);
    doubleView = static_cast<double>(value);
    type = QVNumberTypeInt64;
}

void QVNumber::setFromText(const char* text)
{
    // The float is parsed from the text itself rather than narrowed from the double, which would
    // round twice.
    floatView = std::strtof(text, nullptr);
    doubleView = std::strtod(text, nullptr);
    int64View = std::strtoll(text, nullptr, 10);
    intView = saturatingInt32(int64View);
    chooseTextType(text, std::strlen(text));
}

bool QVNumber::setFromJsonNumber(const char* text, size_t length)
{
    const char* end = text + length;
    bool negative = length > 0 && text[0] == '-';
    bool decimal = textContains(text, length, '.') || hasExponent(text, length);
    if (!decimal) {
        // The sign is not counted as a digit. Longer integers go to the C library, even if they
        // would still fit.
        if (length - (negative ? 1 : 0) > kExactIntegerDigits)
            return false;
        setFromDecimalInteger(leadingInteger(text, end), length == 1 && text[0] == '0');
        // An integer zero has no sign, so for -0 the floating forms are set by hand to what strtod
        // would give.
        if (negative && int64View == 0) {
            doubleView = -0.0;
            floatView = -0.0f;
        }
        return true;
    }
    auto doubleRead = std::from_chars(text, end, doubleView);
    auto floatRead = std::from_chars(text, end, floatView);
    // Both reads must succeed: 1e39 fits a double but not a float, so it takes the slower path,
    // where strtof yields infinity.
    if (doubleRead.ec != std::errc() || floatRead.ec != std::errc())
        return false;
    int64View = leadingInteger(text, end);
    intView = saturatingInt32(int64View);
    boolView = true;
    // Comes last because it compares the forms set above and, for text with an exponent, replaces
    // the integer ones.
    chooseTextType(text, length);
    return true;
}

void QVNumber::setFromDecimalInteger(long long value, bool isZeroText)
{
    int64View = value;
    intView = saturatingInt32(value);
    doubleView = static_cast<double>(value);
    floatView = static_cast<float>(value);
    boolView = !isZeroText;
    // A saturated intView is smaller in magnitude than int64View: 3000000000 gives 2147483647 and
    // so counts as Int64. For -2147483648 the two are equal and the type stays Int.
    type = magnitude(int64View) > magnitude(intView) ? QVNumberTypeInt64 : QVNumberTypeInt;
}

void QVNumber::chooseTextType(const char* text, size_t length)
{
    bool isTrue = length == 4 && std::memcmp(text, "true", 4) == 0;
    bool isFalse = length == 5 && std::memcmp(text, "false", 5) == 0;
    if (isTrue || isFalse) {
        type = QVNumberTypeBool;
        return;
    }
    bool exponent = hasExponent(text, length);
    if (exponent) {
        // "1e3" and "1.5e3" hold whole numbers beyond their leading digits, so the
        // integer views come from the value itself.
        int64View = saturatingInt64(doubleView);
        intView = saturatingInt32(doubleView);
    }
    if (textContains(text, length, '.')) {
        // Double is chosen only when rounding to float moved the value toward zero. The float
        // nearest 0.7 lies below it, so 0.7 is Double; the one nearest 0.1 lies above it, so 0.1
        // is Float, as is 0.5, which is exact.
        bool wider = std::fabs(doubleView) > std::fabs(static_cast<double>(floatView));
        type = wider ? QVNumberTypeDouble : QVNumberTypeFloat;
    } else if (exponent) {
        type = QVNumberTypeDouble;
    } else {
        type = magnitude(int64View) > magnitude(intView) ? QVNumberTypeInt64 : QVNumberTypeInt;
    }
}

} // namespace quenvale
