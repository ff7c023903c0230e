/*
 * Passes one reference to the autorelease pool without changing the count, and returns the same
 * object so that calls can be chained.
 */
#include "engine/base/Ref.h"

#include "engine/base/Assert.h"
#include "engine/base/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain()
{
    ENGINE_ASSERT(referenceCount > 0);
    ++referenceCount;
}

void Ref::release()
{
    ENGINE_ASSERT(referenceCount > 0);
    if (referenceCount == 0)
        return;
    if (--referenceCount == 0)
        delete this;
}

Ref* Ref::autorelease()
{
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

} // namespace engine
