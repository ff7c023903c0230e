// MoveBy: moves the target by an offset over the duration.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

class MoveBy : public ActionInterval {
public:
    /// Autoreleased.
    static MoveBy* create(float duration, const Point& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy(float duration, const Point& deltaValue) : ActionInterval(duration), delta(deltaValue) {}

    Point delta;
    Point startPosition;
};

} // namespace engine
