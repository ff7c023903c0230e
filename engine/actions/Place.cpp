#include "engine/actions/Place.h"

#include "engine/scene/Node.h"

namespace engine {

Place* Place::create(const Point& position)
{
    auto* action = new Place(position);
    action->autorelease();
    return action;
}

void Place::update(float)
{
    if (target)
        target->setPosition(position);
}

} // namespace engine
