#include "ZEVav/QVResRect.h"

#include "ZEVav/QVResCandidate.h"
#include "engine/base/Log.h"

namespace quenvale {

namespace {

engine::Rect scaled(const engine::Rect& value, float scale)
{
    return {value.origin / scale, value.size / scale};
}

} // namespace

QVResRect* QVResRect::create()
{
    auto* value = new QVResRect();
    value->autorelease();
    return value;
}

QVResRect* QVResRect::create(const engine::Rect& v320x480, const engine::Rect& v320x568,
                       const engine::Rect& v480x800, const engine::Rect& v720x1280,
                       const engine::Rect& v768x1024)
{
    const engine::Rect candidates[] = {v320x480, v320x568, v480x800, v720x1280, v768x1024};
    QVResRect* value = create();
    value->rect = candidates[rescandidate::fiveValueIndex()];
    value->found = true;
    return value;
}

QVResRect* QVResRect::create(const engine::Rect& v320x480, const engine::Rect& v320x568,
                       const engine::Rect& v480x800, const engine::Rect& v720x1280,
                       const engine::Rect& v768x1024, const engine::Rect& v768x1280)
{
    QVResRect* value = create(v320x480, v320x568, v480x800, v720x1280, v768x1024);
    value->setRect(v768x1280, kQVResolution768x1280);
    return value;
}

void QVResRect::setRect(const engine::Rect& value, QVFitResolutionType fitType)
{
    if (!rescandidate::matches(fitType))
        return;
    rect = value;
    found = true;
}

void QVResRect::setRect(const engine::Rect& value, QVResolutionType deviceType)
{
    float scale = 0;
    if (!rescandidate::matches(deviceType, scale))
        return;
    rect = scale != 0 ? scaled(value, scale) : value;
    found = true;
}

engine::Rect QVResRect::getRect() const
{
    if (!found)
        engine::log("WARNING: QVResRect can't find rect for this resolution!");
    return rect;
}

} // namespace quenvale
