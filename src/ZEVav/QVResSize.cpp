#include "ZEVav/QVResSize.h"

#include "ZEVav/QVResCandidate.h"
#include "engine/base/Log.h"

namespace quenvale {

namespace {

engine::Size scaled(const engine::Size& value, float scale)
{
    return value / scale;
}

} // namespace

QVResSize* QVResSize::create()
{
    auto* value = new QVResSize();
    value->autorelease();
    return value;
}

QVResSize* QVResSize::create(const engine::Size& v320x480, const engine::Size& v320x568,
                       const engine::Size& v480x800, const engine::Size& v720x1280,
                       const engine::Size& v768x1024)
{
    const engine::Size candidates[] = {v320x480, v320x568, v480x800, v720x1280, v768x1024};
    QVResSize* value = create();
    value->size = candidates[rescandidate::fiveValueIndex()];
    value->found = true;
    return value;
}

QVResSize* QVResSize::create(const engine::Size& v320x480, const engine::Size& v320x568,
                       const engine::Size& v480x800, const engine::Size& v720x1280,
                       const engine::Size& v768x1024, const engine::Size& v768x1280)
{
    QVResSize* value = create(v320x480, v320x568, v480x800, v720x1280, v768x1024);
    value->setSize(v768x1280, kQVResolution768x1280);
    return value;
}

void QVResSize::setSize(const engine::Size& value, QVFitResolutionType fitType)
{
    if (!rescandidate::matches(fitType))
        return;
    size = value;
    found = true;
}

void QVResSize::setSize(const engine::Size& value, QVResolutionType deviceType)
{
    float scale = 0;
    if (!rescandidate::matches(deviceType, scale))
        return;
    size = scale != 0 ? scaled(value, scale) : value;
    found = true;
}

engine::Size QVResSize::getSize() const
{
    if (!found)
        engine::log("WARNING: QVResSize can't find size for this resolution!");
    return size;
}

} // namespace quenvale
