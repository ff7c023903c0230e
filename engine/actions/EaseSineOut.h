// EaseSineOut: an easing that decelerates along a quarter sine wave.
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

class EaseSineOut : public ActionEase {
public:
    /// Autoreleased; null when action is null.
    static EaseSineOut* create(ActionInterval* action);

private:
    explicit EaseSineOut(ActionInterval* action) : ActionEase(action) {}
    float ease(float t) const override;
};

} // namespace engine
