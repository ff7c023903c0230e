// RotateBy: turns the target by an angle (degrees, clockwise) over the duration.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class RotateBy : public ActionInterval {
public:
    /// Autoreleased.
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateBy(float duration, float degrees) : ActionInterval(duration), delta(degrees) {}

    float delta;
    float startAngle = 0;
};

} // namespace engine
