/*
 * Keeps a picture's CPU copy and records what the device still lacks. Each change raises revision;
 * changes that need the whole picture also raise fullRevision, and the renderer reports back
 * through setDeviceName(), which stores the revision it uploaded. Comparing the three tells
 * whether to upload nothing, some rectangles or everything. While the CPU copy exists,
 * updateRegion() writes into it and marks dirty regions; once it is released, changes queue as
 * pending regions until they are uploaded or preparePixels() draws them into a restored copy.
 */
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
// Changes kept for the device while the CPU copy is released stop growing here (a
// quarter of the picture): the copy is made again and they are drawn into it.
constexpr size_t kPendingShare = 4;

bool touches(const Texture2D::Region& a, const Texture2D::Region& b)
{
    // The comparisons include equality, so rectangles that only share an edge or corner touch as
    // well: one covering x 0 to 4 and one starting at x 4 in the same rows become a single upload.
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

Texture2D::Region bounds(const Texture2D::Region& a, const Texture2D::Region& b)
{
    // The result may cover pixels that neither rectangle changed. That is harmless for dirty
    // regions, since the CPU copy holds current values for those pixels too.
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

Texture2D* Texture2D::createWithPixels(PixelBuffer rgba, int width, int height, bool premultipliedAlpha)
{
    auto* texture = new Texture2D();
    return autoreleasedIfInitialized(texture, texture->initWithPixels(std::move(rgba), width, height, premultipliedAlpha));
}

Texture2D* Texture2D::createWithSource(int width, int height, bool premultipliedAlpha, PixelSource source)
{
    auto* texture = new Texture2D();
    const bool made = source && texture->accepts(width, height);
    if (made) {
        // Only the size and the source are set. With no pixels, updateRegion() queues its changes
        // and preparePixels() calls the source when the whole picture is wanted.
        texture->width = width;
        texture->height = height;
        texture->premultipliedAlpha = premultipliedAlpha;
        texture->pixelSource = std::move(source);
    }
    return autoreleasedIfInitialized(texture, made);
}

bool Texture2D::initWithPixels(PixelBuffer rgba, int newWidth, int newHeight, bool premultiplied)
{
    if (!accepts(newWidth, newHeight))
        return false;
    // The buffer must fit the size exactly, as later copies compute offsets from width and height
    // alone. A 2x3 picture needs 24 bytes.
    if (rgba.size() != size_t(newWidth) * size_t(newHeight) * 4) {
        log("Failed to create texture, %zu bytes for %dx%d", rgba.size(), newWidth, newHeight);
        return false;
    }
    pixels = std::move(rgba);
    width = newWidth;
    height = newHeight;
    premultipliedAlpha = premultiplied;
    return true;
}

Texture2D::~Texture2D()
{
    // A device name means something only in the context that issued it, so both are passed on.
    if (deviceName != 0)
        Renderer::releaseDeviceTexture(deviceContext, deviceName);
}

Size Texture2D::getContentSize() const
{
    float scale = getContentScaleFactor();
    return Size(float(width) / scale, float(height) / scale);
}

bool Texture2D::accepts(int newWidth, int newHeight) const
{
    if (newWidth <= 0 || newHeight <= 0 || newWidth > kMaxTextureSide || newHeight > kMaxTextureSide) {
        log("Failed to create texture, invalid size (%dx%d)", newWidth, newHeight);
        return false;
    }
    return true;
}

void Texture2D::setPixelSource(PixelSource source)
{
    pixelSource = std::move(source);
    // A new source deserves a new try, even if the one before it failed.
    sourceFailed = false;
}

bool Texture2D::updateWithData(const uint8_t* rgba, int newWidth, int newHeight, bool premultiplied)
{
    if (!rgba) {
        log("Failed to create texture, no pixels (%dx%d)", newWidth, newHeight);
        return false;
    }
    if (!accepts(newWidth, newHeight))
        return false;
    // The size is checked before this copy, so a refused call leaves the old picture and its
    // revision untouched.
    pixels.assign(rgba, rgba + size_t(newWidth) * size_t(newHeight) * 4);
    width = newWidth;
    height = newHeight;
    premultipliedAlpha = premultiplied;
    pixelSource = nullptr;
    // Queued and dirty rectangles belong to the replaced picture. Raising fullRevision makes the
    // next upload a whole one, so they are not needed.
    pendingRegions.clear();
    dirtyRegions.clear();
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
    const Region region{x, y, regionWidth, regionHeight};
    // Raised for both paths below, so isUploadedTo() turns false whether the change lands in the
    // CPU copy or in the queue.
    ++revision;
    if (hasPixels()) {
        copyRegion(region, rgba);
        markDirty(region);
        return true;
    }
    const size_t bytes = size_t(regionWidth) * size_t(regionHeight) * 4;
    // The bytes are copied because the change may wait long after the caller's buffer is gone.
    pendingRegions.push_back({region, PixelBuffer(rgba, rgba + bytes)});
    size_t pendingBytes = 0;
    for (const PendingRegion& pending : pendingRegions)
        pendingBytes += pending.rgba.size();
    // A 100x100 picture has 40000 bytes, so the queue may reach 10000 before the copy is made
    // again. preparePixels() empties the queue, leaving no rectangles to send, so fullRevision
    // must rise to ask for a whole upload. If it fails, the queue stays and the change is kept
    // there.
    if (pendingBytes > size_t(width) * size_t(height) * 4 / kPendingShare && preparePixels())
        fullRevision = revision;
    return true;
}

void Texture2D::copyRegion(const Region& region, const uint8_t* rgba)
{
    const size_t rowBytes = size_t(region.width) * 4;
    for (int row = 0; row < region.height; ++row) {
        // Rows lie apart by the texture's width, not the region's, so each is copied on its own.
        // In a texture 10 wide, a region at (2, 3) starts at byte (3 * 10 + 2) * 4 = 128.
        std::memcpy(&pixels[(size_t(region.y + row) * size_t(width) + size_t(region.x)) * 4],
            rgba + size_t(row) * rowBytes, rowBytes);
    }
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
                // The erase invalidates the iterator, and the larger region may now reach ones
                // already passed, so the scan starts over. Each merge removes one region, so the
                // loop ends.
                break;
            }
        }
    }
    dirtyRegions.push_back(region);
    // The 33rd separate region folds the whole list into one rectangle.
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
    // Filtering is not part of any region, so the change is recorded as one that needs a whole
    // upload.
    fullRevision = ++revision;
}

bool Texture2D::isUploadedTo(uint32_t context) const
{
    return deviceName != 0 && deviceContext == context && uploadedRevision == revision;
}

bool Texture2D::needsWholeUpload(uint32_t context) const
{
    // With fullRevision 3 and uploadedRevision 4, a revision of 5 needs only its regions; with
    // uploadedRevision 2 the whole picture must go.
    return deviceName == 0 || deviceContext != context || uploadedRevision < fullRevision;
}

bool Texture2D::preparePixels()
{
    if (hasPixels())
        return true;
    // A failed source is not asked again until setPixelSource() resets the flag, which also keeps
    // the log to one line.
    if (!pixelSource || sourceFailed)
        return false;
    // The source fills a separate buffer, so a failed or wrongly sized result never reaches
    // pixels.
    PixelBuffer restored;
    if (!pixelSource(restored) || restored.size() != size_t(width) * size_t(height) * 4) {
        log("Texture2D: the %dx%d picture cannot be made again (%zu bytes from its source)", width, height,
            restored.size());
        sourceFailed = true;
        return false;
    }
    pixels = std::move(restored);
    // Drawn oldest first, so where two changes overlap the later one wins.
    for (const PendingRegion& pending : pendingRegions)
        copyRegion(pending.region, pending.rgba.data());
    pendingRegions.clear();
    dirtyRegions.clear();
    return true;
}

void Texture2D::setDeviceName(uint32_t name, uint32_t context, uint32_t uploaded)
{
    // Must be read before the fields below change, since it compares the old device state with
    // this upload.
    const bool whole = needsWholeUpload(context);
    deviceName = name;
    deviceContext = context;
    uploadedRevision = uploaded;
    dirtyRegions.clear();
    pendingRegions.clear();
    // The copy goes only if the device has the whole picture at its latest revision and a source
    // can make it again. Swapping with an empty temporary gives up the storage as well as the
    // contents.
    if (whole && pixelSource && uploaded == revision)
        PixelBuffer().swap(pixels);
}

} // namespace engine
