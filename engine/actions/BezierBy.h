// BezierBy: moves the target along a cubic Bezier curve whose control points and end
// are offsets from the start position.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

struct BezierConfig {
    Point endPosition;
    Point controlPoint1;
    Point controlPoint2;
};

class BezierBy : public ActionInterval {
public:
    /// Autoreleased.
    static BezierBy* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    BezierBy(float duration, const BezierConfig& value) : ActionInterval(duration), config(value) {}

    /// Offsets from the start, used while running.
    BezierConfig config;
    Point startPosition;
};

} // namespace engine
