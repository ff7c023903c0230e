// QVScrollLayerMoveY: moves only the target's y to a position over the duration, keeping
// whatever x it has at each step. Movement that others give the target meanwhile is kept
// too (the start shifts with it), so an x and a y spring-back can run on one node at once.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace quenvale {

class QVScrollLayerMoveY : public engine::ActionInterval {
public:
    /// Autoreleased; only position.y is used.
    static QVScrollLayerMoveY* create(float duration, const engine::Point& position);
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

private:
    QVScrollLayerMoveY(float duration, float y) : ActionInterval(duration), endY(y) {}

    float endY;
    float startY = 0;
    float previousY = 0;
};

} // namespace quenvale
