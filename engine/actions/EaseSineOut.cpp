/*
 * Maps progress through the first quarter of a sine.
 */
#include "engine/actions/EaseSineOut.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kHalfPi = 1.57079632679f;

} // namespace

EaseSineOut* EaseSineOut::create(ActionInterval* action)
{
    return finish(new EaseSineOut(action), action);
}

float EaseSineOut::ease(float t) const
{
    // At t = 0.5 this gives about 0.707.
    return std::sin(t * kHalfPi);
}

} // namespace engine
