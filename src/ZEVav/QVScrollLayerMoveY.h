// QVScrollLayerMoveY: moves only the target's y to a position over the duration, keeping
// whatever x it has at each step (see QVScrollLayerMoveAxis).
#pragma once

#include "ZEVav/QVScrollLayerMoveAxis.h"
#include "engine/base/Geometry.h"

namespace quenvale {

class QVScrollLayerMoveY : public QVScrollLayerMoveAxis {
public:
    /// Autoreleased; only position.y is used.
    static QVScrollLayerMoveY* create(float duration, const engine::Point& position);

private:
    QVScrollLayerMoveY(float duration, float y) : QVScrollLayerMoveAxis(duration, kAxisY, y) {}
};

} // namespace quenvale
