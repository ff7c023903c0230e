/*
 * Makes a Double on the heap and returns it autoreleased.
 */
#include "engine/base/Double.h"

namespace engine {

Double* Double::create(double value)
{
    return autoreleased(new Double(value));
}

} // namespace engine
