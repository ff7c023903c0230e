/*
 * Passes rectangles to a Choice, which keeps the one for the current design resolution; a later
 * match replaces an earlier one, so setRect calls depend on their order.
 */
#include "ZEVav/QVResRect.h"

namespace quenvale {

namespace {

engine::Rect scaled(const engine::Rect& value, float scale)
{
    // Origin and size are both divided, so position and extent stay in proportion: origin (16, 32)
    // with size 160 x 320 at scale 1.6 becomes (10, 20) with 100 x 200.
    return engine::Rect(value.origin / scale, value.size / scale);
}

} // namespace

QVResRect* QVResRect::create()
{
    return engine::autoreleased(new QVResRect());
}

QVResRect* QVResRect::create(const engine::Rect& v320x480, const engine::Rect& v320x568,
                       const engine::Rect& v480x800, const engine::Rect& v720x1280,
                       const engine::Rect& v768x1024)
{
    QVResRect* value = create();
    // The list must follow the index order of fiveValueIndex().
    value->rect.keepCurrent({v320x480, v320x568, v480x800, v720x1280, v768x1024});
    return value;
}

QVResRect* QVResRect::create(const engine::Rect& v320x480, const engine::Rect& v320x568,
                       const engine::Rect& v480x800, const engine::Rect& v720x1280,
                       const engine::Rect& v768x1024, const engine::Rect& v768x1280)
{
    QVResRect* value = create(v320x480, v320x568, v480x800, v720x1280, v768x1024);
    // Comes after the five-value choice so that a match overrides v480x800.
    value->setRect(v768x1280, kQVResolution768x1280);
    return value;
}

void QVResRect::setRect(const engine::Rect& value, QVFitResolutionType fitType)
{
    rect.offer(value, fitType);
}

void QVResRect::setRect(const engine::Rect& value, QVResolutionType deviceType)
{
    rect.offer(value, deviceType, scaled);
}

engine::Rect QVResRect::getRect() const
{
    return rect.get("QVResRect", "rect");
}

} // namespace quenvale
