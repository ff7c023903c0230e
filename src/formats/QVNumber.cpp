#include "formats/QVNumber.h"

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
    if (std::isfinite(value) && std::fabs(value) > FLT_MAX)
        return value > 0 ? HUGE_VALF : -HUGE_VALF;
    return static_cast<float>(value);
}

unsigned long long magnitude(long long value)
{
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
    const unsigned long long limit = negative ? 9223372036854775808ULL : 9223372036854775807ULL;
    for (; text < end && *text >= '0' && *text <= '9'; ++text) {
        unsigned digit = static_cast<unsigned>(*text - '0');
        if (value > (limit - digit) / 10)
            return negative ? LLONG_MIN : LLONG_MAX;
        value = value * 10 + digit;
    }
    return negative ? static_cast<long long>(0ULL - value) : static_cast<long long>(value);
}

constexpr size_t kExactIntegerDigits = 18;

// Reads a decimal m x 10^e (at most 19 digits, m at most 2^53, e within 22 of zero) with
// one multiplication or division of two exact doubles, which rounds correctly; false for
// any other text, which takes the general reading. Only where doubles are computed in
// double precision.
bool readShortDecimal(const char* text, const char* end, double& value)
{
#if FLT_EVAL_METHOD == 0
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    bool negative = text < end && *text == '-';
    const char* at = text + (negative ? 1 : 0);
    unsigned long long mantissa = 0;
    int digits = 0;
    int scale = 0;
    for (bool fraction = false; at < end; ++at) {
        if (*at == '.' && !fraction) {
            fraction = true;
            continue;
        }
        if (*at < '0' || *at > '9')
            break;
        mantissa = mantissa * 10 + static_cast<unsigned>(*at - '0');
        scale -= fraction ? 1 : 0;
        if (++digits > 19)
            return false;
    }
    if (at < end && (*at == 'e' || *at == 'E')) {
        ++at;
        bool negativeExponent = at < end && *at == '-';
        at += at < end && (*at == '-' || *at == '+') ? 1 : 0;
        int exponent = 0;
        for (; at < end && exponent < 1000; ++at)
            exponent = exponent * 10 + (*at - '0');
        scale += negativeExponent ? -exponent : exponent;
    }
    if (at != end || mantissa > (1ULL << 53) || scale < -22 || scale > 22)
        return false;
    double exact = static_cast<double>(mantissa);
    value = scale >= 0 ? exact * kPowers[scale] : exact / kPowers[-scale];
    if (negative)
        value = -value;
    return true;
#else
    (void)text;
    (void)end;
    (void)value;
    return false;
#endif
}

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
    intView = static_cast<int32_t>(static_cast<uint32_t>(static_cast<unsigned long long>(value)));
    floatView = static_cast<float>(value);
    doubleView = static_cast<double>(value);
    type = QVNumberTypeInt64;
}

void QVNumber::setFromText(const char* text)
{
    floatView = std::strtof(text, nullptr);
    doubleView = std::strtod(text, nullptr);
    int64View = std::strtoll(text, nullptr, 10);
    intView = saturatingInt32(int64View);
    chooseTextType(text, std::strlen(text));
}

bool QVNumber::setFromJsonNumber(const char* text, size_t length)
{
    // One pass over the text gives its shape and its leading integer (the text is known
    // to be a JSON number: a sign, digits, then perhaps a point and an exponent).
    const char* end = text + length;
    bool negative = length > 0 && text[0] == '-';
    const char* digits = text + (negative ? 1 : 0);
    const char* at = digits;
    unsigned long long leading = 0;
    for (; at < end && *at >= '0' && *at <= '9'; ++at)
        leading = leading * 10 + static_cast<unsigned>(*at - '0');
    bool point = at < end && *at == '.';
    bool exponent = point ? hasExponent(at, static_cast<size_t>(end - at))
                          : at < end && (*at == 'e' || *at == 'E');
    bool exact = static_cast<size_t>(at - digits) <= kExactIntegerDigits;
    long long integer = !exact ? leadingInteger(text, end)
                        : negative ? -static_cast<long long>(leading) : static_cast<long long>(leading);
    if (!point && !exponent) {
        if (!exact)
            return false;
        setFromDecimalInteger(integer, length == 1 && text[0] == '0');
        if (negative && int64View == 0) {
            doubleView = -0.0;
            floatView = -0.0f;
        }
        return true;
    }
    if (!readShortDecimal(text, end, doubleView) && std::from_chars(text, end, doubleView).ec != std::errc())
        return false;
    if (!floatFromDouble(text, end))
        return false;
    int64View = integer;
    intView = saturatingInt32(int64View);
    boolView = true;
    setDecimalType(point, exponent);
    return true;
}

bool QVNumber::floatFromDouble(const char* text, const char* end)
{
    // Rounding the double again gives the float the text itself rounds to, except where
    // the double lies exactly halfway between two floats (the text may lie to either
    // side of it) or outside the floats' normal range: those read the text once more.
    double magnitude = std::fabs(doubleView);
    if (magnitude >= FLT_MIN && magnitude <= FLT_MAX) {
        uint64_t bits;
        std::memcpy(&bits, &doubleView, sizeof bits);
        constexpr uint64_t kDroppedBits = (1ULL << 29) - 1;
        constexpr uint64_t kHalfway = 1ULL << 28;
        if ((bits & kDroppedBits) != kHalfway) {
            floatView = static_cast<float>(doubleView);
            return true;
        }
    }
    return std::from_chars(text, end, floatView).ec == std::errc();
}

void QVNumber::setFromDecimalInteger(long long value, bool isZeroText)
{
    int64View = value;
    intView = saturatingInt32(value);
    doubleView = static_cast<double>(value);
    floatView = static_cast<float>(value);
    boolView = !isZeroText;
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
    setDecimalType(textContains(text, length, '.'), hasExponent(text, length));
}

void QVNumber::setDecimalType(bool point, bool exponent)
{
    if (exponent) {
        // "1e3" and "1.5e3" hold whole numbers beyond their leading digits, so the
        // integer views come from the value itself.
        int64View = saturatingInt64(doubleView);
        intView = saturatingInt32(doubleView);
    }
    if (point) {
        bool wider = std::fabs(doubleView) > std::fabs(static_cast<double>(floatView));
        type = wider ? QVNumberTypeDouble : QVNumberTypeFloat;
    } else if (exponent) {
        type = QVNumberTypeDouble;
    } else {
        type = magnitude(int64View) > magnitude(intView) ? QVNumberTypeInt64 : QVNumberTypeInt;
    }
}

} // namespace quenvale
