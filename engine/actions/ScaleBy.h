// ScaleBy: multiplies the target's scale (per axis) by factors over the duration.
#pragma once

#include "engine/actions/ScaleTo.h"

namespace engine {

class ScaleBy : public ScaleTo {
public:
    /// Autoreleased.
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;

private:
    ScaleBy(float duration, float x, float y) : ScaleTo(duration, x, y), factorX(x), factorY(y) {}

    float factorX;
    float factorY;
};

} // namespace engine
