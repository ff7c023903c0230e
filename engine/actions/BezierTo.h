// BezierTo: moves the target along a cubic Bezier curve from its position at the start
// through two control points to an end point, all in the parent's space.
#pragma once

#include "engine/actions/BezierBy.h"

namespace engine {

class BezierTo : public BezierBy {
public:
    /// Autoreleased.
    static BezierTo* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    /// Ends exactly on the end point, free of rounding.
    void update(float t) override;

private:
    BezierTo(float duration, const BezierConfig& config) : BezierBy(duration, config), absolute(config) {}

    BezierConfig absolute;
};

} // namespace engine
