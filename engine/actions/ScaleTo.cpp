#include "engine/actions/ScaleTo.h"

#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale)
{
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return autoreleased(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* node)
{
    ActionInterval::startWithTarget(node);
    startScaleX = node->getScaleX();
    startScaleY = node->getScaleY();
}

void ScaleTo::update(float t)
{
    if (!target)
        return;
    // The end is set as given, free of rounding, so a scale to 1 is exactly 1.
    target->setScaleX(t == 1 ? endScaleX : startScaleX + (endScaleX - startScaleX) * t);
    target->setScaleY(t == 1 ? endScaleY : startScaleY + (endScaleY - startScaleY) * t);
}

} // namespace engine
