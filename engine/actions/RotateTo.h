// RotateTo: turns the target to an angle (degrees, clockwise) the short way round.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class RotateTo : public ActionInterval {
public:
    /// Autoreleased.
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateTo(float duration, float degrees) : ActionInterval(duration), endAngle(degrees) {}

    float endAngle;
    float startAngle = 0;
    float delta = 0;
};

} // namespace engine
