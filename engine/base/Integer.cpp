#include "engine/base/Integer.h"

namespace engine {

Integer* Integer::create(int value)
{
    auto* object = new Integer(value);
    object->autorelease();
    return object;
}

} // namespace engine
