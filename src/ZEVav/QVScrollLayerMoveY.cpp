#include "ZEVav/QVScrollLayerMoveY.h"

#include "engine/scene/Node.h"

namespace quenvale {

QVScrollLayerMoveY* QVScrollLayerMoveY::create(float duration, const engine::Point& position)
{
    auto* action = new QVScrollLayerMoveY(duration, position.y);
    action->autorelease();
    return action;
}

void QVScrollLayerMoveY::startWithTarget(engine::Node* node)
{
    ActionInterval::startWithTarget(node);
    startY = previousY = node->getPosition().y;
}

void QVScrollLayerMoveY::update(float t)
{
    if (!target)
        return;
    const engine::Point& current = target->getPosition();
    startY += current.y - previousY;
    float y = t >= 1 ? endY : startY + (endY - startY) * t;
    target->setPosition(current.x, y);
    previousY = y;
}

} // namespace quenvale
