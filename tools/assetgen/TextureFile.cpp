/*
 * Packs a picture as a plain 32-byte header followed by its zlib-compressed pixels, enciphered if
 * a key is given. Compression comes first, since enciphered bytes would hardly shrink. An empty
 * result signals failure, and writeTexture then writes no file.
 */
#include "TextureFile.h"

#include "Files.h"

#include <zlib.h>

#include <cstdio>

namespace assetgen {
namespace {

void putWord(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

} // namespace

void applyTextureCipher(std::vector<uint8_t>& bytes, const TextureKey& key)
{
    uint32_t x = key[0], y = key[1], z = key[2], w = key[3];
    // An xorshift state of four zeros would yield only zeros and leave the bytes unchanged.
    if ((x | y | z | w) == 0)
        w = 0x9E3779B9u;
    uint32_t word = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Each generated word covers four bytes, low byte first; 6 bytes use one whole word and
        // half of the next. The stream restarts on each call, so a payload must be handled in one
        // piece.
        if (i % 4 == 0) {
            const uint32_t t = x ^ (x << 11);
            x = y;
            y = z;
            z = w;
            w = w ^ (w >> 19) ^ t ^ (t >> 8);
            word = w;
        }
        bytes[i] ^= static_cast<uint8_t>(word >> (8 * (i % 4)));
    }
}

std::vector<uint8_t> encodeTexture(const Canvas& picture, const TextureKey* key)
{
    const std::vector<uint8_t> pixels = picture.rgbaPremultiplied();
    // The worst-case size. compress2 replaces it with the real one, and the resize below drops the
    // unused tail.
    uLongf packedSize = compressBound(static_cast<uLong>(pixels.size()));
    std::vector<uint8_t> payload(packedSize);
    if (compress2(payload.data(), &packedSize, pixels.data(), static_cast<uLong>(pixels.size()), 6) != Z_OK) {
        std::fprintf(stderr, "assetgen: zlib failed on a %dx%d texture\n", picture.width(), picture.height());
        return {};
    }
    payload.resize(packedSize);
    if (key)
        applyTextureCipher(payload, *key);

    std::vector<uint8_t> out{'Q', 'V', 'T', 'X'};
    putWord(out, 2);
    putWord(out, key ? 1u : 0u);
    putWord(out, static_cast<uint32_t>(picture.width()));
    putWord(out, static_cast<uint32_t>(picture.height()));
    putWord(out, 0);
    putWord(out, 0);  // reserved: the zlib stream carries the Adler-32 of the pixels
    // The size of the compressed payload, not of the pixels.
    putWord(out, static_cast<uint32_t>(payload.size()));
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

bool writeTexture(const std::string& path, const Canvas& picture, const TextureKey& key)
{
    const std::vector<uint8_t> bytes = encodeTexture(picture, &key);
    return !bytes.empty() && writeBinaryFile(path, bytes);
}

} // namespace assetgen
