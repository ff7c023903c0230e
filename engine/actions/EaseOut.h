// EaseOut: an easing with the progress raised to 1 / rate: slow end for rates above 1.
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

class EaseOut : public ActionEase {
public:
    /// Autoreleased; null when action is null.
    static EaseOut* create(ActionInterval* action, float rate);

private:
    EaseOut(ActionInterval* action, float rateValue) : ActionEase(action), rate(rateValue) {}
    float ease(float t) const override;

    float rate;
};

} // namespace engine
