/*
 * Raises progress to the inverse of rate.
 */
#include "engine/actions/EaseOut.h"

#include <cmath>

namespace engine {

EaseOut* EaseOut::create(ActionInterval* action, float rate)
{
    return finish(new EaseOut(action, rate), action);
}

float EaseOut::ease(float t) const
{
    // Rate 2 turns 0.25 into 0.5.
    return std::pow(t, 1 / rate);
}

} // namespace engine
