/*
 * Makes a Bool on the heap and returns it autoreleased.
 */
#include "engine/base/Bool.h"

namespace engine {

Bool* Bool::create(bool value)
{
    return autoreleased(new Bool(value));
}

} // namespace engine
