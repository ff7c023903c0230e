#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cstring>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/render/ContentScale.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
constexpr int kMaxTextureSide = 8192;
}

Texture2D* Texture2D::createWithImage(const Image* image)
{
    if (!image || image->isEmpty()) {
        log("Failed to create texture, empty image");
        return nullptr;
    }
    return createWithData(image->getData().data(), image->getWidth(), image->getHeight(),
        image->hasPremultipliedAlpha());
}

Texture2D* Texture2D::createWithData(const uint8_t* rgba, int width, int height, bool premultipliedAlpha)
{
    auto* texture = new Texture2D();
    if (!texture->updateWithData(rgba, width, height, premultipliedAlpha)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

Texture2D::~Texture2D()
{
    if (deviceName != 0)
        Renderer::releaseDeviceTexture(deviceContext, deviceName);
}

Size Texture2D::getContentSize() const
{
    float scale = getContentScaleFactor();
    return Size(float(width) / scale, float(height) / scale);
}

bool Texture2D::updateWithData(const uint8_t* rgba, int newWidth, int newHeight, bool premultiplied)
{
    if (!rgba || newWidth <= 0 || newHeight <= 0 || newWidth > kMaxTextureSide || newHeight > kMaxTextureSide) {
        log("Failed to create texture, invalid size (%dx%d)", newWidth, newHeight);
        return false;
    }
    pixels.assign(rgba, rgba + size_t(newWidth) * size_t(newHeight) * 4);
    width = newWidth;
    height = newHeight;
    premultipliedAlpha = premultiplied;
    fullRevision = ++revision;
    return true;
}

bool Texture2D::updateRegion(int x, int y, int regionWidth, int regionHeight, const uint8_t* rgba)
{
    bool inside = rgba && x >= 0 && y >= 0 && regionWidth > 0 && regionHeight > 0 && x + regionWidth <= width
        && y + regionHeight <= height;
    ENGINE_ASSERT(inside);
    if (!inside)
        return false;
    const size_t rowBytes = size_t(regionWidth) * 4;
    for (int row = 0; row < regionHeight; ++row) {
        std::memcpy(&pixels[(size_t(y + row) * size_t(width) + size_t(x)) * 4], rgba + size_t(row) * rowBytes, rowBytes);
    }
    dirtyRowBegin = dirtyRowEnd > dirtyRowBegin ? std::min(dirtyRowBegin, y) : y;
    dirtyRowEnd = std::max(dirtyRowEnd, y + regionHeight);
    ++revision;
    return true;
}

void Texture2D::setSmooth(bool on)
{
    smooth = on;
    fullRevision = ++revision;
}

void Texture2D::setDeviceName(uint32_t name, uint32_t context, uint32_t uploaded)
{
    deviceName = name;
    deviceContext = context;
    uploadedRevision = uploaded;
    dirtyRowBegin = dirtyRowEnd = 0;
}

} // namespace engine
