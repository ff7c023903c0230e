#include "engine/actions/Sequence.h"

#include <algorithm>

#include "engine/base/Assert.h"

namespace engine {

Sequence* Sequence::createWithList(const std::vector<FiniteTimeAction*>& list)
{
    ENGINE_ASSERT(!list.empty());
    float total = 0;
    for (FiniteTimeAction* action : list) {
        ENGINE_ASSERT(action != nullptr);
        if (!action)
            return nullptr;
        total += action->getDuration();
    }
    if (list.empty())
        return nullptr;
    auto* sequence = new Sequence(total);
    float start = 0;
    for (FiniteTimeAction* action : list) {
        sequence->actions.emplace_back(action);
        sequence->startTimes.push_back(start);
        start += action->getDuration();
    }
    sequence->autorelease();
    return sequence;
}

void Sequence::startWithTarget(Node* node)
{
    ActionInterval::startWithTarget(node);
    current = 0;
    currentStarted = false;
}

void Sequence::stop()
{
    if (current < actions.size() && currentStarted)
        actions[current]->stop();
    currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float t)
{
    const float now = t * getDuration();
    // Finish every action whose end has been reached (at t = 1 all of them), then give
    // the one in progress its share of the time.
    while (current < actions.size()) {
        FiniteTimeAction* action = actions[current].get();
        if (!currentStarted) {
            action->startWithTarget(target);
            currentStarted = true;
        }
        const float begin = startTimes[current];
        const float length = action->getDuration();
        if (t < 1 && now < begin + length - kTimeTolerance) {
            action->update(length > 0 ? std::max(0.f, now - begin) / length : 1);
            return;
        }
        action->update(1);
        // A call may have stopped this sequence (the target's actions were removed).
        if (!target)
            return;
        action->stop();
        ++current;
        currentStarted = false;
    }
}

} // namespace engine
