/*
 * Moves one coordinate by reading it afresh at each step, shifting the start by whatever else
 * moved the node since the last step, and writing back that axis alone.
 */
#include "ZEVav/QVScrollLayerMoveAxis.h"

#include "engine/scene/Node.h"

namespace quenvale {

float QVScrollLayerMoveAxis::coordinateOf(const engine::Node* node) const
{
    const engine::Point& position = node->getPosition();
    return axis == kAxisX ? position.x : position.y;
}

void QVScrollLayerMoveAxis::startWithTarget(engine::Node* node)
{
    ActionInterval::startWithTarget(node);
    start = previous = coordinateOf(node);
}

void QVScrollLayerMoveAxis::update(float t)
{
    if (!target)
        return;
    start += coordinateOf(target) - previous;
    // The last step writes end itself, so earlier shifts cannot leave it off target.
    const float now = t >= 1 ? end : start + (end - start) * t;
    const engine::Point& current = target->getPosition();
    if (axis == kAxisX)
        target->setPosition(now, current.y);
    else
        target->setPosition(current.x, now);
    previous = now;
}

} // namespace quenvale
