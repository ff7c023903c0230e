/*
 * Turns a step of any length into one update at full progress.
 */
#include "engine/actions/ActionInstant.h"

namespace engine {

void ActionInstant::step(float)
{
    update(1);
}

} // namespace engine
