/*
 * Turns step times into progress from 0 to 1 and hands it to update().
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>

namespace engine {

ActionInterval::ActionInterval(float seconds)
{
    duration = std::max(seconds, 0.f);
}

void ActionInterval::startWithTarget(Node* node)
{
    FiniteTimeAction::startWithTarget(node);
    elapsed = 0;
}

void ActionInterval::step(float dt)
{
    elapsed += std::max(dt, 0.f);
    float progress = 1;
    // Within the tolerance progress is exactly 1, and a duration of 0 never reaches the division.
    if (elapsed < duration - kTimeTolerance)
        progress = std::min(1.f, elapsed / duration);
    update(progress);
}

bool ActionInterval::isDone() const
{
    return elapsed >= duration - kTimeTolerance;
}

} // namespace engine
