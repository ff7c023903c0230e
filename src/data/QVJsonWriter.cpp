/*
 * Turns a tree of dictionaries, arrays, strings, numbers and QVNull into JSON text.
 * stringWithObject resets the writer, then appendValue picks a method by type, and the container
 * methods call appendValue again for their elements. They all append to the shared output, while
 * depth tracks the nesting for both the limit and the indentation. A false result travels up
 * through the callers and the partial text is never returned.
 */
#include "data/QVJsonWriter.h"

#include <array>
#include <charconv>
#include <cmath>

#include "data/QVNull.h"
#include "data/QVNumber.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

using engine::Ref;

namespace quenvale {

namespace {

// For each byte: 0 when it is written as it is, else the letter of its short escape, or
// 'u' for the \u00XX form.
constexpr std::array<char, 256> makeEscapes()
{
    std::array<char, 256> escapes{};
    for (int c = 0; c < 0x20; ++c)
        escapes[c] = 'u';
    // These entries come after the loop because \b, \t, \n, \f and \r lie below 0x20 and must
    // replace the 'u' it gave them.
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

} // namespace

QVJsonWriter* QVJsonWriter::create()
{
    auto* writer = new QVJsonWriter();
    writer->autorelease();
    return writer;
}

engine::String* QVJsonWriter::stringWithObject(Ref* object)
{
    clearErrorTrace();
    // A failed run leaves depth raised and output half filled, so both are reset here before the
    // writer is used again.
    depth = 0;
    output.clear();
    bool container = engine::refCast<engine::Dictionary>(object) ||
                     engine::refCast<engine::Array>(object);
    if (!container || !appendValue(object)) {
        // Also added when a nested value fails, so the trace then runs from the inner cause to
        // this entry, which lastError returns.
        addError(QVJsonErrorNotContainer, "Not valid type for JSON");
        return nullptr;
    }
    return engine::String::create(output);
}

bool QVJsonWriter::appendValue(Ref* value)
{
    if (auto* text = engine::refCast<engine::String>(value)) {
        appendString(text->getString());
        return true;
    }
    if (auto* number = engine::refCast<QVNumber>(value)) {
        appendNumber(number);
        return true;
    }
    if (auto* dictionary = engine::refCast<engine::Dictionary>(value))
        return appendDictionary(dictionary);
    if (auto* array = engine::refCast<engine::Array>(value))
        return appendArray(array);
    if (engine::refCast<QVNull>(value)) {
        output += "null";
        return true;
    }
    addError(QVJsonErrorUnsupported, "JSON serialisation not supported");
    return false;
}

bool QVJsonWriter::enterContainer()
{
    ++depth;
    // A limit of 0 means no limit. With a limit of 2, {"a":[1]} passes, and a container inside
    // that array would be refused.
    if (maxDepth() != 0 && depth > maxDepth()) {
        addError(QVJsonErrorDepth, "Nested too deep");
        return false;
    }
    return true;
}

bool QVJsonWriter::appendDictionary(const engine::Dictionary* dictionary)
{
    if (!enterContainer())
        return false;
    output += '{';
    bool textKeys = dictionary->getKeyType() != engine::Dictionary::KeyType::Integer;
    bool first = true;
    for (const engine::Dictionary::Element& element : *dictionary) {
        if (!first)
            output += ',';
        first = false;
        if (humanReadable())
            appendLineBreak();
        // Tested inside the loop, so a dictionary without entries is written as {} whatever its
        // key type.
        if (!textKeys) {
            addError(QVJsonErrorUnsupported, "JSON object key must be string");
            return false;
        }
        appendString(element.textKey);
        output += humanReadable() ? " : " : ":";
        if (!appendValue(element.value.get())) {
            addError(QVJsonErrorUnsupported,
                     "Unsupported value for key " + element.textKey + " in object");
            return false;
        }
    }
    // Lowered before the line break so that the closing brace lines up with the line that opened
    // it: members of the outermost object are indented by two spaces, its brace by none.
    --depth;
    if (humanReadable() && dictionary->count() > 0)
        appendLineBreak();
    output += '}';
    return true;
}

bool QVJsonWriter::appendArray(const engine::Array* array)
{
    if (!enterContainer())
        return false;
    output += '[';
    bool first = true;
    for (const auto& element : *array) {
        if (!first)
            output += ',';
        first = false;
        if (humanReadable())
            appendLineBreak();
        if (!appendValue(element.get()))
            return false;
    }
    --depth;
    if (humanReadable() && array->count() > 0)
        appendLineBreak();
    output += ']';
    return true;
}

void QVJsonWriter::appendLineBreak()
{
    output += '\n';
    output.append(2 * static_cast<size_t>(depth), ' ');
}

void QVJsonWriter::appendString(const std::string& text)
{
    static const char kHex[] = "0123456789abcdef";
    output += '"';
    const char* run = text.data();
    const char* end = run + text.size();
    for (const char* at = run; at < end; ++at) {
        // The cast keeps the index within 0 to 255 where char is signed. Bytes from 0x80 up have
        // no escape, so UTF-8 sequences pass through unchanged.
        char escape = kEscapes[static_cast<unsigned char>(*at)];
        if (!escape)
            continue;
        // Plain bytes are copied a run at a time. For a"b this appends a, then the escaped quote,
        // and the b follows after the loop.
        output.append(run, static_cast<size_t>(at - run));
        run = at + 1;
        output += '\\';
        output += escape;
        if (escape == 'u') {
            unsigned char byte = static_cast<unsigned char>(*at);
            output += "00";
            output += kHex[byte >> 4];
            output += kHex[byte & 0xF];
        }
    }
    output.append(run, static_cast<size_t>(end - run));
    output += '"';
}

void QVJsonWriter::appendNumber(const QVNumber* number)
{
    // The longest fixed form of a double has a sign, 309 digits, a point and six decimals, 317
    // characters in all, so it fits.
    char buffer[400];
    std::to_chars_result written{buffer, std::errc()};
    switch (number->valueType()) {
    case QVNumberTypeBool:
        output += number->boolValue() ? "true" : "false";
        return;
    case QVNumberTypeInt:
        written = std::to_chars(buffer, buffer + sizeof buffer, number->intValue());
        break;
    case QVNumberTypeInt64:
        written = std::to_chars(buffer, buffer + sizeof buffer, number->int64Value());
        break;
    default:
        // JSON has no infinity or NaN; printing them would make the whole text
        // unreadable, so such a value is written as null and reads back as missing.
        if (!std::isfinite(number->doubleValue())) {
            output += "null";
            return;
        }
        // Six decimals are always written: 0.1 becomes 0.100000, and 1e-7 becomes 0.000000.
        written = std::to_chars(buffer, buffer + sizeof buffer, number->doubleValue(),
                                std::chars_format::fixed, 6);
        break;
    }
    // to_chars writes no terminating zero, so the length comes from the end pointer.
    output.append(buffer, static_cast<size_t>(written.ptr - buffer));
}

} // namespace quenvale
