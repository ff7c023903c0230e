/*
 * Keeps a vector of RefPtr, so an object stays retained while it is in the list. The methods that
 * add or replace refuse null with a log line, which lets a null from objectAtIndex() or
 * lastObject() mean that nothing is there. Bad indexes are turned away before the vector is
 * touched.
 */
#include "engine/base/Array.h"

#include "engine/base/Log.h"

namespace engine {

Array* Array::create()
{
    return autoreleased(new Array());
}

Array* Array::createWithCapacity(size_t capacity)
{
    Array* array = create();
    array->objects.reserve(capacity);
    return array;
}

Array* Array::createWithArray(const Array* other)
{
    Array* array = create();
    // A null source gives an empty array, not a null result.
    if (other)
        array->objects = other->objects;
    return array;
}

Ref* Array::objectAtIndex(size_t index) const
{
    if (index >= objects.size()) {
        log("Array index %zu out of range (count %zu)", index, objects.size());
        return nullptr;
    }
    return objects[index].get();
}

Ref* Array::lastObject() const
{
    return objects.empty() ? nullptr : objects.back().get();
}

// Compares addresses, not contents, and returns the first match.
long Array::indexOfObject(const Ref* object) const
{
    for (size_t i = 0; i < objects.size(); ++i) {
        if (objects[i].get() == object)
            return static_cast<long>(i);
    }
    return -1;
}

void Array::addObject(Ref* object)
{
    if (!object) {
        log("Array refuses a null object");
        return;
    }
    objects.emplace_back(object);
}

void Array::addObjectsFromArray(const Array* other)
{
    if (!other)
        return;
    // Copy first: appending an array to itself must not read what it is writing.
    Storage added = other->objects;
    objects.insert(objects.end(), added.begin(), added.end());
}

void Array::insertObject(Ref* object, size_t index)
{
    // An index equal to the count passes, since inserting at the end is valid; replacing needs an
    // existing entry.
    if (!object || index > objects.size()) {
        log("Array cannot insert at %zu (count %zu)", index, objects.size());
        return;
    }
    objects.insert(objects.begin() + static_cast<long>(index), RefPtr<Ref>(object));
}

void Array::replaceObjectAtIndex(size_t index, Ref* object)
{
    if (!object || index >= objects.size()) {
        log("Array cannot replace at %zu (count %zu)", index, objects.size());
        return;
    }
    objects[index].reset(object);
}

void Array::removeObjectAtIndex(size_t index)
{
    // Out of range is ignored without a log line.
    if (index < objects.size())
        objects.erase(objects.begin() + static_cast<long>(index));
}

void Array::removeObject(const Ref* object)
{
    // Only the first occurrence goes: removing a from [a, b, a] leaves [b, a].
    long index = indexOfObject(object);
    if (index >= 0)
        objects.erase(objects.begin() + index);
}

void Array::removeLastObject()
{
    if (!objects.empty())
        objects.pop_back();
}

} // namespace engine
