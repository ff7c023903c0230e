// MoveTo: moves the target to a position over the duration, from wherever it is when
// the action starts.
#pragma once

#include "engine/actions/MoveBy.h"

namespace engine {

class MoveTo : public MoveBy {
public:
    /// Autoreleased.
    static MoveTo* create(float duration, const Point& position);
    void startWithTarget(Node* target) override;
    /// Ends exactly on the position, free of rounding.
    void update(float t) override;

private:
    MoveTo(float duration, const Point& position) : MoveBy(duration, Point()), endPosition(position) {}

    Point endPosition;
};

} // namespace engine
