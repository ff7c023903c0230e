// QVScrollLayerMoveAxis: moves one coordinate of the target's position to a value over the
// duration, keeping whatever the other coordinate is at each step. Movement that others
// give the target meanwhile is kept too (the start shifts with it), so an x and a y
// spring-back can run on one node at once. QVScrollLayerMoveX and QVScrollLayerMoveY make it.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace quenvale {

class QVScrollLayerMoveAxis : public engine::ActionInterval {
public:
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

protected:
    enum Axis { kAxisX, kAxisY };

    QVScrollLayerMoveAxis(float duration, Axis axis, float end) : ActionInterval(duration), axis(axis), end(end) {}

private:
    float coordinateOf(const engine::Node* node) const;

    Axis axis;
    float end;
    float start = 0;
    float previous = 0;
};

} // namespace quenvale
