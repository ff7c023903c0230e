// The encrypted texture container ".pvr.ccz" of docs/formats.md: zlib-compressed premultiplied
// RGBA, enciphered with the four texture key words.
#pragma once

#include "Canvas.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

using TextureKey = std::array<uint32_t, 4>;

/// The container bytes of a picture; enciphered unless the key is empty (null pointer).
std::vector<uint8_t> encodeTexture(const Canvas& picture, const TextureKey* key);
bool writeTexture(const std::string& path, const Canvas& picture, const TextureKey& key);
/// XORs bytes with the key's keystream (the same call enciphers and deciphers).
void applyTextureCipher(std::vector<uint8_t>& bytes, const TextureKey& key);

} // namespace assetgen
