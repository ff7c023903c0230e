// Repeat: runs an action a number of times in a row, restarting it each time.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Repeat : public ActionInterval {
public:
    /// Autoreleased; null (asserted) when action is null.
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Repeat(FiniteTimeAction* action, unsigned count);

    RefPtr<FiniteTimeAction> inner;
    unsigned times;
    unsigned completed = 0;
};

} // namespace engine
