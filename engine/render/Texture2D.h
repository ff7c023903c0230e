// Texture2D: an RGBA image the renderer can draw. The pixels stay in memory beside the
// device copy, so a lost GL context can be refilled and the null renderer can work
// without a GPU; the renderer uploads on first use.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Image;

class Texture2D : public Ref {
public:
    /// Autoreleased; null (and one log line) when the image is empty.
    static Texture2D* createWithImage(const Image* image);
    /// rgba holds width x height x 4 bytes, rows top to bottom. Autoreleased; null (and
    /// one log line) for a size of 0 or above 8192 on either side.
    static Texture2D* createWithData(const uint8_t* rgba, int width, int height, bool premultipliedAlpha);
    ~Texture2D() override;

    int getPixelsWide() const { return width; }
    int getPixelsHigh() const { return height; }
    /// The size in points: pixels divided by the content scale factor.
    Size getContentSize() const;
    Size getContentSizeInPixels() const { return Size(float(width), float(height)); }
    bool hasPremultipliedAlpha() const { return premultipliedAlpha; }
    const std::vector<uint8_t>& getPixels() const { return pixels; }

    /// Linear filtering (the default) or nearest, for pixel-exact digits.
    void setAntiAliasTexParameters() { setSmooth(true); }
    void setAliasTexParameters() { setSmooth(false); }
    bool isSmooth() const { return smooth; }

    /// Replaces the pixels (same rules as createWithData); the device copy follows.
    bool updateWithData(const uint8_t* rgba, int width, int height, bool premultipliedAlpha);
    /// Replaces a rectangle of the pixels (x, y from the top-left; rgba holds width x
    /// height x 4 bytes). Only the changed rectangles go to the device. false (asserted)
    /// when the rectangle is not inside the texture.
    bool updateRegion(int x, int y, int width, int height, const uint8_t* rgba);

    /// A rectangle of pixels, x and y from the top-left.
    struct Region {
        int x = 0, y = 0, width = 0, height = 0;
    };

    /// The backend's handle for this texture in the renderer named by getDeviceContext():
    /// 0 until uploaded. The revision changes with every change; the full revision with
    /// changes of size, whole pixels or filtering, which need a whole upload. Changes by
    /// updateRegion() since the last upload lie in the dirty regions (overlapping ones
    /// merged, and all of them merged into one when there get to be many).
    uint32_t getDeviceName() const { return deviceName; }
    uint32_t getDeviceContext() const { return deviceContext; }
    uint32_t getRevision() const { return revision; }
    uint32_t getFullRevision() const { return fullRevision; }
    uint32_t getUploadedRevision() const { return uploadedRevision; }
    const std::vector<Region>& getDirtyRegions() const { return dirtyRegions; }
    /// Records an upload of everything up to revision uploaded; clears the dirty regions.
    void setDeviceName(uint32_t name, uint32_t context, uint32_t uploaded);

private:
    Texture2D() = default;
    void setSmooth(bool on);
    void markDirty(Region region);

    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
    bool premultipliedAlpha = true;
    bool smooth = true;
    uint32_t deviceName = 0;
    uint32_t deviceContext = 0;
    uint32_t revision = 1;
    uint32_t fullRevision = 1;
    uint32_t uploadedRevision = 0;
    std::vector<Region> dirtyRegions;
};

} // namespace engine
