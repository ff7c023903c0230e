#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

namespace {
thread_local AutoreleasePool* threadPool = nullptr;
} // namespace

AutoreleasePool* AutoreleasePool::getInstance()
{
    if (threadPool)
        return threadPool;
    // Never destroyed: objects still in it at exit may belong to singletons already gone.
    static AutoreleasePool* pool = new AutoreleasePool();
    return pool;
}

AutoreleasePool::ThreadScope::ThreadScope() : previous(threadPool)
{
    threadPool = new AutoreleasePool();
}

AutoreleasePool::ThreadScope::~ThreadScope()
{
    threadPool->drain();
    delete threadPool;
    threadPool = previous;
}

void AutoreleasePool::addObject(Ref* object)
{
    if (object)
        objects.push_back(object);
}

void AutoreleasePool::drain()
{
    // A destructor may autorelease more objects, or even ask for a drain: the loop below
    // takes them all in this drain.
    if (isDraining)
        return;
    isDraining = true;
    while (!objects.empty()) {
        draining.swap(objects);
        for (Ref* object : draining)
            object->release();
        draining.clear();
    }
    isDraining = false;
}

bool AutoreleasePool::contains(const Ref* object) const
{
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

} // namespace engine
