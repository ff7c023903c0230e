/*
 * Moves a node along a cubic curve: the start call records the node's position, and each update
 * adds the curve's offset for t to it.
 */
#include "engine/actions/BezierBy.h"

#include "engine/scene/Node.h"

namespace engine {

namespace {

float bezierAt(float a, float b, float c, float d, float t)
{
    const float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}

} // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config)
{
    return autoreleased(new BezierBy(duration, config));
}

void BezierBy::startWithTarget(Node* node)
{
    ActionInterval::startWithTarget(node);
    startPosition = node->getPosition();
}

void BezierBy::update(float t)
{
    if (!target)
        return;
    // The first curve value is 0 because the points are offsets; with controls 0 and 10 and end
    // 10, t = 0.5 gives 5.
    float x = bezierAt(0, config.controlPoint1.x, config.controlPoint2.x, config.endPosition.x, t);
    float y = bezierAt(0, config.controlPoint1.y, config.controlPoint2.y, config.endPosition.y, t);
    target->setPosition(startPosition + Point(x, y));
}

} // namespace engine
