/*
 * Raises progress to the power of rate.
 */
#include "engine/actions/EaseIn.h"

#include <cmath>

namespace engine {

EaseIn* EaseIn::create(ActionInterval* action, float rate)
{
    return finish(new EaseIn(action, rate), action);
}

float EaseIn::ease(float t) const
{
    // Rate 2 turns 0.5 into 0.25.
    return std::pow(t, rate);
}

} // namespace engine
