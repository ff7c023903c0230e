// The encrypted texture container (.pvr.ccz): zlib-compressed RGBA pixels, optionally
// XORed with an xorshift128 keystream seeded by four 32-bit key words. docs/formats.md
// is the definition; the asset generator writes with encode(), the engine reads with decode().
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/PixelBuffer.h"
#include "engine/render/TextureKey.h"

namespace engine {

class TextureContainer {
public:
    /// The version encode() writes; decode() reads it and version 1.
    static constexpr uint32_t kVersion = 2;

    /// The key that decode() uses for enciphered files; the game installs it at launch.
    static void setKey(const TextureKey& key);
    static const TextureKey& getKey();

    /// True when the bytes start with the container's magic.
    static bool isContainer(const uint8_t* data, size_t length);
    /// The size its header gives, read before anything is decoded; false when the bytes
    /// are too short for a header.
    static bool readSize(const uint8_t* data, size_t length, uint32_t& width, uint32_t& height);

    /// Builds a file from premultiplied RGBA pixels (rows top to bottom).
    static std::vector<uint8_t> encode(const uint8_t* rgba, int width, int height, bool encipher, const TextureKey& key);

    /// Reads a file into pixels, width and height with the installed key. false and one
    /// log line naming source and the reason when the file is refused. The payload is
    /// deciphered a piece at a time as it is inflated, straight into rgba.
    static bool decode(const uint8_t* data, size_t length, const std::string& source,
        PixelBuffer& rgba, int& width, int& height);
    static bool decode(const uint8_t* data, size_t length, const std::string& source, const TextureKey& key,
        PixelBuffer& rgba, int& width, int& height);

    /// XORs bytes with the keystream from its start (its own inverse).
    static void applyCipher(uint8_t* bytes, size_t length, const TextureKey& key);
};

} // namespace engine
