/*
 * Maps progress through one minus a quarter cosine.
 */
#include "engine/actions/EaseSineIn.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kHalfPi = 1.57079632679f;

} // namespace

EaseSineIn* EaseSineIn::create(ActionInterval* action)
{
    return finish(new EaseSineIn(action), action);
}

float EaseSineIn::ease(float t) const
{
    // At t = 0.5 this gives about 0.293.
    return 1 - std::cos(t * kHalfPi);
}

} // namespace engine
