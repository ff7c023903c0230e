#include "engine/base/Float.h"

namespace engine {

Float* Float::create(float value)
{
    auto* object = new Float(value);
    object->autorelease();
    return object;
}

} // namespace engine
