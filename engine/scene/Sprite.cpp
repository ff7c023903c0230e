/*
 * Turns a rectangle of a texture into a coloured quad for the renderer. The init and frame methods
 * lead to setTexture, which picks the blend function, and setTextureRect, which stores the
 * rectangle and derives content size and trim offset. At draw time getQuad builds positions from
 * that state, updateTextureCoords adds texture coordinates, and worldQuad applies the node's
 * transform. Rectangles are held in points; the content scale factor converts them to pixels where
 * the texture or a new frame needs them.
 */
#include "engine/scene/Sprite.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/render/ContentScale.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// Takes over the reference that new gives. A failed init releases it at once; otherwise the
// autorelease pool gets it, so a caller who keeps the sprite must retain it or add it to a parent.
template <typename Init>
Sprite* makeSprite(Sprite* sprite, Init init)
{
    if (!init(sprite)) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

} // namespace

Sprite* Sprite::create()
{
    return makeSprite(new Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& file)
{
    return makeSprite(new Sprite(), [&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    return makeSprite(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect)
{
    return makeSprite(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture, rect, false); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    return makeSprite(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        log("Assert failed: Invalid spriteFrameName: %s", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

bool Sprite::init()
{
    return initWithTexture(nullptr, Rect(), false);
}

bool Sprite::initWithTexture(Texture2D* newTexture, const Rect& rect, bool rotated)
{
    if (!Node::init())
        return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    flipX = flipY = false;
    offsetPosition = Point();
    setTexture(newTexture);
    // Comes after the flips are cleared, because setTextureRect reads them when it works out
    // offsetPosition.
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithTexture(Texture2D* newTexture)
{
    if (!newTexture)
        return false;
    Size size = newTexture->getContentSize();
    return initWithTexture(newTexture, Rect(0, 0, size.width, size.height), false);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame)
        return false;
    if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated()))
        return false;
    // The init above sized the content to the trimmed rectangle; this replaces that with the
    // frame's original size and applies its trim offset.
    setDisplayFrame(frame);
    return true;
}

bool Sprite::initWithFile(const std::string& file)
{
    // A picture that cannot be loaded has had its one line, naming the file and the reason.
    Texture2D* loaded = TextureCache::getInstance()->addImage(file);
    return loaded && initWithTexture(loaded);
}

void Sprite::setTexture(Texture2D* newTexture)
{
    // A held frame of another texture is let go. The rectangle stays as it was, so a caller
    // changing to a texture of another layout must set that too.
    if (shownFrame && shownFrame->getTexture() != newTexture)
        shownFrame = nullptr;
    texture.reset(newTexture);
    const bool premultiplied = !newTexture || newTexture->hasPremultipliedAlpha();
    blendFunc = premultiplied ? BlendFunc::alphaPremultiplied() : BlendFunc::alphaNonPremultiplied();
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize)
{
    textureRect = rect;
    textureRectRotated = rotated;
    setContentSize(untrimmedSize);
    const float scale = getContentScaleFactor();
    Point offset = unflippedOffsetInPixels / scale;
    if (flipX)
        offset.x = -offset.x;
    if (flipY)
        offset.y = -offset.y;
    // The offset is measured between centres, and this converts it to the rectangle's bottom left
    // corner. At scale 1, a 60 x 40 rectangle in 100 x 80 content with offset (5, -10) starts at
    // (25, 10). With flipX the x becomes -5 + 20 = 15, which was the right margin before.
    offsetPosition = Point(offset.x + (untrimmedSize.width - rect.size.width) / 2,
        offset.y + (untrimmedSize.height - rect.size.height) / 2);
}

void Sprite::setDisplayFrame(SpriteFrame* frame)
{
    if (!frame)
        return;
    // Stored first because setTextureRect below reads it.
    unflippedOffsetInPixels = frame->getOffsetInPixels();
    if (frame->getTexture() != texture.get())
        setTexture(frame->getTexture());
    shownFrame.reset(frame);
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const
{
    // Trim offset and untrimmed size are not compared: frames that differ only in those count as
    // the same.
    return frame && frame->getTexture() == texture.get() && frame->getRect() == textureRect &&
           frame->isRotated() == textureRectRotated;
}

SpriteFrame* Sprite::displayFrame() const
{
    if (!texture)
        return nullptr;
    // After a direct setTextureRect call the held frame may no longer match, and then a new one is
    // built from the current state.
    if (isFrameDisplayed(shownFrame.get()))
        return shownFrame.get();
    const float scale = getContentScaleFactor();
    Rect pixels(textureRect.origin * scale, textureRect.size * scale);
    // The unflipped offset goes in, so a sprite given this frame applies its own flips once.
    return SpriteFrame::createWithTexture(texture.get(), pixels, textureRectRotated, unflippedOffsetInPixels,
        getContentSize() * scale);
}

void Sprite::setFlipX(bool flip)
{
    if (flipX == flip)
        return;
    flipX = flip;
    // Setting the same rectangle again recomputes the mirrored trim offset. The picture itself is
    // mirrored in updateTextureCoords.
    setTextureRect(textureRect, textureRectRotated, getContentSize());
}

void Sprite::setFlipY(bool flip)
{
    if (flipY == flip)
        return;
    flipY = flip;
    setTextureRect(textureRect, textureRectRotated, getContentSize());
}

void Sprite::updateTextureCoords(Quad& quad) const
{
    if (!texture)
        return;
    const float scale = getContentScaleFactor();
    const float wide = float(texture->getPixelsWide());
    const float high = float(texture->getPixelsHigh());
    const Rect r(textureRect.origin * scale, textureRect.size * scale);
    // A rotated frame stands in the texture turned a quarter clockwise: its upright
    // width runs down the texture.
    const float spanX = textureRectRotated ? r.size.height : r.size.width;
    const float spanY = textureRectRotated ? r.size.width : r.size.height;
    // For a rotated 30 x 40 rectangle at (10, 20) in a 100 x 100 texture, at scale 1, the spans
    // are 40 and 30: left 0.1, right 0.5, top 0.2, bottom 0.5.
    float left = r.origin.x / wide, right = (r.origin.x + spanX) / wide;
    float top = r.origin.y / high, bottom = (r.origin.y + spanY) / high;
    if (!textureRectRotated) {
        if (flipX)
            std::swap(left, right);
        if (flipY)
            std::swap(top, bottom);
        // v grows downwards in the texture while y grows upwards in the node, so the bottom
        // corners take the larger v.
        quad.bottomLeft.u = left, quad.bottomLeft.v = bottom;
        quad.bottomRight.u = right, quad.bottomRight.v = bottom;
        quad.topLeft.u = left, quad.topLeft.v = top;
        quad.topRight.u = right, quad.topRight.v = top;
        return;
    }
    // The upright horizontal axis runs along v here, so each flip swaps the opposite pair from the
    // unrotated case.
    if (flipX)
        std::swap(top, bottom);
    if (flipY)
        std::swap(left, right);
    // Undoes the quarter turn: the upright bottom left is the stored top left, and the upright top
    // left is the stored top right.
    quad.bottomLeft.u = left, quad.bottomLeft.v = top;
    quad.bottomRight.u = left, quad.bottomRight.v = bottom;
    quad.topLeft.u = right, quad.topLeft.v = top;
    quad.topRight.u = right, quad.topRight.v = bottom;
}

Quad Sprite::getQuad() const
{
    Quad quad;
    // The quad covers only the trimmed rectangle, not the content size. Flips need no handling
    // here because offsetPosition is already mirrored.
    const float x1 = offsetPosition.x, y1 = offsetPosition.y;
    const float x2 = x1 + textureRect.size.width, y2 = y1 + textureRect.size.height;
    quad.bottomLeft.x = x1, quad.bottomLeft.y = y1;
    quad.bottomRight.x = x2, quad.bottomRight.y = y1;
    quad.topLeft.x = x1, quad.topLeft.y = y2;
    quad.topRight.x = x2, quad.topRight.y = y2;
    updateTextureCoords(quad);
    // The colour is premultiplied under the same condition setTexture uses to choose the blend
    // function; the two must agree or faded sprites blend wrongly.
    quad.setColor(displayedColor4B(!texture || texture->hasPremultipliedAlpha()));
    return quad;
}

Quad Sprite::worldQuad(const AffineTransform& transform) const
{
    Quad quad = getQuad();
    for (QuadVertex* vertex : {&quad.bottomLeft, &quad.bottomRight, &quad.topLeft, &quad.topRight}) {
        Point world = transform.apply(Point(vertex->x, vertex->y));
        vertex->x = world.x;
        vertex->y = world.y;
    }
    return quad;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform)
{
    if (!texture || textureRect.size.width <= 0 || textureRect.size.height <= 0)
        return;
    renderer.drawQuad(worldQuad(transform), texture.get(), blendFunc, shaderProgram.get());
}

} // namespace engine
