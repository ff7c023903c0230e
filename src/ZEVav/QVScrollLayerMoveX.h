// QVScrollLayerMoveX: moves only the target's x to a position over the duration, keeping
// whatever y it has at each step. Movement that others give the target meanwhile is kept
// too (the start shifts with it), so an x and a y spring-back can run on one node at once.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace quenvale {

class QVScrollLayerMoveX : public engine::ActionInterval {
public:
    /// Autoreleased; only position.x is used.
    static QVScrollLayerMoveX* create(float duration, const engine::Point& position);
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

private:
    QVScrollLayerMoveX(float duration, float x) : ActionInterval(duration), endX(x) {}

    float endX;
    float startX = 0;
    float previousX = 0;
};

} // namespace quenvale
