// FadeIn: fades the target to full opacity over the duration, from its opacity at the start.
#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

class FadeIn : public FadeTo {
public:
    /// Autoreleased.
    static FadeIn* create(float duration);

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

} // namespace engine
