/*
 * Maps progress through half a cosine wave, symmetric about the middle.
 */
#include "engine/actions/EaseSineInOut.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kHalfPi = 1.57079632679f;

} // namespace

EaseSineInOut* EaseSineInOut::create(ActionInterval* action)
{
    return finish(new EaseSineInOut(action), action);
}

float EaseSineInOut::ease(float t) const
{
    // t = 0.25 gives about 0.146, t = 0.5 gives 0.5.
    return -0.5f * (std::cos(2 * kHalfPi * t) - 1);
}

} // namespace engine
