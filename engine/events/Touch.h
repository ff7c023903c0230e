// Touch: one finger on the screen, from the moment it goes down until it is lifted.
// Locations are in world (design) points, origin bottom-left, as nodes use them.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Touch : public Ref {
public:
    /// Autoreleased.
    static Touch* create(int id, const Point& location);

    int getID() const { return id; }
    const Point& getLocation() const { return location; }
    const Point& getPreviousLocation() const { return previousLocation; }
    /// Where the finger went down.
    const Point& getStartLocation() const { return startLocation; }
    /// The movement since the previous location.
    Point getDelta() const { return location - previousLocation; }

    /// The finger moved: the current location becomes the previous one.
    void moveTo(const Point& newLocation);

private:
    Touch(int touchId, const Point& point)
        : id(touchId), location(point), previousLocation(point), startLocation(point) {}

    int id;
    Point location;
    Point previousLocation;
    Point startLocation;
};

} // namespace engine
