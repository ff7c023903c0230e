/*
 * Shapes progress with a cubic that dips below zero first.
 */
#include "engine/actions/EaseBackIn.h"

#include <cmath>

namespace engine {

EaseBackIn* EaseBackIn::create(ActionInterval* action)
{
    return finish(new EaseBackIn(action), action);
}

float EaseBackIn::ease(float t) const
{
    const float s = 1.70158f;
    // At t = 0.5 this gives about -0.088.
    return t * t * ((s + 1) * t - s);
}

} // namespace engine
