// EaseBackIn: an easing that pulls back a little before moving to the end (overshoots below 0).
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

class EaseBackIn : public ActionEase {
public:
    /// Autoreleased; null when action is null.
    static EaseBackIn* create(ActionInterval* action);

private:
    explicit EaseBackIn(ActionInterval* action) : ActionEase(action) {}
    float ease(float t) const override;
};

} // namespace engine
