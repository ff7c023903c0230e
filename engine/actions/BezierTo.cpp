/*
 * Turns absolute curve points into offsets once the start is known, then leaves the path to
 * BezierBy.
 */
#include "engine/actions/BezierTo.h"

#include "engine/scene/Node.h"

namespace engine {

BezierTo* BezierTo::create(float duration, const BezierConfig& config)
{
    return autoreleased(new BezierTo(duration, config));
}

void BezierTo::startWithTarget(Node* node)
{
    BezierBy::startWithTarget(node);
    // Needs startPosition from the base call above; absolute stays unchanged, so a restart
    // elsewhere converts afresh.
    config.endPosition = absolute.endPosition - startPosition;
    config.controlPoint1 = absolute.controlPoint1 - startPosition;
    config.controlPoint2 = absolute.controlPoint2 - startPosition;
}

void BezierTo::update(float t)
{
    if (t == 1 && target)
        target->setPosition(absolute.endPosition);
    else
        BezierBy::update(t);
}

} // namespace engine
