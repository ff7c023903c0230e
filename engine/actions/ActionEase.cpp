#include "engine/actions/ActionEase.h"

#include "engine/base/Assert.h"

namespace engine {

ActionEase::ActionEase(ActionInterval* action)
    : ActionInterval(action ? action->getDuration() : 0), inner(action)
{
    ENGINE_ASSERT(action != nullptr);
}

void ActionEase::startWithTarget(Node* node)
{
    ActionInterval::startWithTarget(node);
    inner->startWithTarget(node);
}

void ActionEase::stop()
{
    inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t)
{
    // The ends are exact whatever the curve's rounding, so eased moves land on target.
    if (t <= 0)
        inner->update(0);
    else if (t >= 1)
        inner->update(1);
    else
        inner->update(ease(t));
}

} // namespace engine
