// AutoreleasePool: holds the references handed over by Ref::autorelease() until it is
// drained, once per frame by the director (and by tests when they need to). A worker
// thread that makes engine objects (the HTTP client's processing thread) opens its own
// pool with a ThreadScope, so that nothing it makes lands in the main thread's pool.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
public:
    /// The calling thread's pool: its ThreadScope's if one is open, else the main one.
    static AutoreleasePool* getInstance();

    /// While it lives, getInstance() on the thread that made it is a pool of its own, drained
    /// when the scope ends.
    class ThreadScope {
    public:
        ThreadScope();
        ~ThreadScope();
        ThreadScope(const ThreadScope&) = delete;
        ThreadScope& operator=(const ThreadScope&) = delete;

    private:
        AutoreleasePool* previous;
    };

    void addObject(Ref* object);
    /// Releases every object added since the last drain, including those added while draining.
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return objects.size(); }

private:
    AutoreleasePool() = default;
    ~AutoreleasePool() = default;

    std::vector<Ref*> objects;
    // Kept between drains so that a frame's drain does not allocate.
    std::vector<Ref*> draining;
    bool isDraining = false;
};

} // namespace engine
