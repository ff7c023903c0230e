/*
 * Builds the vertical one-axis move from the y of a position.
 */
#include "ZEVav/QVScrollLayerMoveY.h"

namespace quenvale {

QVScrollLayerMoveY* QVScrollLayerMoveY::create(float duration, const engine::Point& position)
{
    return engine::autoreleased(new QVScrollLayerMoveY(duration, position.y));
}

} // namespace quenvale
