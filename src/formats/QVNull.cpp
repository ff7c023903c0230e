/*
 * Makes a fresh autoreleased null on each call, not a shared instance.
 */
#include "formats/QVNull.h"

namespace quenvale {

QVNull* QVNull::create()
{
    return engine::autoreleased(new QVNull());
}

} // namespace quenvale
