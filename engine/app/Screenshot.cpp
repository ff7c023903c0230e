/*
 * Copies a renderer's pixels into memory, makes them opaque and passes them through an Image to
 * the PNG writer; a failed step ends the save with false.
 */
#include "engine/app/Screenshot.h"

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace engine {

bool Screenshot::saveToPng(Renderer& renderer, const std::string& path)
{
    // Four bytes per pixel with alpha last, so the loop visits bytes 3, 7, 11 and so on.
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    if (!renderer.readPixels(rgba, width, height)) {
        log("Screenshot: the renderer has no pixels to save to %s", path.c_str());
        return false;
    }
    // Blending leaves partial alpha in the framebuffer; the screen shows it opaque.
    for (size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    Image* image = Image::create();
    if (!image->initWithRawData(PixelBuffer(rgba.begin(), rgba.end()), width, height, true))
        return false;
    return image->saveToPng(path);
}

} // namespace engine
