// FiniteTimeAction: an action with a known duration (seconds), the kind that sequences,
// spawns and repeats are made of.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration; }
    void setDuration(float seconds) { duration = seconds; }

protected:
    FiniteTimeAction() = default;

    float duration = 0;
};

} // namespace engine
