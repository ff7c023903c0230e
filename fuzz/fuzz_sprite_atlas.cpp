// Atlas property lists: any document is refused or read into sprite frames on a real
// texture, which sprites can then show, and removing the atlas leaves the cache empty.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/base/Dictionary.h"
#include "engine/platform/PropertyList.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

namespace {
// One 128 x 64 texture, made at startup, serves as the sheet for every input. An input's frames
// are registered under a fixed file name, looked up by their names to build sprites, then removed
// under that same file name, so no input sees frames of an earlier one.
engine::Texture2D* sheet = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceEngineLog();
    std::vector<uint8_t> pixels(128 * 64 * 4, 200);
    sheet = engine::Texture2D::createWithData(pixels.data(), 128, 64, true);
    // Keeps a reference for the whole run, so draining the pool after an input cannot free the
    // sheet.
    sheet->retain();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DrainAfterInput drain;
    std::string xml(reinterpret_cast<const char*>(data), size);
    auto* atlas = engine::refCast<engine::Dictionary>(engine::PropertyList::readFromString(xml, "fuzz.plist"));
    if (!atlas)
        return 0;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    if (cache->addSpriteFramesWithDictionary(atlas, sheet, "fuzz.plist")) {
        if (auto* frames = engine::refCast<engine::Dictionary>(atlas->objectForKey("frames"))) {
            for (const auto& entry : *frames) {
                if (engine::SpriteFrame* frame = cache->getSpriteFrameByName(entry.textKey))
                    engine::Sprite::createWithSpriteFrame(frame);
            }
        }
    }
    // Runs even when adding was refused, so frames registered before a refusal must go too.
    cache->removeSpriteFramesFromFile("fuzz.plist");
    FUZZ_CHECK(cache->getSpriteFrameCount() == 0);
    return 0;
}
