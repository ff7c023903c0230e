// ActionInstant: an action that happens in one step (calls, placements, showing and
// hiding). Its duration is 0, so in a sequence it happens at its place in time.
#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

class ActionInstant : public FiniteTimeAction {
public:
    void step(float dt) override;
    bool isDone() const override { return true; }

protected:
    ActionInstant() = default;
};

} // namespace engine
