// ScaleTo: scales the target to a scale (per axis) over the duration.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class ScaleTo : public ActionInterval {
public:
    /// Autoreleased.
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float duration, float x, float y) : ActionInterval(duration), endScaleX(x), endScaleY(y) {}

    float endScaleX;
    float endScaleY;
    float startScaleX = 1;
    float startScaleY = 1;
};

} // namespace engine
