/*
 * Prints a value tree as JSON by walking it recursively: appendValue sorts a value by class and
 * hands it to the string, number, dictionary or array printer, and the last two call appendValue
 * again for their members. They all write at the end of one shared buffer, where length marks how
 * much is text and the rest is spare room. A run starts in stringWithObject, which resets length,
 * depth and the error trail. A false result travels up at once, and dictionary levels add their
 * key to the trail on the way.
 */
#include "formats/QVJsonWriter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <typeinfo>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "formats/QVNull.h"
#include "formats/QVNumber.h"

using engine::Ref;

namespace quenvale {

namespace {

// For each byte: 0 when it is written as it is, else the letter of its short escape, or
// 'u' for the \u00XX form.
constexpr std::array<char, 256> makeEscapes()
{
    // The braces zero all 256 entries, so a byte that gets no entry below, such as 0x80 and above,
    // passes through unchanged.
    std::array<char, 256> escapes{};
    // This loop must come first: it marks the 32 control bytes with 'u', and the lines below
    // replace five of them, such as newline (0x0A), by their short letters.
    for (int c = 0; c < 0x20; ++c)
        escapes[c] = 'u';
    escapes['"'] = '"';
    escapes['\\'] = '\\';
    escapes['\b'] = 'b';
    escapes['\t'] = 't';
    escapes['\n'] = 'n';
    escapes['\f'] = 'f';
    escapes['\r'] = 'r';
    return escapes;
}

constexpr std::array<char, 256> kEscapes = makeEscapes();

// Other covers a null pointer as well as a class with no JSON form, so appendValue refuses both in
// the same way.
enum class Kind { String, Number, Dictionary, Array, Null, Other };

// The exact classes are recognised by their type identity, which costs a comparison
// where a failing dynamic_cast walks the class tree; anything else (a subclass, a class
// from another module) takes the general test.
Kind kindOf(Ref* value)
{
    if (!value)
        return Kind::Other;
    const std::type_info* type = &typeid(*value);
    if (type == &typeid(engine::String))
        return Kind::String;
    if (type == &typeid(QVNumber))
        return Kind::Number;
    if (type == &typeid(engine::Dictionary))
        return Kind::Dictionary;
    if (type == &typeid(engine::Array))
        return Kind::Array;
    if (engine::refCast<engine::String>(value))
        return Kind::String;
    if (engine::refCast<QVNumber>(value))
        return Kind::Number;
    if (engine::refCast<engine::Dictionary>(value))
        return Kind::Dictionary;
    if (engine::refCast<engine::Array>(value))
        return Kind::Array;
    // QVNull has no exact test above, so it is recognised only after the four general casts have
    // failed.
    if (engine::refCast<QVNull>(value))
        return Kind::Null;
    return Kind::Other;
}

} // namespace

QVJsonWriter* QVJsonWriter::create()
{
    return engine::autoreleased(new QVJsonWriter());
}

engine::String* QVJsonWriter::stringWithObject(Ref* object)
{
    clearErrorTrace();
    // A run that failed inside nested containers skipped their --depth and left partial text in
    // the buffer, so both counters start again here.
    depth = 0;
    length = 0;
    Kind kind = kindOf(object);
    bool container = kind == Kind::Dictionary || kind == Kind::Array;
    if (!container || !appendValue(object)) {
        addError(QVJsonErrorNotContainer, "Not valid type for JSON");
        return nullptr;
    }
    // The buffer can be longer than the text, so the copy is cut at length.
    return engine::String::create(std::string(output.data(), length));
}

// The limit is output.size(), not the capacity, and it at least doubles on growth so that many
// small puts stay cheap. On an empty buffer a one-byte request gives max(0, 0 + 1 + 256) = 257
// bytes. length does not move here: the caller adds what it really wrote. Growing can move the
// buffer, so a pointer from an earlier call must not be used after a later one.
char* QVJsonWriter::reserve(size_t extra)
{
    if (output.size() - length < extra)
        output.resize(std::max(output.size() * 2, length + extra + 256));
    return &output[length];
}

void QVJsonWriter::put(const char* bytes, size_t count)
{
    std::memcpy(reserve(count), bytes, count);
    length += count;
}

void QVJsonWriter::put(char byte)
{
    *reserve(1) = byte;
    ++length;
}

bool QVJsonWriter::appendValue(Ref* value)
{
    switch (kindOf(value)) {
    case Kind::String:
        appendString(static_cast<engine::String*>(value)->getString());
        return true;
    case Kind::Number:
        appendNumber(static_cast<QVNumber*>(value));
        return true;
    case Kind::Dictionary:
        return appendDictionary(static_cast<engine::Dictionary*>(value));
    case Kind::Array:
        return appendArray(static_cast<engine::Array*>(value));
    case Kind::Null:
        put("null", 4);
        return true;
    case Kind::Other:
        break;
    }
    addError(QVJsonErrorUnsupported, "JSON serialisation not supported");
    return false;
}

bool QVJsonWriter::appendDictionary(const engine::Dictionary* dictionary)
{
    if (!enterContainer())
        return false;
    put('{');
    bool textKeys = dictionary->getKeyType() != engine::Dictionary::KeyType::Integer;
    bool readable = humanReadable();
    bool first = true;
    for (const engine::Dictionary::Element& element : *dictionary) {
        if (!first)
            put(',');
        first = false;
        if (readable)
            appendLineBreak();
        // Tested inside the loop, so an empty dictionary is written as {} whatever its key type.
        if (!textKeys) {
            addError(QVJsonErrorUnsupported, "JSON object key must be string");
            return false;
        }
        appendString(element.textKey);
        if (readable)
            put(" : ", 3);
        else
            put(':');
        if (!appendValue(element.value.get())) {
            // Each enclosing dictionary adds its own key: a bad value under "b" inside "a" leaves
            // the message for b before the one for a.
            addError(QVJsonErrorUnsupported,
                     "Unsupported value for key " + element.textKey + " in object");
            return false;
        }
    }
    // Leaving the level before the line break puts the closing brace at the indent of the line
    // that opened it.
    --depth;
    if (readable && dictionary->count() > 0)
        appendLineBreak();
    put('}');
    return true;
}

// Works like appendDictionary, but adds no message of its own when an element fails, so the trail
// does not tell the index.
bool QVJsonWriter::appendArray(const engine::Array* array)
{
    if (!enterContainer())
        return false;
    put('[');
    bool readable = humanReadable();
    bool first = true;
    for (const auto& element : *array) {
        if (!first)
            put(',');
        first = false;
        if (readable)
            appendLineBreak();
        if (!appendValue(element.get()))
            return false;
    }
    --depth;
    if (readable && array->count() > 0)
        appendLineBreak();
    put(']');
    return true;
}

void QVJsonWriter::appendLineBreak()
{
    // At depth 2 this makes a newline and four spaces, five bytes in all.
    size_t indent = 2 * static_cast<size_t>(depth);
    char* at = reserve(indent + 1);
    *at = '\n';
    std::memset(at + 1, ' ', indent);
    length += indent + 1;
}

// Reserves once and then writes through a raw pointer, so nothing in the loop may call reserve or
// put. length moves only at the end, by the bytes really written.
void QVJsonWriter::appendString(const std::string& text)
{
    static const char kHex[] = "0123456789abcdef";
    // The worst case is six bytes ("\u00XX") for each byte of the text.
    char* out = reserve(text.size() * 6 + 2);
    char* start = out;
    *out++ = '"';
    // The bytes are read as unsigned because a negative char would index before the start of the
    // table.
    for (unsigned char byte : text) {
        char escape = kEscapes[byte];
        if (!escape) {
            *out++ = static_cast<char>(byte);
            continue;
        }
        *out++ = '\\';
        *out++ = escape;
        if (escape == 'u') {
            *out++ = '0';
            *out++ = '0';
            *out++ = kHex[byte >> 4];
            *out++ = kHex[byte & 0xF];
        }
    }
    *out++ = '"';
    length += static_cast<size_t>(out - start);
}

// std::to_chars ignores the locale, so the decimal separator stays the point that JSON requires.
// The double 1.5 is written as 1.500000, the int 42 as 42.
void QVJsonWriter::appendNumber(const QVNumber* number)
{
    // The longest fixed-point double (1e308 with six decimals) needs about 320 bytes.
    constexpr size_t kRoom = 400;
    char* out = reserve(kRoom);
    std::to_chars_result written{out, std::errc()};
    switch (number->valueType()) {
    // put() moves length itself, so the bool cases return instead of reaching the sum at the end.
    case QVNumberTypeBool:
        if (number->boolValue())
            put("true", 4);
        else
            put("false", 5);
        return;
    case QVNumberTypeInt:
        written = std::to_chars(out, out + kRoom, number->intValue());
        break;
    case QVNumberTypeInt64:
        written = std::to_chars(out, out + kRoom, number->int64Value());
        break;
    default:
        // JSON has no infinity or NaN; printing them would make the whole text
        // unreadable, so such a value is written as null and reads back as missing.
        if (!std::isfinite(number->doubleValue())) {
            put("null", 4);
            return;
        }
        written = std::to_chars(out, out + kRoom, number->doubleValue(),
                                std::chars_format::fixed, 6);
        break;
    }
    // ptr is one past the last byte written: for -15 it is out + 3, so length grows by 3.
    length += static_cast<size_t>(written.ptr - out);
}

} // namespace quenvale
