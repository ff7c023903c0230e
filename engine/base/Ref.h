// Ref: the reference-counted base of every engine object and value object.
//
// An object starts with one reference owned by whoever made it. The usual pattern is a
// static create() that makes the object, initialises it and hands that first reference
// to the autorelease pool, so the caller gets an object that lives until the end of the
// frame unless someone retains it.
#pragma once

#include <cstddef>
#include <new>

#include "engine/base/Assert.h"
#include "engine/base/BlockPool.h"

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Inline: every kept reference, and every drain, goes through these.
    void retain()
    {
        ENGINE_ASSERT(referenceCount > 0);
        ++referenceCount;
    }
    /// Drops one reference; the object is deleted when the last one goes.
    void release()
    {
        ENGINE_ASSERT(referenceCount > 0);
        if (referenceCount == 0)
            return;
        if (--referenceCount == 0)
            delete this;
    }
    /// Hands one reference to the current autorelease pool, which releases it when drained.
    Ref* autorelease();

    unsigned int getReferenceCount() const { return referenceCount; }

    // Engine objects come and go by the thousand (value trees, actions): the small ones
    // live in the block pool. The destructor is virtual, so a delete passes the size of
    // the object's own class.
    static void* operator new(std::size_t size) { return BlockPool::allocate(size); }
    static void operator delete(void* object, std::size_t size) { BlockPool::deallocate(object, size); }
    static void* operator new(std::size_t size, std::align_val_t alignment)
    {
        return ::operator new(size, alignment);
    }
    static void operator delete(void* object, std::size_t size, std::align_val_t alignment)
    {
        ::operator delete(object, size, alignment);
    }

protected:
    Ref() = default;

private:
    unsigned int referenceCount = 1;
};

/// The end of a create(): hands a new object's first reference to the autorelease pool.
template <typename T>
T* autoreleased(T* object)
{
    object->autorelease();
    return object;
}

/// The end of a create() whose init can fail: the new object autoreleased when it was
/// initialised, otherwise released (and so deleted) and null.
template <typename T>
T* autoreleasedIfInitialized(T* object, bool initialized)
{
    if (!initialized) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

/// Casts a possibly null object to T, giving null when it is of another type.
template <typename T>
T* refCast(Ref* object)
{
    return dynamic_cast<T*>(object);
}

} // namespace engine
