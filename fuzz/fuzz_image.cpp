// Picture files (PNG, JPEG and the texture container, told apart by their first bytes):
// any bytes are refused or decoded into exactly width x height RGBA pixels, which a
// texture then takes.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceEngineLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DrainAfterInput drain;
    engine::Image* image = engine::Image::create();
    if (!image->initWithImageData(data, size, "fuzz")) {
        FUZZ_CHECK(image->isEmpty());
        return 0;
    }
    FUZZ_CHECK(image->getWidth() > 0 && image->getHeight() > 0);
    FUZZ_CHECK(image->getData().size() == size_t(image->getWidth()) * size_t(image->getHeight()) * 4);
    image->premultiplyAlpha();
    engine::Texture2D::createWithImage(image);
    return 0;
}
