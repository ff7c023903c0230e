// FadeOut: fades the target to transparent over the duration, from its opacity at the start.
#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

class FadeOut : public FadeTo {
public:
    /// Autoreleased.
    static FadeOut* create(float duration);

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

} // namespace engine
