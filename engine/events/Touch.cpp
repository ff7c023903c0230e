/*
 * Hands out autoreleased touches and shifts the old location back before each move.
 */
#include "engine/events/Touch.h"

namespace engine {

Touch* Touch::create(int id, const Point& location)
{
    return autoreleased(new Touch(id, location));
}

void Touch::moveTo(const Point& newLocation)
{
    previousLocation = location;
    location = newLocation;
}

} // namespace engine
