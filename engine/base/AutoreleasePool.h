// AutoreleasePool: holds the references handed over by Ref::autorelease() until it is
// drained, once per frame by the director (and by tests when they need to).
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();

    void addObject(Ref* object);
    /// Releases every object added since the last drain, including those added while draining.
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return objects.size(); }

private:
    AutoreleasePool() = default;

    std::vector<Ref*> objects;
    // Kept between drains so that a frame's drain does not allocate.
    std::vector<Ref*> draining;
    bool isDraining = false;
};

} // namespace engine
