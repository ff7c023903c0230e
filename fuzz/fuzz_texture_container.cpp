// The encrypted texture container (.pvr.ccz) read with the game's key scheme: any bytes
// are refused or give exactly width x height RGBA pixels, and what was read writes and
// reads back to the same pixels, enciphered or not.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "config/BuildSettings.h"
#include "engine/render/TextureContainer.h"

namespace {
// The game's own key words, so the shipped pictures are seeds that decode.
constexpr engine::TextureKey kKey{{kGameTexturePvrSecretKey1, kGameTexturePvrSecretKey2,
    kGameTexturePvrSecretKey3, kGameTexturePvrSecretKey4}};
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceEngineLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::PixelBuffer rgba;
    int width = 0;
    int height = 0;
    if (!engine::TextureContainer::decode(data, size, "fuzz", kKey, rgba, width, height))
        return 0;
    FUZZ_CHECK(width > 0 && height > 0);
    FUZZ_CHECK(rgba.size() == size_t(width) * size_t(height) * 4);
    for (bool encipher : {false, true}) {
        std::vector<uint8_t> file = engine::TextureContainer::encode(rgba.data(), width, height, encipher, kKey);
        engine::PixelBuffer again;
        int againWidth = 0;
        int againHeight = 0;
        FUZZ_CHECK(engine::TextureContainer::decode(file.data(), file.size(), "again", kKey, again, againWidth, againHeight));
        FUZZ_CHECK(againWidth == width && againHeight == height && again == rgba);
    }
    return 0;
}
