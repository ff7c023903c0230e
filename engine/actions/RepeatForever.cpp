/*
 * Steps an inner action and restarts it when done, carrying spare time into the next round.
 */
#include "engine/actions/RepeatForever.h"

#include "engine/base/Assert.h"

namespace engine {

namespace {

// A frame longer than this many rounds drops the rest rather than looping on.
constexpr int kMaxRoundsPerStep = 1000;

} // namespace

RepeatForever* RepeatForever::create(ActionInterval* action)
{
    ENGINE_ASSERT(action != nullptr);
    if (!action)
        return nullptr;
    return autoreleased(new RepeatForever(action));
}

void RepeatForever::startWithTarget(Node* node)
{
    Action::startWithTarget(node);
    inner->startWithTarget(node);
}

void RepeatForever::stop()
{
    inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt)
{
    inner->step(dt);
    // The target is tested on each pass because a step can run code that stops this action.
    for (int round = 0; round < kMaxRoundsPerStep && target && inner->isDone(); ++round) {
        // Read before the restart: 2.5 s elapsed in a 1 s round leaves 1.5 s.
        const float overshoot = inner->getElapsed() - inner->getDuration();
        inner->stop();
        inner->startWithTarget(target);
        // A zero-length round would be done again at once, so it restarts only once per step.
        if (overshoot <= 0 || inner->getDuration() <= 0)
            return;
        inner->step(overshoot);
    }
}

} // namespace engine
