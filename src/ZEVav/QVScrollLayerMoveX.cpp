/*
 * Builds the horizontal one-axis move from the x of a position.
 */
#include "ZEVav/QVScrollLayerMoveX.h"

namespace quenvale {

QVScrollLayerMoveX* QVScrollLayerMoveX::create(float duration, const engine::Point& position)
{
    return engine::autoreleased(new QVScrollLayerMoveX(duration, position.x));
}

} // namespace quenvale
