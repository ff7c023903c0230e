/*
 * Records the start position and places the node at a share of the offset from it.
 */
#include "engine/actions/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Point& delta)
{
    return autoreleased(new MoveBy(duration, delta));
}

void MoveBy::startWithTarget(Node* node)
{
    ActionInterval::startWithTarget(node);
    startPosition = node->getPosition();
}

void MoveBy::update(float t)
{
    // Based on the start, not the last position, so rounding does not build up.
    if (target)
        target->setPosition(startPosition + delta * t);
}

} // namespace engine
