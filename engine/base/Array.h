// Array: an ordered list of retained objects. Null entries are refused.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Array : public Ref {
public:
    /// Autoreleased, empty.
    static Array* create();
    /// Autoreleased, with room for capacity objects.
    static Array* createWithCapacity(size_t capacity);
    /// Autoreleased copy of the list (the objects themselves are shared).
    static Array* createWithArray(const Array* other);

    size_t count() const { return objects.size(); }
    /// Null when index is out of range (and logged).
    Ref* objectAtIndex(size_t index) const;
    Ref* lastObject() const;
    /// The index of object, or -1 when absent.
    long indexOfObject(const Ref* object) const;
    bool containsObject(const Ref* object) const { return indexOfObject(object) >= 0; }

    void addObject(Ref* object);
    void addObjectsFromArray(const Array* other);
    /// index may equal count(), which appends.
    void insertObject(Ref* object, size_t index);
    void replaceObjectAtIndex(size_t index, Ref* object);
    void removeObjectAtIndex(size_t index);
    void removeObject(const Ref* object);
    void removeLastObject();
    void removeAllObjects() { objects.clear(); }

    using Storage = std::vector<RefPtr<Ref>>;
    Storage::const_iterator begin() const { return objects.begin(); }
    Storage::const_iterator end() const { return objects.end(); }

private:
    Array() = default;

    Storage objects;
};

} // namespace engine
