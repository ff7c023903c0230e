/*
 * Sets the target's position in one update, whatever t is, if there is a target.
 */
#include "engine/actions/Place.h"

#include "engine/scene/Node.h"

namespace engine {

Place* Place::create(const Point& position)
{
    return autoreleased(new Place(position));
}

void Place::update(float)
{
    if (target)
        target->setPosition(position);
}

} // namespace engine
