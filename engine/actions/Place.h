// Place: puts the target at a position, once, when reached.
#pragma once

#include "engine/actions/ActionInstant.h"
#include "engine/base/Geometry.h"

namespace engine {

class Place : public ActionInstant {
public:
    /// Autoreleased.
    static Place* create(const Point& position);
    void update(float t) override;

private:
    explicit Place(const Point& value) : position(value) {}

    Point position;
};

} // namespace engine
