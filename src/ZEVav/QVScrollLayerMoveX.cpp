#include "ZEVav/QVScrollLayerMoveX.h"

namespace quenvale {

QVScrollLayerMoveX* QVScrollLayerMoveX::create(float duration, const engine::Point& position)
{
    auto* action = new QVScrollLayerMoveX(duration, position.x);
    action->autorelease();
    return action;
}

} // namespace quenvale
