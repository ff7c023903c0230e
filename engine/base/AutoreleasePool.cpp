#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

AutoreleasePool& AutoreleasePool::shared()
{
    static AutoreleasePool* pool = new AutoreleasePool();
    return *pool;
}

void AutoreleasePool::addObject(Ref* object)
{
    if (object)
        objects.push_back(object);
}

void AutoreleasePool::drain()
{
    // A destructor may autorelease more objects; take them in the same drain.
    while (!objects.empty()) {
        std::vector<Ref*> batch;
        batch.swap(objects);
        for (Ref* object : batch)
            object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const
{
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

} // namespace engine
