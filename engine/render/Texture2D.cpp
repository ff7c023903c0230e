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
// Past this many separate rectangles one upload of their bounds is cheaper than many calls.
constexpr size_t kMaxDirtyRegions = 32;

bool touches(const Texture2D::Region& a, const Texture2D::Region& b)
{
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

Texture2D::Region bounds(const Texture2D::Region& a, const Texture2D::Region& b)
{
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width), bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

} // namespace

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
    return autoreleasedIfInitialized(texture, texture->updateWithData(rgba, width, height, premultipliedAlpha));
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
    markDirty({x, y, regionWidth, regionHeight});
    ++revision;
    return true;
}

void Texture2D::markDirty(Region region)
{
    // Absorb every region it touches, then the ones its growth makes it touch.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto other = dirtyRegions.begin(); other != dirtyRegions.end(); ++other) {
            if (touches(region, *other)) {
                region = bounds(region, *other);
                dirtyRegions.erase(other);
                merged = true;
                break;
            }
        }
    }
    dirtyRegions.push_back(region);
    if (dirtyRegions.size() > kMaxDirtyRegions) {
        Region all = dirtyRegions.front();
        for (const Region& other : dirtyRegions)
            all = bounds(all, other);
        dirtyRegions.assign(1, all);
    }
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
    dirtyRegions.clear();
}

} // namespace engine
