/*
 * Packs RGBA pixels into a compressed, optionally enciphered file and unpacks such files again.
 * encode() compresses first, enciphers the result and puts a 32-byte little-endian header in
 * front; decode() goes the other way. readHeader() checks the fields before any pixels are
 * allocated, then inflatePayload() deciphers and inflates in 16 KB pieces, and the caller's
 * outputs are filled only after the last check has passed. The installed key is shared by the
 * whole process and read by the decode() without a key parameter, so setKey() has to come before
 * enciphered files are decoded that way.
 */
#include "engine/render/TextureContainer.h"

#include <algorithm>
#include <cstring>

#include <zlib.h>

#include "engine/base/Log.h"
#include "engine/render/TextureKeystream.h"

namespace engine {

namespace {

constexpr uint8_t kMagic[4] = {'Q', 'V', 'T', 'X'};
// Version 1 files carry a CRC-32 of the pixels; later ones rely on the zlib stream's own check.
constexpr uint32_t kVersionWithPixelCrc = 1;
constexpr uint32_t kFlagEnciphered = 1;
constexpr uint32_t kFormatRgba8888 = 0;
constexpr uint32_t kMaxSide = 8192;
constexpr size_t kHeaderSize = 32;
// Deciphered pieces of this size stay in the first-level cache while zlib reads them.
constexpr size_t kPieceSize = 16 * 1024;

// Read and written without a lock, so it must not be replaced while another thread may be
// decoding.
TextureKey installedKey;

// Assembled byte by byte, so neither the host's byte order nor the alignment of bytes matters: 01
// 02 00 00 gives 513.
uint32_t readWord(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

void writeWord(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(uint8_t(value >> shift));
}

// The result is false in every case, which lets a check log its reason and leave in one statement.
bool refuse(const std::string& source, const char* reason)
{
    log("Texture container %s refused: %s", source.c_str(), reason);
    return false;
}

struct Header {
    uint32_t version = 0;
    uint32_t flags = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t pixelCrc = 0;
    uint32_t payloadLength = 0;
};

bool readHeader(const uint8_t* data, size_t length, const std::string& source, Header& header)
{
    // The length check comes first: the fixed offsets read below then lie inside data, and length
    // - kHeaderSize further down cannot wrap around.
    if (!data || length < kHeaderSize || !TextureContainer::isContainer(data, length))
        return refuse(source, "not a texture container");
    header.version = readWord(data + 4);
    if (header.version != kVersionWithPixelCrc && header.version != TextureContainer::kVersion)
        return refuse(source, "unknown version");
    header.flags = readWord(data + 8);
    header.width = readWord(data + 12);
    header.height = readWord(data + 16);
    // With both sides at most 8192 the pixels take at most 268435456 bytes, which fits the 32-bit
    // counters zlib is given later.
    if (header.width == 0 || header.height == 0 || header.width > kMaxSide || header.height > kMaxSide)
        return refuse(source, "invalid size");
    if (readWord(data + 20) != kFormatRgba8888)
        return refuse(source, "unknown pixel format");
    header.pixelCrc = readWord(data + 24);
    header.payloadLength = readWord(data + 28);
    // Only a payload that is too long for the data is refused; extra bytes after it are ignored.
    // The size test that follows would, for 64 x 64 pixels (16384 bytes), refuse a payload of 14
    // bytes (limit 15584) and let 15 bytes through (limit 16624).
    if (header.payloadLength > length - kHeaderSize)
        return refuse(source, "payload shorter than its length");
    // zlib cannot expand data more than about 1032 times: a header claiming more pixels
    // than its payload can hold is refused before the pixels are allocated.
    if (uint64_t(header.width) * header.height * 4 > uint64_t(header.payloadLength) * 1040 + 1024)
        return refuse(source, "payload too small for the size");
    return true;
}

// Inflates the payload into out (exactly out.size() bytes), deciphering a piece at a time.
// The zlib stream checks its own Adler-32 of the pixels at its end; crc, when given, is
// the CRC-32 of the pixels, computed on each piece of output while it is still in cache.
int inflatePayload(const uint8_t* payload, size_t length, const TextureKey* key, PixelBuffer& out, uLong* crc)
{
    z_stream stream;
    // Null allocator fields make zlib use its own default allocation functions.
    std::memset(&stream, 0, sizeof(stream));
    if (inflateInit(&stream) != Z_OK)
        return Z_MEM_ERROR;
    uint8_t piece[kPieceSize];
    TextureKeystream keystream(key ? *key : TextureKey());
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    int status = Z_OK;
    // Each inflate() call may fill all the output that is left, so a piece is either used up or
    // the loop ends. An empty payload never enters the loop and leaves Z_OK, which decode() treats
    // as a failure.
    for (size_t offset = 0; offset < length && status == Z_OK; offset += kPieceSize) {
        const size_t size = std::min(kPieceSize, length - offset);
        if (key) {
            std::memcpy(piece, payload + offset, size);
            // The keystream remembers its position between calls, so the pieces must be taken in
            // file order without gaps.
            keystream.apply(piece, size);
            stream.next_in = piece;
        } else {
            stream.next_in = const_cast<Bytef*>(payload + offset);
        }
        stream.avail_in = uInt(size);
        // inflate() moves next_out forward; the distance from here is what this piece produced.
        Bytef* produced = stream.next_out;
        status = inflate(&stream, Z_NO_FLUSH);
        if (crc)
            *crc = crc32(*crc, produced, uInt(stream.next_out - produced));
        // All of the output is there but the stream goes on: more pixels than the header says.
        if (status == Z_OK && stream.avail_out == 0 && stream.avail_in > 0)
            status = Z_BUF_ERROR;
    }
    // A stream that ends early with too few pixels becomes Z_BUF_ERROR below, while one whose
    // input runs out before its end keeps Z_OK. Only Z_STREAM_END means success.
    const bool complete = status == Z_STREAM_END && stream.total_out == out.size();
    inflateEnd(&stream);
    if (status == Z_STREAM_END && !complete)
        return Z_BUF_ERROR;
    return complete ? Z_STREAM_END : status;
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
    // Version, format and side limits are not checked here, so a size can be returned for a file
    // that decode() refuses. On false, width and height keep their old values.
    if (!isContainer(data, length) || length < kHeaderSize)
        return false;
    width = readWord(data + 12);
    height = readWord(data + 16);
    return true;
}

void TextureContainer::applyCipher(uint8_t* bytes, size_t length, const TextureKey& key)
{
    // A new keystream is made for each call, so enciphering a buffer in two calls differs from
    // doing it in one.
    TextureKeystream(key).apply(bytes, length);
}

std::vector<uint8_t> TextureContainer::encode(const uint8_t* rgba, int width, int height, bool encipher, const TextureKey& key)
{
    if (!rgba || width <= 0 || height <= 0 || uint32_t(width) > kMaxSide || uint32_t(height) > kMaxSide)
        return {};
    const uLong rawSize = uLong(width) * uLong(height) * 4;
    // Goes in as the capacity of packed and comes back from compress2() as the bytes really used,
    // hence the resize.
    uLongf packedSize = compressBound(rawSize);
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, rgba, rawSize, Z_BEST_COMPRESSION) != Z_OK)
        return {};
    packed.resize(packedSize);
    // Enciphering must follow compression, because enciphered bytes look random and would hardly
    // shrink.
    if (encipher)
        applyCipher(packed.data(), packed.size(), key);

    // The magic and the seven words make up the 32 bytes of kHeaderSize. Their order fixes the
    // offsets 4 to 28 that readHeader() and readSize() use.
    std::vector<uint8_t> out(kMagic, kMagic + 4);
    writeWord(out, kVersion);
    writeWord(out, encipher ? kFlagEnciphered : 0);
    writeWord(out, uint32_t(width));
    writeWord(out, uint32_t(height));
    writeWord(out, kFormatRgba8888);
    writeWord(out, 0);  // reserved: the zlib stream checks itself
    writeWord(out, uint32_t(packed.size()));
    out.insert(out.end(), packed.begin(), packed.end());
    return out;
}

bool TextureContainer::decode(const uint8_t* data, size_t length, const std::string& source,
    PixelBuffer& rgba, int& width, int& height)
{
    return decode(data, length, source, installedKey, rgba, width, height);
}

bool TextureContainer::decode(const uint8_t* data, size_t length, const std::string& source, const TextureKey& key,
    PixelBuffer& rgba, int& width, int& height)
{
    // Cleared before anything can fail, so a refused file leaves no pixels and a size of zero.
    rgba.clear();
    width = height = 0;
    Header header;
    if (!readHeader(data, length, source, header))
        return false;
    PixelBuffer pixels(size_t(header.width) * header.height * 4);
    uLong crc = crc32(0L, Z_NULL, 0);
    const bool checksPixels = header.version == kVersionWithPixelCrc;
    const int status = inflatePayload(data + kHeaderSize, header.payloadLength,
        (header.flags & kFlagEnciphered) ? &key : nullptr, pixels, checksPixels ? &crc : nullptr);
    if (status == Z_BUF_ERROR)
        return refuse(source, "inflated size differs");
    if (status != Z_STREAM_END)
        return refuse(source, "inflating failed (damaged file or wrong key)");
    if (checksPixels && uint32_t(crc) != header.pixelCrc)
        return refuse(source, "checksum differs (damaged file or wrong key)");
    // Handed over only now, so the caller never sees pixels that failed a check.
    rgba = std::move(pixels);
    width = int(header.width);
    height = int(header.height);
    return true;
}

} // namespace engine
