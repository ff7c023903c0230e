/*
 * Sets the target visible on update, whatever progress it is given.
 */
#include "engine/actions/Show.h"

#include "engine/scene/Node.h"

namespace engine {

Show* Show::create()
{
    auto* action = new Show();
    action->autorelease();
    return action;
}

void Show::update(float)
{
    if (target)
        target->setVisible(true);
}

} // namespace engine
