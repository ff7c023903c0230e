#include "engine/actions/Repeat.h"

#include <algorithm>

#include "engine/base/Assert.h"

namespace engine {

Repeat::Repeat(FiniteTimeAction* action, unsigned count)
    : ActionInterval(action->getDuration() * count), inner(action), times(count)
{
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times)
{
    ENGINE_ASSERT(action != nullptr);
    if (!action)
        return nullptr;
    return autoreleased(new Repeat(action, times));
}

void Repeat::startWithTarget(Node* node)
{
    ActionInterval::startWithTarget(node);
    completed = 0;
    if (times > 0)
        inner->startWithTarget(node);
}

void Repeat::stop()
{
    if (completed < times)
        inner->stop();
    completed = times;
    ActionInterval::stop();
}

void Repeat::update(float t)
{
    const float now = t * getDuration();
    const float round = inner->getDuration();
    // Close every round that has been passed (all of them at t = 1), so each round's
    // end, and any call in it, happens exactly once.
    while (completed < times && (t >= 1 || now >= round * (completed + 1) - kTimeTolerance)) {
        inner->update(1);
        if (!target)
            return;
        inner->stop();
        ++completed;
        if (completed < times)
            inner->startWithTarget(target);
    }
    if (completed < times)
        inner->update(round > 0 ? std::min(1.f, std::max(0.f, now / round - completed)) : 1);
}

} // namespace engine
