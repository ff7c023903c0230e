/*
 * Gives actions their defaults: done at once, with originalTarget kept after stop().
 */
#include "engine/actions/Action.h"

namespace engine {

void Action::startWithTarget(Node* node)
{
    originalTarget = target = node;
}

void Action::stop()
{
    target = nullptr;
}

void Action::update(float)
{
}

bool Action::isDone() const
{
    return true;
}

} // namespace engine
