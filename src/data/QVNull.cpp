/*
 * Makes autoreleased QVNull objects, which QVJsonWriter writes as null.
 */
#include "data/QVNull.h"

namespace quenvale {

QVNull* QVNull::create()
{
    auto* null = new QVNull();
    null->autorelease();
    return null;
}

} // namespace quenvale
