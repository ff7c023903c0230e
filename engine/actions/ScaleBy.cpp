#include "engine/actions/ScaleBy.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float factor)
{
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY)
{
    auto* action = new ScaleBy(duration, factorX, factorY);
    action->autorelease();
    return action;
}

void ScaleBy::startWithTarget(Node* node)
{
    ScaleTo::startWithTarget(node);
    endScaleX = startScaleX * factorX;
    endScaleY = startScaleY * factorY;
}

} // namespace engine
