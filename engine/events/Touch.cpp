#include "engine/events/Touch.h"

namespace engine {

Touch* Touch::create(int id, const Point& location)
{
    auto* touch = new Touch(id, location);
    touch->autorelease();
    return touch;
}

void Touch::moveTo(const Point& newLocation)
{
    previousLocation = location;
    location = newLocation;
}

} // namespace engine
