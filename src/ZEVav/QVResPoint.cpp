#include "ZEVav/QVResPoint.h"

#include "ZEVav/QVResCandidate.h"
#include "engine/base/Log.h"

namespace quenvale {

namespace {

engine::Point scaled(const engine::Point& value, float scale)
{
    return value / scale;
}

} // namespace

QVResPoint* QVResPoint::create()
{
    auto* value = new QVResPoint();
    value->autorelease();
    return value;
}

QVResPoint* QVResPoint::create(const engine::Point& v320x480, const engine::Point& v320x568,
                       const engine::Point& v480x800, const engine::Point& v720x1280,
                       const engine::Point& v768x1024)
{
    const engine::Point candidates[] = {v320x480, v320x568, v480x800, v720x1280, v768x1024};
    QVResPoint* value = create();
    value->point = candidates[rescandidate::fiveValueIndex()];
    value->found = true;
    return value;
}

QVResPoint* QVResPoint::create(const engine::Point& v320x480, const engine::Point& v320x568,
                       const engine::Point& v480x800, const engine::Point& v720x1280,
                       const engine::Point& v768x1024, const engine::Point& v768x1280)
{
    QVResPoint* value = create(v320x480, v320x568, v480x800, v720x1280, v768x1024);
    value->setPoint(v768x1280, kQVResolution768x1280);
    return value;
}

void QVResPoint::setPoint(const engine::Point& value, QVFitResolutionType fitType)
{
    if (!rescandidate::matches(fitType))
        return;
    point = value;
    found = true;
}

void QVResPoint::setPoint(const engine::Point& value, QVResolutionType deviceType)
{
    float scale = 0;
    if (!rescandidate::matches(deviceType, scale))
        return;
    point = scale != 0 ? scaled(value, scale) : value;
    found = true;
}

engine::Point QVResPoint::getPoint() const
{
    if (!found)
        engine::log("WARNING: QVResPoint can't find point for this resolution!");
    return point;
}

} // namespace quenvale
