#include "engine/base/Double.h"

namespace engine {

Double* Double::create(double value)
{
    auto* object = new Double(value);
    object->autorelease();
    return object;
}

} // namespace engine
