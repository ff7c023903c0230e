#include "formats/QVBase64Encode.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/base/String.h"

namespace quenvale {

// Groups are read and written as whole words in the byte order of every device the game
// ships on (ARM and x86 Android, x86-64 desktop).
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "Base64 words assume little-endian");

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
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
        auto first = static_cast<uint16_t>(static_cast<unsigned char>(kAlphabet[i >> 6]));
        auto second = static_cast<uint16_t>(static_cast<unsigned char>(kAlphabet[i & 63]));
        pairs[i] = static_cast<uint16_t>(first | (second << 8));
    }
    return pairs;
}

constexpr std::array<uint16_t, 4096> kPairs = makePairs();

// Four characters from the top 24 bits of group, stored with one write.
void writeGroup(char* out, uint32_t group)
{
    uint32_t characters = uint32_t{kPairs[group >> 12]} | (uint32_t{kPairs[group & 0xFFF]} << 16);
    std::memcpy(out, &characters, 4);
}

// Each alphabet character already shifted to its place in a group of four; anything
// else sets a bit above the 24 bits of the group, so one test covers all four.
constexpr uint32_t kNotInGroup = 0x01000000;

constexpr std::array<uint32_t, 256> makeShiftedSextets(int shift)
{
    std::array<uint32_t, 256> shifted{};
    for (auto& value : shifted)
        value = kNotInGroup;
    for (uint32_t i = 0; i < 64; ++i)
        shifted[static_cast<unsigned char>(kAlphabet[i])] = i << shift;
    return shifted;
}

constexpr std::array<uint32_t, 256> kFirst = makeShiftedSextets(18);
constexpr std::array<uint32_t, 256> kSecond = makeShiftedSextets(12);
constexpr std::array<uint32_t, 256> kThird = makeShiftedSextets(6);
constexpr std::array<uint32_t, 256> kFourth = makeShiftedSextets(0);

uint32_t groupAt(const unsigned char* text)
{
    return kFirst[text[0]] | kSecond[text[1]] | kThird[text[2]] | kFourth[text[3]];
}

// Decodes the whole groups of four alphabet characters at the front of text; stops at
// the first group that holds anything else. The word stores run past the decoded bytes:
// two bytes for a pair of groups, which is why pairs stop while three groups remain,
// and one for a single group; a buffer of three quarters of the text plus one byte
// always has that room.
void decodeWholeGroups(const unsigned char*& text, const unsigned char* end, unsigned char*& out)
{
    while (end - text >= 12) {
        uint32_t first = groupAt(text);
        uint32_t second = groupAt(text + 4);
        if ((first | second) & ~0xFFFFFFu)
            break;
        uint64_t bytes = __builtin_bswap64((uint64_t{first} << 40) | (uint64_t{second} << 16));
        std::memcpy(out, &bytes, 8);
        out += 6;
        text += 8;
    }
    while (end - text >= 4) {
        uint32_t group = groupAt(text);
        if (group & ~0xFFFFFFu)
            break;
        uint32_t bytes = __builtin_bswap32(group << 8);
        std::memcpy(out, &bytes, 4);
        out += 3;
        text += 4;
    }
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
    text.resize(start + (length + 2) / 3 * 4);
    char* out = &text[start];
    size_t i = 0;
    // Four bytes are read for each three while a fourth is there to read.
    for (; i + 4 <= length; i += 3, out += 4) {
        uint32_t group;
        std::memcpy(&group, bytes + i, 4);
        writeGroup(out, __builtin_bswap32(group) >> 8);
    }
    for (; i + 3 <= length; i += 3, out += 4)
        writeGroup(out, (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2]);
    if (i < length) {
        uint32_t group = uint32_t{bytes[i]} << 16;
        if (i + 1 < length)
            group |= uint32_t{bytes[i + 1]} << 8;
        writeGroup(out, group);
        if (i + 1 == length)
            out[2] = '=';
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
        if (pending == 0)
            decodeWholeGroups(at, end, out);
        if (at == end)
            break;
        uint8_t sextet = kSextets[*at++];
        if (sextet == kSkip)
            continue;
        if (sextet == kPadding) {
            if (pending == 1)
                return -1;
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
