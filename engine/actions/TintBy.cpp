/*
 * Reads the node's colour at start and sets each channel from that and its signed delta.
 */
#include "engine/actions/TintBy.h"

#include "engine/scene/Node.h"

namespace engine {

namespace {

uint8_t shifted(uint8_t from, short delta, float t)
{
    // Clamped before the cast and rounded to nearest: 200 with delta 100 gives 250 at t = 0.5 and
    // 255, not 300, at t = 1.
    float value = from + delta * t;
    return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value + 0.5f);
}

} // namespace

TintBy* TintBy::create(float duration, short deltaRed, short deltaGreen, short deltaBlue)
{
    return autoreleased(new TintBy(duration, deltaRed, deltaGreen, deltaBlue));
}

void TintBy::startWithTarget(Node* node)
{
    ActionInterval::startWithTarget(node);
    startColor = node->getColor();
}

void TintBy::update(float t)
{
    if (target)
        target->setColor(Color3B(shifted(startColor.r, deltaRed, t), shifted(startColor.g, deltaGreen, t), shifted(startColor.b, deltaBlue, t)));
}

} // namespace engine
