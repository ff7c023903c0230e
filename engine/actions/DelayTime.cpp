/*
 * Makes autoreleased pauses; ActionInterval does the timing.
 */
#include "engine/actions/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration)
{
    return autoreleased(new DelayTime(duration));
}

} // namespace engine
