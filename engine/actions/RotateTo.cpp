#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees)
{
    return autoreleased(new RotateTo(duration, degrees));
}

void RotateTo::startWithTarget(Node* node)
{
    ActionInterval::startWithTarget(node);
    // Compare angles within one turn so that 350 to 10 goes 20 degrees forwards.
    startAngle = std::fmod(node->getRotation(), 360.f);
    delta = std::fmod(endAngle, 360.f) - startAngle;
    if (delta > 180)
        delta -= 360;
    if (delta < -180)
        delta += 360;
}

void RotateTo::update(float t)
{
    if (!target)
        return;
    // The end is the angle asked for, not an equal angle a turn away.
    target->setRotation(t == 1 ? endAngle : startAngle + delta * t);
}

} // namespace engine
