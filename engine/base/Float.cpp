/*
 * Makes a Float on the heap and returns it autoreleased.
 */
#include "engine/base/Float.h"

namespace engine {

Float* Float::create(float value)
{
    return autoreleased(new Float(value));
}

} // namespace engine
