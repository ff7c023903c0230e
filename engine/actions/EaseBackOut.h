// EaseBackOut: an easing that moves past the end and comes back to it (overshoots above 1).
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

class EaseBackOut : public ActionEase {
public:
    /// Autoreleased; null when action is null.
    static EaseBackOut* create(ActionInterval* action);

private:
    explicit EaseBackOut(ActionInterval* action) : ActionEase(action) {}
    float ease(float t) const override;
};

} // namespace engine
