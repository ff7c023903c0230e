// TextureKey: the four 32-bit key words of enciphered texture files (build settings).
#pragma once

#include <cstdint>

namespace engine {

struct TextureKey {
    uint32_t words[4] = {0, 0, 0, 0};
};

} // namespace engine
