// SpriteFrame: a rectangle of a texture that a sprite shows, as an atlas describes it.
// An atlas may trim transparent borders and rotate a picture by 90 degrees clockwise to
// pack it: rect is the area in the texture (width and height as the picture stands
// upright), offset moves the trimmed centre away from the untrimmed centre (y up), and
// originalSize is the untrimmed picture. Values come in pixels and in points (pixels
// divided by the content scale factor).
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    /// The whole rect untrimmed and unrotated; rect in points. Autoreleased; null for a null texture.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    /// All values in pixels. Autoreleased; null for a null texture.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rectInPixels, bool rotated,
        const Point& offsetInPixels, const Size& originalSizeInPixels);

    Texture2D* getTexture() const { return texture.get(); }
    Rect getRect() const;
    const Rect& getRectInPixels() const { return rectInPixels; }
    bool isRotated() const { return rotated; }
    Point getOffset() const;
    const Point& getOffsetInPixels() const { return offsetInPixels; }
    Size getOriginalSize() const;
    const Size& getOriginalSizeInPixels() const { return originalSizeInPixels; }

private:
    SpriteFrame() = default;

    RefPtr<Texture2D> texture;
    Rect rectInPixels;
    bool rotated = false;
    Point offsetInPixels;
    Size originalSizeInPixels;
};

} // namespace engine
