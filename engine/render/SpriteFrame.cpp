/*
 * Builds frames in pixels and hands them out in points or pixels. The points factory multiplies by
 * the content scale and passes on to the pixel factory. Getters in points divide by the scale
 * current at the call, so a later scale change shows in their results.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/render/ContentScale.h"

namespace engine {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect)
{
    float scale = getContentScaleFactor();
    Rect pixels(rect.origin * scale, rect.size * scale);
    // At scale 2, a 20x30 point rect becomes 40x60 pixels, and the original size is the same
    // 40x60.
    return createWithTexture(texture, pixels, false, Point(), pixels.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rectInPixels, bool rotated,
    const Point& offsetInPixels, const Size& originalSizeInPixels)
{
    if (!texture)
        return nullptr;
    auto* frame = new SpriteFrame();
    frame->texture.reset(texture);
    frame->rectInPixels = rectInPixels;
    frame->rotated = rotated;
    frame->offsetInPixels = offsetInPixels;
    frame->originalSizeInPixels = originalSizeInPixels;
    frame->autorelease();
    return frame;
}

Rect SpriteFrame::getRect() const
{
    float scale = getContentScaleFactor();
    return Rect(rectInPixels.origin / scale, rectInPixels.size / scale);
}

Point SpriteFrame::getOffset() const
{
    return offsetInPixels / getContentScaleFactor();
}

Size SpriteFrame::getOriginalSize() const
{
    return originalSizeInPixels / getContentScaleFactor();
}

} // namespace engine
