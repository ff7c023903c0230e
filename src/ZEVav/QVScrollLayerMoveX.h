// QVScrollLayerMoveX: moves only the target's x to a position over the duration, keeping
// whatever y it has at each step (see QVScrollLayerMoveAxis).
#pragma once

#include "ZEVav/QVScrollLayerMoveAxis.h"
#include "engine/base/Geometry.h"

namespace quenvale {

class QVScrollLayerMoveX : public QVScrollLayerMoveAxis {
public:
    /// Autoreleased; only position.x is used.
    static QVScrollLayerMoveX* create(float duration, const engine::Point& position);

private:
    QVScrollLayerMoveX(float duration, float x) : QVScrollLayerMoveAxis(duration, kAxisX, x) {}
};

} // namespace quenvale
