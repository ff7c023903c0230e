// EaseSineInOut: an easing that accelerates, then decelerates, along half a sine wave.
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

class EaseSineInOut : public ActionEase {
public:
    /// Autoreleased; null when action is null.
    static EaseSineInOut* create(ActionInterval* action);

private:
    explicit EaseSineInOut(ActionInterval* action) : ActionEase(action) {}
    float ease(float t) const override;
};

} // namespace engine
