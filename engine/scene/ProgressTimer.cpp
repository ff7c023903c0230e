/*
 * Draws a sprite cut down to the rectangle that a percentage leaves visible. The setters for
 * percentage, midpoint and change rate clamp their input, getVisibleFraction turns the three into
 * a rectangle of fractions, and draw interpolates the sprite's quad at its corners, so picture and
 * shape are cropped together. The sprite is not added as a child: it supplies quad, tint, texture,
 * blend function and shader, while the timer's transform alone places the result.
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace engine {

namespace {

float clamp01(float value)
{
    return std::min(1.f, std::max(0.f, value));
}

// The point of a quad at fractions (fx, fy) across and up it, texture coordinates too.
QuadVertex lerpQuad(const Quad& quad, float fx, float fy)
{
    // Mixing all four corners keeps flipped and rotated frames right: in a rotated frame u changes
    // up the quad and v across it.
    auto mix = [](float a, float b, float t) { return a + (b - a) * t; };
    const QuadVertex &bl = quad.bottomLeft, &br = quad.bottomRight, &tl = quad.topLeft, &tr = quad.topRight;
    QuadVertex v;
    v.x = mix(mix(bl.x, br.x, fx), mix(tl.x, tr.x, fx), fy);
    v.y = mix(mix(bl.y, br.y, fx), mix(tl.y, tr.y, fx), fy);
    v.u = mix(mix(bl.u, br.u, fx), mix(tl.u, tr.u, fx), fy);
    v.v = mix(mix(bl.v, br.v, fx), mix(tl.v, tr.v, fx), fy);
    v.color = bl.color;
    return v;
}

} // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite)
{
    auto* timer = new ProgressTimer();
    return autoreleasedIfInitialized(timer, timer->initWithSprite(sprite));
}

bool ProgressTimer::initWithSprite(Sprite* value)
{
    if (!value || !Node::init())
        return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    setSprite(value);
    return true;
}

void ProgressTimer::setSprite(Sprite* value)
{
    sprite.reset(value);
    // The size is copied here, so a later change of the sprite's content size does not reach the
    // timer by itself.
    setContentSize(value ? value->getContentSize() : Size());
}

void ProgressTimer::setMidpoint(const Point& point)
{
    midpoint = Point(clamp01(point.x), clamp01(point.y));
}

void ProgressTimer::setBarChangeRate(const Point& rate)
{
    barChangeRate = Point(clamp01(rate.x), clamp01(rate.y));
}

void ProgressTimer::setPercentage(float percent)
{
    percentage = std::min(100.f, std::max(0.f, percent));
}

Rect ProgressTimer::getVisibleFraction() const
{
    const float alpha = percentage / 100;
    // An axis that does not change shows all of itself; one that does shows alpha of it,
    // placed so that it grows out of the midpoint.
    const float spanX = (1 - barChangeRate.x) + alpha * barChangeRate.x;
    const float spanY = (1 - barChangeRate.y) + alpha * barChangeRate.y;
    // The hidden share, 1 - span, is divided by the midpoint. At 25 percent with rate (1, 0),
    // spanX is 0.25 and spanY is 1; the left edge is 0 for midpoint x 0, 0.375 for 0.5 and 0.75
    // for 1.
    return Rect(midpoint.x * (1 - spanX), midpoint.y * (1 - spanY), spanX, spanY);
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& transform)
{
    if (!sprite || !sprite->getTexture())
        return;
    const Rect shown = getVisibleFraction();
    // At 0 percent an axis with rate 1 has span 0. With rate (0, 0) the whole sprite shows at any
    // percentage.
    if (shown.size.width <= 0 || shown.size.height <= 0)
        return;
    const Quad full = sprite->getQuad();
    Quad part;
    part.bottomLeft = lerpQuad(full, shown.getMinX(), shown.getMinY());
    part.bottomRight = lerpQuad(full, shown.getMaxX(), shown.getMinY());
    part.topLeft = lerpQuad(full, shown.getMinX(), shown.getMaxY());
    part.topRight = lerpQuad(full, shown.getMaxX(), shown.getMaxY());
    // The timer's own colour and opacity tint the sprite's.
    const Color4B own = displayedColor4B(false);
    const Color3B& spriteColor = sprite->getDisplayedColor();
    Color4B color(uint8_t(own.r * spriteColor.r / 255), uint8_t(own.g * spriteColor.g / 255),
        uint8_t(own.b * spriteColor.b / 255), uint8_t(own.a * sprite->getDisplayedOpacity() / 255));
    // Premultiplying comes last because it needs the alpha that already combines both opacities.
    part.setColor(sprite->getTexture()->hasPremultipliedAlpha() ? premultiplied(color) : color);
    for (QuadVertex* vertex : {&part.bottomLeft, &part.bottomRight, &part.topLeft, &part.topRight}) {
        const Point world = transform.apply(Point(vertex->x, vertex->y));
        vertex->x = world.x;
        vertex->y = world.y;
    }
    renderer.drawQuad(part, sprite->getTexture(), sprite->getBlendFunc(), sprite->getShaderProgram());
}

} // namespace engine
