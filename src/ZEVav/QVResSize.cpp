/*
 * Passes sizes to a Choice, which keeps the one for the current design resolution; a later match
 * replaces an earlier one, so setSize calls depend on their order.
 */
#include "ZEVav/QVResSize.h"

namespace quenvale {

namespace {

engine::Size scaled(const engine::Size& value, float scale)
{
    // Width and height are divided alike, which keeps the aspect ratio: 160 x 320 at scale 1.6
    // becomes 100 x 200.
    return value / scale;
}

} // namespace

QVResSize* QVResSize::create()
{
    return engine::autoreleased(new QVResSize());
}

QVResSize* QVResSize::create(const engine::Size& v320x480, const engine::Size& v320x568,
                       const engine::Size& v480x800, const engine::Size& v720x1280,
                       const engine::Size& v768x1024)
{
    QVResSize* value = create();
    // The list must follow the index order of fiveValueIndex().
    value->size.keepCurrent({v320x480, v320x568, v480x800, v720x1280, v768x1024});
    return value;
}

QVResSize* QVResSize::create(const engine::Size& v320x480, const engine::Size& v320x568,
                       const engine::Size& v480x800, const engine::Size& v720x1280,
                       const engine::Size& v768x1024, const engine::Size& v768x1280)
{
    QVResSize* value = create(v320x480, v320x568, v480x800, v720x1280, v768x1024);
    // Comes after the five-value choice so that a match overrides v480x800.
    value->setSize(v768x1280, kQVResolution768x1280);
    return value;
}

void QVResSize::setSize(const engine::Size& value, QVFitResolutionType fitType)
{
    size.offer(value, fitType);
}

void QVResSize::setSize(const engine::Size& value, QVResolutionType deviceType)
{
    size.offer(value, deviceType, scaled);
}

engine::Size QVResSize::getSize() const
{
    return size.get("QVResSize", "size");
}

} // namespace quenvale
