#include "formats/QVJsonParser.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "formats/QVNull.h"
#include "formats/QVNumber.h"

using engine::Ref;

namespace quenvale {

namespace {

enum CharacterClass : unsigned char {
    kOther = 0,
    kPlain = 1,      // copied into a string as it is
    kSpace = 2,      // what isspace() accepts in the C locale
    kDigit = 4,
};

constexpr std::array<unsigned char, 256> makeCharacterClasses()
{
    std::array<unsigned char, 256> classes{};
    for (int c = 0x20; c < 256; ++c)
        classes[c] = kPlain;
    classes['"'] = kOther;
    classes['\\'] = kOther;
    for (int c : {' ', '\t', '\n', '\v', '\f', '\r'})
        classes[c] |= kSpace;
    for (int c = '0'; c <= '9'; ++c)
        classes[c] |= kDigit;
    return classes;
}

constexpr std::array<unsigned char, 256> kCharacterClasses = makeCharacterClasses();

bool isPlain(unsigned char c) { return kCharacterClasses[c] & kPlain; }
bool isSpace(unsigned char c) { return kCharacterClasses[c] & kSpace; }
bool isDigit(unsigned char c) { return kCharacterClasses[c] & kDigit; }

// The first byte at text that is not plain. While sixteen bytes are left before end they
// are tested sixteen at a time (SSE2), then while a whole word is left a word at a time;
// the rest, and big-endian machines' last word, byte by byte (the text's terminating
// zero stops that loop).
const unsigned char* skipPlainBytes(const unsigned char* text, const unsigned char* end)
{
#if defined(__SSE2__)
    const __m128i quotes = _mm_set1_epi8('"');
    const __m128i backslashes = _mm_set1_epi8('\\');
    const __m128i lastControl = _mm_set1_epi8(0x1F);
    while (end - text >= 16) {
        __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
        // Unsigned max(c, 0x1F) == 0x1F exactly for the bytes below 0x20.
        __m128i control = _mm_cmpeq_epi8(_mm_max_epu8(chunk, lastControl), lastControl);
        __m128i special = _mm_or_si128(control,
            _mm_or_si128(_mm_cmpeq_epi8(chunk, quotes), _mm_cmpeq_epi8(chunk, backslashes)));
        int mask = _mm_movemask_epi8(special);
        if (mask)
            return text + __builtin_ctz(static_cast<unsigned>(mask));
        text += 16;
    }
#endif
    constexpr uint64_t kOnes = 0x0101010101010101ULL;
    constexpr uint64_t kHighs = 0x8080808080808080ULL;
    while (end - text >= 8) {
        uint64_t word;
        std::memcpy(&word, text, 8);
        // A byte below 0x20, a double quote or a backslash sets its high bit here; a
        // borrow can only set bits above a byte that is truly one of them.
        uint64_t control = (word - kOnes * 0x20) & ~word;
        uint64_t quote = word ^ (kOnes * '"');
        uint64_t backslash = word ^ (kOnes * '\\');
        uint64_t special = (control | ((quote - kOnes) & ~quote) | ((backslash - kOnes) & ~backslash)) & kHighs;
        if (special) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
            return text + __builtin_ctzll(special) / 8;
#else
            break;
#endif
        }
        text += 8;
    }
    while (isPlain(*text))
        ++text;
    return text;
}

int hexValue(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void appendUtf8(std::string& text, unsigned code)
{
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string characterMessage(const char* format, unsigned char c)
{
    char message[64];
    std::snprintf(message, sizeof message, format, static_cast<unsigned>(c));
    return message;
}

} // namespace

QVJsonParser* QVJsonParser::create()
{
    return engine::autoreleased(new QVJsonParser());
}

Ref* QVJsonParser::objectWithString(const engine::String* text)
{
    clearErrorTrace();
    if (!text) {
        addError(QVJsonErrorNoInput, "Json string is NULL");
        return nullptr;
    }
    return parse(text->getCString(), text->length());
}

Ref* QVJsonParser::objectWithString(const std::string& text)
{
    clearErrorTrace();
    return parse(text.c_str(), text.size());
}

Ref* QVJsonParser::parse(const char* text, size_t length)
{
    depth = 0;
    cursor = reinterpret_cast<const unsigned char*>(text);
    end = cursor + length;
    Ref* value = nullptr;
    if (!scanValue(value))
        return nullptr;
    skipWhitespace();
    if (*cursor) {
        addError(QVJsonErrorTrailingText, "Garbage after JSON");
        return nullptr;
    }
    if (!engine::refCast<engine::Dictionary>(value) && !engine::refCast<engine::Array>(value)) {
        addError(QVJsonErrorNotContainer, "Valid fragment, but not JSON");
        return nullptr;
    }
    return value;
}

inline void QVJsonParser::skipWhitespace()
{
    // Compact text has no whitespace at all, so the first test is the common answer.
    if (__builtin_expect(!isSpace(*cursor), 1))
        return;
    while (isSpace(*cursor))
        ++cursor;
}

bool QVJsonParser::scanValue(Ref*& value)
{
    skipWhitespace();
    switch (*cursor) {
    case '\0':
        addError(QVJsonErrorEndOfInput, "Unexpected end of string");
        return false;
    case '"':
        ++cursor;
        return scanString(value);
    case '{':
        ++cursor;
        return scanObject(value);
    case '[':
        ++cursor;
        return scanArray(value);
    case 't':
        if (!scanLiteral("true", "Expected 'true'"))
            return false;
        value = QVNumber::create(true);
        return true;
    case 'f':
        if (!scanLiteral("false", "Expected 'false'"))
            return false;
        value = QVNumber::create(false);
        return true;
    case 'n':
        if (!scanLiteral("null", "Expected 'null'"))
            return false;
        value = QVNull::create();
        return true;
    case '+':
        addError(QVJsonErrorNumber, "Leading + disallowed in number");
        return false;
    default:
        if (*cursor == '-' || isDigit(*cursor))
            return scanNumber(value);
        addError(QVJsonErrorSyntax, "Unrecognised leading character");
        return false;
    }
}

bool QVJsonParser::scanLiteral(const char* rest, const char* message)
{
    const unsigned char* at = cursor;
    for (; *rest; ++rest, ++at) {
        // The terminating zero never matches, so this stops at the end of the text.
        if (*at != static_cast<unsigned char>(*rest)) {
            addError(QVJsonErrorSyntax, message);
            return false;
        }
    }
    cursor = at;
    return true;
}

bool QVJsonParser::scanNumber(Ref*& value)
{
    const unsigned char* start = cursor;
    if (*cursor == '-') {
        ++cursor;
        if (!isDigit(*cursor)) {
            addError(QVJsonErrorNumber, "No digits after initial minus");
            return false;
        }
    }
    if (*cursor == '0') {
        ++cursor;
        if (isDigit(*cursor)) {
            addError(QVJsonErrorNumber, "Leading 0 disallowed in number");
            return false;
        }
    }
    while (isDigit(*cursor))
        ++cursor;
    if (*cursor == '.') {
        ++cursor;
        if (!isDigit(*cursor)) {
            addError(QVJsonErrorNumber, "No digits after decimal point");
            return false;
        }
        while (isDigit(*cursor))
            ++cursor;
    }
    if (*cursor == 'e' || *cursor == 'E') {
        ++cursor;
        if (*cursor == '-' || *cursor == '+')
            ++cursor;
        if (!isDigit(*cursor)) {
            addError(QVJsonErrorNumber, "No digits after exponent");
            return false;
        }
        while (isDigit(*cursor))
            ++cursor;
    }
    value = QVNumber::createWithJsonNumber(reinterpret_cast<const char*>(start),
                                           static_cast<size_t>(cursor - start));
    if (!value) {
        addError(QVJsonErrorNumber, "Failed creating decimal instance");
        return false;
    }
    return true;
}

bool QVJsonParser::scanString(Ref*& value)
{
    std::string text;
    if (!scanStringText(text))
        return false;
    value = engine::String::create(std::move(text));
    return true;
}

// The text of a string whose opening quote has been taken, made in one go when the string
// has no escape (nearly every string does not).
bool QVJsonParser::scanStringText(std::string& text)
{
    const unsigned char* start = cursor;
    const unsigned char* stop = skipPlainBytes(cursor, end);
    if (*stop == '"') {
        // Made whole and moved in: cheaper than assigning into the empty string.
        text = std::string(reinterpret_cast<const char*>(start), static_cast<size_t>(stop - start));
        cursor = stop + 1;
        return true;
    }
    return scanRestOfString(text);
}

// Reads the rest of a string whose opening quote has been taken.
bool QVJsonParser::scanRestOfString(std::string& text)
{
    text.clear();
    for (;;) {
        const unsigned char* run = cursor;
        cursor = skipPlainBytes(cursor, end);
        text.append(reinterpret_cast<const char*>(run), static_cast<size_t>(cursor - run));
        if (*cursor == '"') {
            ++cursor;
            return true;
        }
        if (*cursor != '\\') {
            // A raw control character, or the end of the text in an unterminated string.
            addError(QVJsonErrorControlCharacter,
                     characterMessage("Unescaped control character '0x%x'", *cursor));
            return false;
        }
        ++cursor;
        // The text may end at the backslash itself or right after the escape.
        bool endsAtEscape = !*cursor;
        if (!endsAtEscape && !scanEscape(text))
            return false;
        if (endsAtEscape || !*cursor) {
            addError(QVJsonErrorEndOfInput, "Unexpected EOF while parsing string");
            return false;
        }
    }
}

bool QVJsonParser::scanEscape(std::string& text)
{
    unsigned char letter = *cursor;
    switch (letter) {
    case '"':
    case '\\':
    case '/': text += static_cast<char>(letter); break;
    case 'b': text += '\b'; break;
    case 'f': text += '\f'; break;
    case 'n': text += '\n'; break;
    case 'r': text += '\r'; break;
    case 't': text += '\t'; break;
    case 'u':
        ++cursor;
        if (!scanUnicodeCharacter(text)) {
            addError(QVJsonErrorUnicode, "Broken unicode character");
            return false;
        }
        return true;
    default:
        addError(QVJsonErrorEscape, characterMessage("Illegal escape sequence '0x%x'", letter));
        return false;
    }
    ++cursor;
    return true;
}

bool QVJsonParser::scanUnicodeCharacter(std::string& text)
{
    unsigned high = 0;
    if (!scanHexQuad(high)) {
        addError(QVJsonErrorUnicode, "Missing hex quad");
        return false;
    }
    unsigned code = high;
    if (high >= 0xD800 && high < 0xDC00) {
        unsigned low = 0;
        bool escaped = cursor[0] == '\\' && cursor[1] == 'u';
        if (escaped)
            cursor += 2;
        if (!escaped || !scanHexQuad(low)) {
            addError(QVJsonErrorUnicode, "Missing low character in surrogate pair");
            return false;
        }
        if (low < 0xDC00 || low > 0xDFFF) {
            addError(QVJsonErrorUnicode, "Invalid low surrogate char");
            return false;
        }
        code = 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
    } else if (high >= 0xDC00 && high < 0xE000) {
        addError(QVJsonErrorUnicode, "Invalid high character in surrogate pair");
        return false;
    }
    appendUtf8(text, code);
    return true;
}

bool QVJsonParser::scanHexQuad(unsigned& value)
{
    value = 0;
    for (int i = 0; i < 4; ++i) {
        int digit = hexValue(*cursor);
        if (digit < 0) {
            addError(QVJsonErrorUnicode, "Missing hex digit in quad");
            return false;
        }
        value = value * 16 + static_cast<unsigned>(digit);
        ++cursor;
    }
    return true;
}

inline size_t QVJsonParser::sizeHint()
{
    // One per level, kept from parse to parse: the members of the last container closed at
    // this level, since lists hold records of one shape. A record's few fields at a level
    // not yet seen. Records of two fields get room for two: a save of many purchases holds
    // tens of thousands of them, and room for eight each would be most of its memory.
    if (sizeHints.size() < depth)
        sizeHints.resize(depth, 0);
    const size_t last = sizeHints[depth - 1];
    return last > 0 ? last : 8;
}

bool QVJsonParser::scanObject(Ref*& value)
{
    if (!enterContainer())
        return false;
    engine::Dictionary* dictionary = engine::Dictionary::create();
    dictionary->reserve(sizeHint());
    while (*cursor) {
        skipWhitespace();
        if (*cursor == '}') {
            ++cursor;
            sizeHints[depth - 1] = dictionary->count();
            --depth;
            value = dictionary;
            return true;
        }
        if (*cursor != '"') {
            addError(QVJsonErrorSyntax, "Object key string expected");
            return false;
        }
        ++cursor;
        // A key that is a broken string reports what broke it.
        std::string key;
        if (!scanStringText(key))
            return false;
        skipWhitespace();
        if (*cursor != ':') {
            addError(QVJsonErrorSyntax, "Expected ':' separating key and value");
            return false;
        }
        ++cursor;
        Ref* member = nullptr;
        if (!scanValue(member)) {
            addError(QVJsonErrorSyntax, "Object value expected for key: " + key);
            return false;
        }
        dictionary->setObject(member, std::move(key));
        skipWhitespace();
        if (*cursor == ',') {
            ++cursor;
            skipWhitespace();
            if (*cursor == '}') {
                addError(QVJsonErrorTrailingComma, "Trailing comma disallowed in object");
                return false;
            }
        }
    }
    addError(QVJsonErrorEndOfInput, "End of input while parsing object");
    return false;
}

bool QVJsonParser::scanArray(Ref*& value)
{
    if (!enterContainer())
        return false;
    engine::Array* array = engine::Array::createWithCapacity(sizeHint());
    while (*cursor) {
        skipWhitespace();
        if (*cursor == ']') {
            ++cursor;
            sizeHints[depth - 1] = array->count();
            --depth;
            value = array;
            return true;
        }
        Ref* element = nullptr;
        if (!scanValue(element)) {
            addError(QVJsonErrorSyntax, "Expected value while parsing array");
            return false;
        }
        array->addObject(element);
        skipWhitespace();
        if (*cursor == ',') {
            ++cursor;
            skipWhitespace();
            if (*cursor == ']') {
                addError(QVJsonErrorTrailingComma, "Trailing comma disallowed in array");
                return false;
            }
        }
    }
    addError(QVJsonErrorEndOfInput, "End of input while parsing array");
    return false;
}

} // namespace quenvale
