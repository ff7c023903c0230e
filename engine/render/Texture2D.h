// Texture2D: an RGBA image the renderer can draw; the renderer uploads on first use.
//
// A texture that knows where its pixels come from (a file, the texts of a text page: its
// pixel source) lets the renderer drop the CPU copy once the device has them, and makes
// them again when the device loses them (a lost GL context) or needs them whole once more.
// A texture without a source keeps its CPU copy, so it survives the same way.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/PixelBuffer.h"

namespace engine {

class Image;

class Texture2D : public Ref {
public:
    /// Fills pixels with the texture's whole picture as it is now, width x height x 4 bytes
    /// (every change made since its creation included); false when it cannot.
    using PixelSource = std::function<bool(PixelBuffer& pixels)>;

    /// Autoreleased; null (and one log line) when the image is empty. Copies the pixels.
    static Texture2D* createWithImage(const Image* image);
    /// rgba holds width x height x 4 bytes, rows top to bottom. Autoreleased; null (and
    /// one log line) for a size of 0 or above 8192 on either side.
    static Texture2D* createWithData(const uint8_t* rgba, int width, int height, bool premultipliedAlpha);
    /// As createWithData, taking the pixels instead of copying them.
    static Texture2D* createWithPixels(PixelBuffer rgba, int width, int height, bool premultipliedAlpha);
    /// A texture whose pixels are made by source only when a device needs them whole;
    /// changes until then are kept as pending regions.
    static Texture2D* createWithSource(int width, int height, bool premultipliedAlpha, PixelSource source);
    ~Texture2D() override;

    int getPixelsWide() const { return width; }
    int getPixelsHigh() const { return height; }
    /// The size in points: pixels divided by the content scale factor.
    Size getContentSize() const;
    Size getContentSizeInPixels() const { return Size(float(width), float(height)); }
    bool hasPremultipliedAlpha() const { return premultipliedAlpha; }
    /// The CPU copy; empty while it is released (see hasPixels()).
    const PixelBuffer& getPixels() const { return pixels; }
    bool hasPixels() const { return !pixels.empty(); }

    void setPixelSource(PixelSource source);
    bool hasPixelSource() const { return static_cast<bool>(pixelSource); }

    /// Linear filtering (the default) or nearest, for pixel-exact digits.
    void setAntiAliasTexParameters() { setSmooth(true); }
    void setAliasTexParameters() { setSmooth(false); }
    bool isSmooth() const { return smooth; }

    /// Replaces the pixels (same rules as createWithData); the device copy follows. The
    /// pixel source no longer describes them and is dropped.
    bool updateWithData(const uint8_t* rgba, int width, int height, bool premultipliedAlpha);
    /// Replaces a rectangle of the pixels (x, y from the top-left; rgba holds width x
    /// height x 4 bytes). Only the changed rectangles go to the device. false (asserted)
    /// when the rectangle is not inside the texture.
    bool updateRegion(int x, int y, int width, int height, const uint8_t* rgba);

    /// A rectangle of pixels, x and y from the top-left.
    struct Region {
        int x = 0, y = 0, width = 0, height = 0;
    };
    /// A rectangle changed while the CPU copy was released, with its pixels.
    struct PendingRegion {
        Region region;
        PixelBuffer rgba;
    };

    /// The backend's handle for this texture in the renderer named by getDeviceContext():
    /// 0 until uploaded. The revision changes with every change; the full revision with
    /// changes of size, whole pixels or filtering, which need a whole upload. Changes by
    /// updateRegion() since the last upload lie in the dirty regions of the CPU copy
    /// (overlapping ones merged, and all of them merged into one when there get to be
    /// many) or, while the copy is released, in the pending regions, oldest first.
    uint32_t getDeviceName() const { return deviceName; }
    uint32_t getDeviceContext() const { return deviceContext; }
    uint32_t getRevision() const { return revision; }
    uint32_t getFullRevision() const { return fullRevision; }
    uint32_t getUploadedRevision() const { return uploadedRevision; }
    const std::vector<Region>& getDirtyRegions() const { return dirtyRegions; }
    const std::vector<PendingRegion>& getPendingRegions() const { return pendingRegions; }
    /// Whether the device of that context holds every change.
    bool isUploadedTo(uint32_t context) const;
    /// Whether the device of that context needs the whole picture (else the changed regions).
    bool needsWholeUpload(uint32_t context) const;

    /// Makes the CPU copy whole for a whole upload: from the pixel source when it was
    /// released, with the pending regions drawn in. false (one log line, the first time)
    /// when the source fails.
    bool preparePixels();
    /// Records an upload of everything up to revision uploaded; clears the dirty and
    /// pending regions. After a whole upload the CPU copy is dropped when there is a source.
    void setDeviceName(uint32_t name, uint32_t context, uint32_t uploaded);

private:
    Texture2D() = default;
    bool initWithPixels(PixelBuffer rgba, int width, int height, bool premultipliedAlpha);
    bool accepts(int width, int height) const;
    void setSmooth(bool on);
    void markDirty(Region region);
    void copyRegion(const Region& region, const uint8_t* rgba);

    PixelBuffer pixels;
    PixelSource pixelSource;
    int width = 0;
    int height = 0;
    bool premultipliedAlpha = true;
    bool smooth = true;
    bool sourceFailed = false;
    uint32_t deviceName = 0;
    uint32_t deviceContext = 0;
    uint32_t revision = 1;
    uint32_t fullRevision = 1;
    uint32_t uploadedRevision = 0;
    std::vector<Region> dirtyRegions;
    std::vector<PendingRegion> pendingRegions;
};

} // namespace engine
