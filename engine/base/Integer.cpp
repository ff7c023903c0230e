/*
 * Makes Integer objects whose first reference the autorelease pool already holds.
 */
#include "engine/base/Integer.h"

namespace engine {

Integer* Integer::create(int value)
{
    return autoreleased(new Integer(value));
}

} // namespace engine
