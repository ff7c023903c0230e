/*
 * Halves the remaining distance with each tenth of t.
 */
#include "engine/actions/EaseExponentialOut.h"

#include <cmath>

namespace engine {

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action)
{
    return finish(new EaseExponentialOut(action), action);
}

float EaseExponentialOut::ease(float t) const
{
    if (t <= 0)
        return 0;
    // The formula reaches only about 0.999 at t = 1.
    if (t >= 1)
        return 1;
    return 1 - std::pow(2.f, -10 * t);
}

} // namespace engine
