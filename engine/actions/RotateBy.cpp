/*
 * Adds the whole turn, scaled by t, to the rotation read at start, so the frames' rounding errors
 * do not build up.
 */
#include "engine/actions/RotateBy.h"

#include "engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees)
{
    return autoreleased(new RotateBy(duration, degrees));
}

void RotateBy::startWithTarget(Node* node)
{
    ActionInterval::startWithTarget(node);
    startAngle = node->getRotation();
}

void RotateBy::update(float t)
{
    if (target)
        target->setRotation(startAngle + delta * t);
}

} // namespace engine
