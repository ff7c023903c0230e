/*
 * Generates an xorshift128 keystream and XORs it into bytes, four at a time where it can. The
 * generator state and the unused rest of the last word survive between apply() calls, so cutting
 * the data into pieces does not change the result.
 */
#include "engine/render/TextureKeystream.h"

#include <cstring>

namespace engine {

namespace {

// memcpy allows any alignment of bytes.
uint32_t loadLittleEndian(const uint8_t* bytes)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    uint32_t value;
    std::memcpy(&value, bytes, 4);
    return value;
#else
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
#endif
}

void storeLittleEndian(uint8_t* bytes, uint32_t value)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    std::memcpy(bytes, &value, 4);
#else
    for (int b = 0; b < 4; ++b)
        bytes[b] = uint8_t(value >> (8 * b));
#endif
}

} // namespace

TextureKeystream::TextureKeystream(const TextureKey& key)
    : x(key.words[0]), y(key.words[1]), z(key.words[2]), w(key.words[3])
{
    // From an all-zero state xorshift yields only zeros and would leave the data unchanged.
    if ((x | y | z | w) == 0)
        w = 0x9E3779B9u;
}

uint32_t TextureKeystream::next()
{
    const uint32_t t = x ^ (x << 11);
    x = y;
    y = z;
    z = w;
    w = w ^ (w >> 19) ^ t ^ (t >> 8);
    return w;
}

void TextureKeystream::apply(uint8_t* bytes, size_t length)
{
    size_t i = 0;
    // The rest of a word a previous piece began.
    for (; i < length && usedBytes < 4; ++i, ++usedBytes)
        bytes[i] ^= uint8_t(word >> (8 * usedBytes));
    // Whole words with the state in registers: this loop is the cipher's whole cost.
    uint32_t a = x, b = y, c = z, d = w;
    // These are the steps of next() on local copies; both must stay identical.
    for (; i + 4 <= length; i += 4) {
        const uint32_t t = a ^ (a << 11);
        a = b;
        b = c;
        c = d;
        d = d ^ (d >> 19) ^ t ^ (t >> 8);
        storeLittleEndian(bytes + i, loadLittleEndian(bytes + i) ^ d);
    }
    x = a, y = b, z = c, w = d;
    // After 6 bytes on a fresh stream, usedBytes is 2 and the next call starts with the word's
    // third byte.
    if (i < length) {
        word = next();
        for (usedBytes = 0; i < length; ++i, ++usedBytes)
            bytes[i] ^= uint8_t(word >> (8 * usedBytes));
    }
}

} // namespace engine
