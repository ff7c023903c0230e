/*
 * Wraps an action so that it starts on the node held here, whatever node the wrapper itself is
 * started on. Progress passes through unscaled because the wrapper takes over the inner action's
 * duration.
 */
#include "engine/actions/TargetedAction.h"

#include "engine/base/Assert.h"
#include "engine/scene/Node.h"

namespace engine {

TargetedAction::TargetedAction(Node* node, FiniteTimeAction* action)
    : ActionInterval(action->getDuration()), forcedTarget(node), inner(action)
{
}

TargetedAction* TargetedAction::create(Node* node, FiniteTimeAction* action)
{
    ENGINE_ASSERT(node != nullptr && action != nullptr);
    // Checked before construction, since the constructor reads the action's duration.
    if (!node || !action)
        return nullptr;
    return autoreleased(new TargetedAction(node, action));
}

void TargetedAction::startWithTarget(Node* node)
{
    ActionInterval::startWithTarget(node);
    inner->startWithTarget(forcedTarget.get());
}

void TargetedAction::stop()
{
    inner->stop();
    ActionInterval::stop();
}

void TargetedAction::update(float t)
{
    inner->update(t);
}

} // namespace engine
