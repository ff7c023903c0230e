#include "engine/base/Bool.h"

namespace engine {

Bool* Bool::create(bool value)
{
    auto* object = new Bool(value);
    object->autorelease();
    return object;
}

} // namespace engine
