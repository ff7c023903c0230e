// RepeatForever: runs an interval action again and again until it is stopped; the time
// that overshoots one round counts towards the next, so turning never stutters.
#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

class RepeatForever : public Action {
public:
    /// Autoreleased; null (asserted) when action is null.
    static RepeatForever* create(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    ActionInterval* getInnerAction() const { return inner.get(); }

private:
    explicit RepeatForever(ActionInterval* action) : inner(action) {}

    RefPtr<ActionInterval> inner;
};

} // namespace engine
