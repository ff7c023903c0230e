// RefPtr<T>: a kept reference to a Ref object. Holding one retains the object; the
// destructor, reset() and assignment release it. No implicit conversion to T* or bool:
// call get() and compare with nullptr where needed.
#pragma once

#include <cstddef>
#include <utility>

namespace engine {

template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    explicit RefPtr(T* object) : pointer(object)
    {
        if (pointer)
            pointer->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.pointer) {}
    RefPtr(RefPtr&& other) noexcept : pointer(other.pointer) { other.pointer = nullptr; }
    template <typename U>
    RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& other)
    {
        reset(other.pointer);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept
    {
        if (this != &other) {
            reset();
            pointer = other.pointer;
            other.pointer = nullptr;
        }
        return *this;
    }
    RefPtr& operator=(std::nullptr_t)
    {
        reset();
        return *this;
    }

    /// Retains the new object before releasing the old one, so self-assignment is safe.
    void reset(T* object = nullptr)
    {
        if (object)
            object->retain();
        T* old = pointer;
        pointer = object;
        if (old)
            old->release();
    }

    T* get() const { return pointer; }
    T* operator->() const { return pointer; }
    T& operator*() const { return *pointer; }
    explicit operator bool() const { return pointer != nullptr; }

    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.pointer == b.pointer; }
    friend bool operator!=(const RefPtr& a, const RefPtr& b) { return a.pointer != b.pointer; }
    friend bool operator==(const RefPtr& a, std::nullptr_t) { return a.pointer == nullptr; }
    friend bool operator!=(const RefPtr& a, std::nullptr_t) { return a.pointer != nullptr; }

private:
    T* pointer = nullptr;
};

/// Wraps a freshly made object (reference count 1) without another retain.
template <typename T>
RefPtr<T> adoptRef(T* object)
{
    RefPtr<T> kept(object);
    if (object)
        object->release();
    return kept;
}

} // namespace engine
