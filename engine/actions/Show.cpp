/*
 * Any update makes the target visible, whatever its time; without a target nothing happens.
 */
#include "engine/actions/Show.h"

#include "engine/scene/Node.h"

namespace engine {

Show* Show::create()
{
    return autoreleased(new Show());
}

void Show::update(float)
{
    if (target)
        target->setVisible(true);
}

} // namespace engine
