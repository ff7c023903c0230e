/*
 * Passes points to a Choice, which keeps the one for the current design resolution; a later match
 * replaces an earlier one, so the order of the calls matters.
 */
#include "ZEVav/QVResPoint.h"

namespace quenvale {

namespace {

engine::Point scaled(const engine::Point& value, float scale)
{
    // Both coordinates are divided: (48, 80) at scale 1.6 becomes (30, 50).
    return value / scale;
}

} // namespace

QVResPoint* QVResPoint::create()
{
    return engine::autoreleased(new QVResPoint());
}

QVResPoint* QVResPoint::create(const engine::Point& v320x480, const engine::Point& v320x568,
                       const engine::Point& v480x800, const engine::Point& v720x1280,
                       const engine::Point& v768x1024)
{
    QVResPoint* value = create();
    // The list must follow the index order of fiveValueIndex().
    value->point.keepCurrent({v320x480, v320x568, v480x800, v720x1280, v768x1024});
    return value;
}

QVResPoint* QVResPoint::create(const engine::Point& v320x480, const engine::Point& v320x568,
                       const engine::Point& v480x800, const engine::Point& v720x1280,
                       const engine::Point& v768x1024, const engine::Point& v768x1280)
{
    QVResPoint* value = create(v320x480, v320x568, v480x800, v720x1280, v768x1024);
    // Comes after the five-value choice so that a match overrides v480x800.
    value->setPoint(v768x1280, kQVResolution768x1280);
    return value;
}

void QVResPoint::setPoint(const engine::Point& value, QVFitResolutionType fitType)
{
    point.offer(value, fitType);
}

void QVResPoint::setPoint(const engine::Point& value, QVResolutionType deviceType)
{
    point.offer(value, deviceType, scaled);
}

engine::Point QVResPoint::getPoint() const
{
    // Returned as a copy, so changing it leaves the kept point alone.
    return point.get("QVResPoint", "point");
}

} // namespace quenvale
