/*
 * Escapes and unescapes URL text, replaces substrings in place and cuts text into pieces, byte by
 * byte and without shared state. replace_all hands over to replace_all_distinct when its own loop
 * could not end.
 */
#include "ui/StringFunctions.h"

#include <cstring>

#include "engine/base/Assert.h"

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // A negative result marks a character that is no hex digit; UrlDecode tests for it before it
    // combines two digits.
    return -1;
}

bool isAsciiAlnum(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Escapes of these bytes are left encoded when decoding.
bool staysEncoded(unsigned char c)
{
    // strchr also finds the terminating zero, so without the test for 0 the escape "%00" would
    // count as listed and stay encoded.
    return isAsciiAlnum(c) || (c != 0 && std::strchr("@!$&'()*+,-./:;=?_", c) != nullptr);
}

} // namespace

std::string UrlEncode(const std::string& text)
{
    std::string encoded;
    encoded.reserve(text.size());
    for (unsigned char c : text) {
        if (c & 0x80) {
            encoded += '%';
            encoded += kHexDigits[c >> 4];
            encoded += kHexDigits[c & 0x0F];
        } else if (c == ' ') {
            encoded += "%20";
        } else {
            encoded += static_cast<char>(c);
        }
    }
    return encoded;
}

std::string UrlDecode(const std::string& text)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            decoded += ' ';
            continue;
        }
        // Both digits must lie inside the text, so a "%" with fewer than two characters after it
        // is copied unchanged.
        if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            auto byte = static_cast<unsigned char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            if (!staysEncoded(byte)) {
                decoded += static_cast<char>(byte);
                i += 2;
                continue;
            }
        }
        // For an escape that stays encoded, such as "%2F", this copies just the "%"; its digits
        // follow as ordinary characters in the next rounds.
        decoded += c;
    }
    return decoded;
}

std::string& replace_all(std::string& text, const std::string& from, const std::string& to)
{
    // A `to` holding `from` would never run out of matches.
    bool terminates = !from.empty() && to.find(from) == std::string::npos;
    ENGINE_ASSERT(terminates);
    if (!terminates)
        return replace_all_distinct(text, from, to);
    // Each search starts at the front again, so matches formed by a replacement are found too:
    // "aaaa" with "aa" to "a" shrinks to "aaa", "aa" and finally "a".
    for (size_t position = text.find(from); position != std::string::npos; position = text.find(from))
        text.replace(position, from.size(), to);
    return text;
}

std::string& replace_all_distinct(std::string& text, const std::string& from, const std::string& to)
{
    ENGINE_ASSERT(!from.empty());
    if (from.empty())
        return text;
    // Resuming behind the inserted text ends the loop even when `to` holds `from`: "aba" with "a"
    // to "aa" gives "aabaa".
    for (size_t position = text.find(from); position != std::string::npos;
         position = text.find(from, position + to.size()))
        text.replace(position, from.size(), to);
    return text;
}

std::vector<std::string> split(const std::string& text, const std::string& separator,
                               const std::string& filler)
{
    std::vector<std::string> pieces;
    if (text.empty() || separator.empty())
        return pieces;
    size_t start = 0;
    for (size_t found = text.find(separator); found != std::string::npos;
         found = text.find(separator, start)) {
        pieces.push_back(found == start ? filler : text.substr(start, found - start));
        start = found + separator.size();
    }
    // When the text ends in a separator, start equals its size and the last piece is the filler:
    // "a/" gives "a" and the filler.
    pieces.push_back(start == text.size() ? filler : text.substr(start));
    return pieces;
}

std::vector<std::string> tokenize(const std::string& text, const std::string& delimiters,
                                  bool skipEmpty, const std::string& filler)
{
    std::vector<std::string> pieces;
    if (text.empty() || delimiters.empty())
        return pieces;
    size_t start = 0;
    while (true) {
        size_t found = text.find_first_of(delimiters, start);
        size_t end = found == std::string::npos ? text.size() : found;
        // With the delimiters ",;" the text "a,;b" gives "a", the filler and "b", or just "a" and
        // "b" when skipEmpty is set.
        if (end > start)
            pieces.push_back(text.substr(start, end - start));
        else if (!skipEmpty)
            pieces.push_back(filler);
        if (found == std::string::npos)
            break;
        start = found + 1;
    }
    return pieces;
}
