/*
 * Records the opacity at the start and blends linearly from it to the end value.
 */
#include "engine/actions/FadeTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity)
{
    return autoreleased(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* node)
{
    ActionInterval::startWithTarget(node);
    startOpacity = node->getOpacity();
}

void FadeTo::update(float t)
{
    if (!target)
        return;
    float value = startOpacity + (float(endOpacity) - float(startOpacity)) * t;
    // Clamped before the cast because t can overshoot: from 255 to 0, t = 1.1 gives -25.5, stored
    // as 0.
    target->setOpacity(static_cast<uint8_t>(std::lround(std::fmin(std::fmax(value, 0.f), 255.f))));
}

} // namespace engine
