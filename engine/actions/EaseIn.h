// EaseIn: an easing with the progress raised to the rate: slow start for rates above 1.
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

class EaseIn : public ActionEase {
public:
    /// Autoreleased; null when action is null.
    static EaseIn* create(ActionInterval* action, float rate);

private:
    EaseIn(ActionInterval* action, float rateValue) : ActionEase(action), rate(rateValue) {}
    float ease(float t) const override;

    float rate;
};

} // namespace engine
