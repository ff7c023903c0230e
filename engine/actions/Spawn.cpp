/*
 * Starts its children together on one node and turns the shared elapsed time into each child's own
 * progress. The finished flags run parallel to the children and keep one that has reached its end
 * from being updated or stopped again in the same run.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/base/Assert.h"

namespace engine {

Spawn* Spawn::createWithList(const std::vector<FiniteTimeAction*>& list)
{
    ENGINE_ASSERT(!list.empty());
    float longest = 0;
    for (FiniteTimeAction* action : list) {
        ENGINE_ASSERT(action != nullptr);
        if (!action)
            return nullptr;
        longest = std::max(longest, action->getDuration());
    }
    if (list.empty())
        return nullptr;
    auto* spawn = new Spawn(longest);
    for (FiniteTimeAction* action : list)
        spawn->actions.emplace_back(action);
    spawn->autorelease();
    return spawn;
}

void Spawn::startWithTarget(Node* node)
{
    ActionInterval::startWithTarget(node);
    finished.assign(actions.size(), false);
    for (auto& action : actions)
        action->startWithTarget(node);
}

void Spawn::stop()
{
    for (size_t i = 0; i < actions.size(); ++i) {
        if (i < finished.size() && !finished[i])
            actions[i]->stop();
    }
    finished.assign(actions.size(), true);
    ActionInterval::stop();
}

void Spawn::update(float t)
{
    const float now = t * getDuration();
    for (size_t i = 0; i < actions.size() && target; ++i) {
        if (finished[i])
            continue;
        const float length = actions[i]->getDuration();
        // With children of 1 and 2 seconds, t = 0.25 is 0.5 seconds in, so they get 0.5 and 0.25.
        if (t < 1 && now < length - kTimeTolerance) {
            actions[i]->update(now / length);
            continue;
        }
        actions[i]->update(1);
        // That last update may have stopped this spawn, and stop() has then already stopped the
        // child.
        if (!target)
            return;
        actions[i]->stop();
        finished[i] = true;
    }
}

} // namespace engine
