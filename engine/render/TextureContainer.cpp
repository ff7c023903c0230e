#include "engine/render/TextureContainer.h"

#include <cstring>

#include <zlib.h>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr uint8_t kMagic[4] = {'Q', 'V', 'T', 'X'};
constexpr uint32_t kVersion = 1;
constexpr uint32_t kFlagEnciphered = 1;
constexpr uint32_t kFormatRgba8888 = 0;
constexpr uint32_t kMaxSide = 8192;
constexpr size_t kHeaderSize = 32;

TextureKey installedKey;

uint32_t readWord(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

void writeWord(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(uint8_t(value >> shift));
}

bool refuse(const std::string& source, const char* reason)
{
    log("Texture container %s refused: %s", source.c_str(), reason);
    return false;
}

} // namespace

void TextureContainer::setKey(const TextureKey& key)
{
    installedKey = key;
}

const TextureKey& TextureContainer::getKey()
{
    return installedKey;
}

bool TextureContainer::isContainer(const uint8_t* data, size_t length)
{
    return data && length >= 4 && std::memcmp(data, kMagic, 4) == 0;
}

bool TextureContainer::readSize(const uint8_t* data, size_t length, uint32_t& width, uint32_t& height)
{
    if (!isContainer(data, length) || length < kHeaderSize)
        return false;
    width = readWord(data + 12);
    height = readWord(data + 16);
    return true;
}

void TextureContainer::applyCipher(uint8_t* bytes, size_t length, const TextureKey& key)
{
    uint32_t x = key.words[0], y = key.words[1], z = key.words[2], w = key.words[3];
    if ((x | y | z | w) == 0)
        w = 0x9E3779B9u;
    for (size_t i = 0; i < length; i += 4) {
        uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        for (size_t b = 0; b < 4 && i + b < length; ++b)
            bytes[i + b] ^= uint8_t(w >> (8 * b));
    }
}

std::vector<uint8_t> TextureContainer::encode(const uint8_t* rgba, int width, int height, bool encipher, const TextureKey& key)
{
    if (!rgba || width <= 0 || height <= 0 || uint32_t(width) > kMaxSide || uint32_t(height) > kMaxSide)
        return {};
    const uLong rawSize = uLong(width) * uLong(height) * 4;
    uLongf packedSize = compressBound(rawSize);
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, rgba, rawSize, Z_BEST_COMPRESSION) != Z_OK)
        return {};
    packed.resize(packedSize);
    if (encipher)
        applyCipher(packed.data(), packed.size(), key);

    std::vector<uint8_t> out(kMagic, kMagic + 4);
    writeWord(out, kVersion);
    writeWord(out, encipher ? kFlagEnciphered : 0);
    writeWord(out, uint32_t(width));
    writeWord(out, uint32_t(height));
    writeWord(out, kFormatRgba8888);
    writeWord(out, uint32_t(crc32(0L, rgba, uInt(rawSize))));
    writeWord(out, uint32_t(packed.size()));
    out.insert(out.end(), packed.begin(), packed.end());
    return out;
}

bool TextureContainer::decode(const uint8_t* data, size_t length, const std::string& source,
    std::vector<uint8_t>& rgba, int& width, int& height)
{
    return decode(data, length, source, installedKey, rgba, width, height);
}

bool TextureContainer::decode(const uint8_t* data, size_t length, const std::string& source, const TextureKey& key,
    std::vector<uint8_t>& rgba, int& width, int& height)
{
    rgba.clear();
    width = height = 0;
    if (!data || length < kHeaderSize || !isContainer(data, length))
        return refuse(source, "not a texture container");
    if (readWord(data + 4) != kVersion)
        return refuse(source, "unknown version");
    const uint32_t flags = readWord(data + 8);
    const uint32_t w = readWord(data + 12), h = readWord(data + 16);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide)
        return refuse(source, "invalid size");
    if (readWord(data + 20) != kFormatRgba8888)
        return refuse(source, "unknown pixel format");
    const uint32_t expectedCrc = readWord(data + 24);
    const uint32_t payloadLength = readWord(data + 28);
    if (payloadLength > length - kHeaderSize)
        return refuse(source, "payload shorter than its length");

    // zlib cannot expand data more than about 1032 times: a header claiming more pixels
    // than its payload can hold is refused before the pixels are allocated.
    const uLong rawSize = uLong(w) * uLong(h) * 4;
    if (rawSize > uLong(payloadLength) * 1040 + 1024)
        return refuse(source, "payload too small for the size");

    std::vector<uint8_t> payload(data + kHeaderSize, data + kHeaderSize + payloadLength);
    if (flags & kFlagEnciphered)
        applyCipher(payload.data(), payload.size(), key);

    std::vector<uint8_t> pixels(rawSize);
    uLongf inflatedSize = rawSize;
    if (uncompress(pixels.data(), &inflatedSize, payload.data(), uLong(payload.size())) != Z_OK)
        return refuse(source, "inflating failed (damaged file or wrong key)");
    if (inflatedSize != rawSize)
        return refuse(source, "inflated size differs");
    if (uint32_t(crc32(0L, pixels.data(), uInt(rawSize))) != expectedCrc)
        return refuse(source, "checksum differs (damaged file or wrong key)");
    rgba = std::move(pixels);
    width = int(w);
    height = int(h);
    return true;
}

} // namespace engine
