// EaseSineIn: an easing that accelerates along a quarter sine wave.
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

class EaseSineIn : public ActionEase {
public:
    /// Autoreleased; null when action is null.
    static EaseSineIn* create(ActionInterval* action);

private:
    explicit EaseSineIn(ActionInterval* action) : ActionEase(action) {}
    float ease(float t) const override;
};

} // namespace engine
