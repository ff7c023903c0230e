/*
 * Leaves the interpolation to ScaleTo and only works out its end scales at start: a start scale of
 * 2 with factor 1.5 ends at 3.
 */
#include "engine/actions/ScaleBy.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float factor)
{
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY)
{
    return autoreleased(new ScaleBy(duration, factorX, factorY));
}

void ScaleBy::startWithTarget(Node* node)
{
    ScaleTo::startWithTarget(node);
    endScaleX = startScaleX * factorX;
    endScaleY = startScaleY * factorY;
}

} // namespace engine
