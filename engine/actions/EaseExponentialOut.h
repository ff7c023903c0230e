// EaseExponentialOut: an easing that starts fast and settles very slowly.
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

class EaseExponentialOut : public ActionEase {
public:
    /// Autoreleased; null when action is null.
    static EaseExponentialOut* create(ActionInterval* action);

private:
    explicit EaseExponentialOut(ActionInterval* action) : ActionEase(action) {}
    float ease(float t) const override;
};

} // namespace engine
