/*
 * Reads the node's colour at start and blends each channel from there to the end colour.
 */
#include "engine/actions/TintTo.h"

#include "engine/scene/Node.h"

namespace engine {

namespace {

// Adding 0.5 before the cast rounds to nearest: 200 to 101 at t = 0.5 is 150.5, which becomes 151.
uint8_t mix(uint8_t from, uint8_t to, float t)
{
    float value = from + (float(to) - float(from)) * t;
    return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value + 0.5f);
}

} // namespace

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue)
{
    return autoreleased(new TintTo(duration, Color3B(red, green, blue)));
}

void TintTo::startWithTarget(Node* node)
{
    ActionInterval::startWithTarget(node);
    startColor = node->getColor();
}

void TintTo::update(float t)
{
    if (target)
        target->setColor(Color3B(mix(startColor.r, endColor.r, t), mix(startColor.g, endColor.g, t), mix(startColor.b, endColor.b, t)));
}

} // namespace engine
