#include "ZEVav/QVScrollLayerMoveY.h"

namespace quenvale {

QVScrollLayerMoveY* QVScrollLayerMoveY::create(float duration, const engine::Point& position)
{
    auto* action = new QVScrollLayerMoveY(duration, position.y);
    action->autorelease();
    return action;
}

} // namespace quenvale
