/*
 * Derives the offset MoveBy needs from the end position at each start.
 */
#include "engine/actions/MoveTo.h"

#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Point& position)
{
    return autoreleased(new MoveTo(duration, position));
}

void MoveTo::startWithTarget(Node* node)
{
    MoveBy::startWithTarget(node);
    // Needs startPosition from the base call above: start 30 and end 100 give 70.
    delta = endPosition - startPosition;
}

void MoveTo::update(float t)
{
    if (t == 1 && target)
        target->setPosition(endPosition);
    else
        MoveBy::update(t);
}

} // namespace engine
