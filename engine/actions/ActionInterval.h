// ActionInterval: an action spread over its duration. Each step adds the frame time to
// the elapsed time and applies the progress elapsed / duration; the first step after
// the start already counts, so an action of d seconds lands after d seconds of steps.
#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

class ActionInterval : public FiniteTimeAction {
public:
    /// Frame times of 1/60 s do not add up to 0.4 s exactly in floats; times this close
    /// to a boundary count as having reached it, or actions would end a frame late.
    static constexpr float kTimeTolerance = 1e-5f;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return elapsed; }

protected:
    explicit ActionInterval(float seconds);

private:
    float elapsed = 0;
};

} // namespace engine
