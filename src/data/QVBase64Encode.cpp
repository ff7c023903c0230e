/*
 * Converts bytes to base64 text and back through lookup tables built at compile time. Encoding
 * writes two characters per lookup and pads a short last group with '='. Decoding takes whole
 * groups of four at once and goes one character at a time around line breaks, other foreign
 * characters, padding and a short end. decodeInto relies on the caller for a large enough buffer,
 * while decode allocates one and hands it over.
 */
#include "data/QVBase64Encode.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/base/String.h"

namespace quenvale {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Both marks lie above 63, the largest sextet, so one test of the high bits tells them from
// alphabet characters.
constexpr uint8_t kSkip = 0x40;
constexpr uint8_t kPadding = 0x41;

constexpr std::array<uint8_t, 256> makeSextets()
{
    std::array<uint8_t, 256> sextets{};
    for (auto& sextet : sextets)
        sextet = kSkip;
    for (uint8_t i = 0; i < 64; ++i)
        sextets[static_cast<unsigned char>(kAlphabet[i])] = i;
    sextets['='] = kPadding;
    return sextets;
}

constexpr std::array<uint8_t, 256> kSextets = makeSextets();

// Two output characters per 12 bits of input, so encoding looks up twice per three bytes.
constexpr std::array<uint16_t, 4096> makePairs()
{
    std::array<uint16_t, 4096> pairs{};
    for (int i = 0; i < 4096; ++i) {
        // The first character sits in the low byte, as writePair expects: index 1 gives 'A' then
        // 'B', stored as 0x4241.
        auto first = static_cast<uint16_t>(static_cast<unsigned char>(kAlphabet[i >> 6]));
        auto second = static_cast<uint16_t>(static_cast<unsigned char>(kAlphabet[i & 63]));
        pairs[i] = static_cast<uint16_t>(first | (second << 8));
    }
    return pairs;
}

constexpr std::array<uint16_t, 4096> kPairs = makePairs();

void writePair(char* out, uint32_t twelveBits)
{
    uint16_t pair = kPairs[twelveBits];
    out[0] = static_cast<char>(pair & 0xFF);
    out[1] = static_cast<char>(pair >> 8);
}

// Decodes the whole groups of four alphabet characters at the front of text; stops at
// the first group that holds anything else.
size_t decodeWholeGroups(const unsigned char*& text, const unsigned char* end, unsigned char*& out)
{
    size_t written = 0;
    while (end - text >= 4) {
        uint32_t a = kSextets[text[0]], b = kSextets[text[1]];
        uint32_t c = kSextets[text[2]], d = kSextets[text[3]];
        // A mark in any of the four sets bit 6 of the combined value; text and out then stay at
        // the start of that group.
        if ((a | b | c | d) & 0xC0)
            break;
        uint32_t group = (a << 18) | (b << 12) | (c << 6) | d;
        out[0] = static_cast<unsigned char>(group >> 16);
        out[1] = static_cast<unsigned char>(group >> 8);
        out[2] = static_cast<unsigned char>(group);
        out += 3;
        text += 4;
        written += 3;
    }
    return written;
}

} // namespace

engine::String* QVBase64Encode::encode(const unsigned char* bytes, size_t length)
{
    std::string text;
    encodeInto(bytes, length, text);
    return engine::String::create(text);
}

void QVBase64Encode::encodeInto(const unsigned char* bytes, size_t length, std::string& text)
{
    size_t start = text.size();
    // Every started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8,
    // added after what text already holds.
    text.resize(start + (length + 2) / 3 * 4);
    char* out = &text[start];
    size_t i = 0;
    for (; i + 3 <= length; i += 3, out += 4) {
        uint32_t group = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        writePair(out, group >> 12);
        writePair(out + 2, group & 0xFFF);
    }
    if (i < length) {
        // One or two bytes are left, and zero bits fill the gap: the single byte 0x4D gives the
        // sextets 19 and 16, so TQ==.
        uint32_t group = uint32_t{bytes[i]} << 16;
        if (i + 1 < length)
            group |= uint32_t{bytes[i + 1]} << 8;
        writePair(out, group >> 12);
        out[2] = i + 1 < length ? kAlphabet[(group >> 6) & 63] : '=';
        out[3] = '=';
    }
}

long QVBase64Encode::decodeInto(const char* text, size_t length, unsigned char* buffer)
{
    auto* at = reinterpret_cast<const unsigned char*>(text);
    const unsigned char* end = at + length;
    unsigned char* out = buffer;
    uint32_t group = 0;
    int pending = 0;
    for (;;) {
        // Only between groups: with sextets pending, the fast path would start in the middle of a
        // group.
        if (pending == 0)
            decodeWholeGroups(at, end, out);
        if (at == end)
            break;
        uint8_t sextet = kSextets[*at++];
        if (sextet == kSkip)
            continue;
        if (sextet == kPadding) {
            // One sextet holds 6 bits, too few for a byte.
            if (pending == 1)
                return -1;
            // Two sextets hold 12 bits, the low 4 of them filler: TQ== gives 1232, and 1232 >> 4
            // is 77, or 0x4D. Three hold 18 bits, 2 of them filler.
            if (pending == 2) {
                *out++ = static_cast<unsigned char>(group >> 4);
            } else if (pending == 3) {
                *out++ = static_cast<unsigned char>(group >> 10);
                *out++ = static_cast<unsigned char>(group >> 2);
            }
            return out - buffer;
        }
        group = (group << 6) | sextet;
        if (++pending == 4) {
            out[0] = static_cast<unsigned char>(group >> 16);
            out[1] = static_cast<unsigned char>(group >> 8);
            out[2] = static_cast<unsigned char>(group);
            out += 3;
            group = 0;
            pending = 0;
        }
    }
    // A partial group at the very end (no padding) is dropped.
    return out - buffer;
}

// On success the caller owns *bytes and frees it with delete[]. A return of 0 alone does not mean
// failure: an empty text also gives 0, but with a non-null buffer.
size_t QVBase64Encode::decode(const char* text, unsigned char** bytes, size_t* length)
{
    if (length)
        *length = 0;
    if (!bytes)
        return 0;
    *bytes = nullptr;
    if (!text)
        return 0;
    size_t textLength = std::strlen(text);
    // Four characters yield at most three bytes: 8 characters get room for 7 and fill at most 6.
    auto* buffer = new unsigned char[textLength * 3 / 4 + 1];
    long decoded = decodeInto(text, textLength, buffer);
    if (decoded < 0) {
        delete[] buffer;
        std::fprintf(stderr, "base64Decode: encoding incomplete: at least 2 bits missing\n");
        std::fprintf(stdout, "Base64Utils: error decoding\n");
        return 0;
    }
    *bytes = buffer;
    if (length)
        *length = static_cast<size_t>(decoded);
    return static_cast<size_t>(decoded);
}

} // namespace quenvale
