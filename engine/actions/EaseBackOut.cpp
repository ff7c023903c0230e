/*
 * Shapes progress with a cubic that passes 1 and returns.
 */
#include "engine/actions/EaseBackOut.h"

#include <cmath>

namespace engine {

EaseBackOut* EaseBackOut::create(ActionInterval* action)
{
    return finish(new EaseBackOut(action), action);
}

float EaseBackOut::ease(float t) const
{
    const float s = 1.70158f;
    const float u = t - 1;
    // At t = 0.5 this already gives about 1.088.
    return u * u * ((s + 1) * u + s) + 1;
}

} // namespace engine
