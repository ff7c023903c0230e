// TextureKeystream: the texture container's cipher (see docs/formats.md) as a stream, so a
// payload can be deciphered piece by piece as it is inflated. XORing is its own inverse.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/render/TextureKey.h"

namespace engine {

class TextureKeystream {
public:
    explicit TextureKeystream(const TextureKey& key);

    /// XORs the next length bytes of the stream into bytes; pieces may have any length.
    void apply(uint8_t* bytes, size_t length);

private:
    uint32_t next();

    uint32_t x, y, z, w;
    uint32_t word = 0;
    unsigned usedBytes = 4;  // of word; 4: the next byte needs a new word
};

} // namespace engine
