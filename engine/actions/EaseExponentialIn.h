// EaseExponentialIn: an easing that starts very slowly and ends fast.
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

class EaseExponentialIn : public ActionEase {
public:
    /// Autoreleased; null when action is null.
    static EaseExponentialIn* create(ActionInterval* action);

private:
    explicit EaseExponentialIn(ActionInterval* action) : ActionEase(action) {}
    float ease(float t) const override;
};

} // namespace engine
