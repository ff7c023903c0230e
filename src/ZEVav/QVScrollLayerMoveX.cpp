#include "ZEVav/QVScrollLayerMoveX.h"

#include "engine/scene/Node.h"

namespace quenvale {

QVScrollLayerMoveX* QVScrollLayerMoveX::create(float duration, const engine::Point& position)
{
    auto* action = new QVScrollLayerMoveX(duration, position.x);
    action->autorelease();
    return action;
}

void QVScrollLayerMoveX::startWithTarget(engine::Node* node)
{
    ActionInterval::startWithTarget(node);
    startX = previousX = node->getPosition().x;
}

void QVScrollLayerMoveX::update(float t)
{
    if (!target)
        return;
    const engine::Point& current = target->getPosition();
    startX += current.x - previousX;
    float x = t >= 1 ? endX : startX + (endX - startX) * t;
    target->setPosition(x, current.y);
    previousX = x;
}

} // namespace quenvale
