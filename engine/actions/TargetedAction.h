// TargetedAction: runs an action on another node (kept alive) as part of this target's
// sequence, so one sequence can move several nodes in turn.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

class TargetedAction : public ActionInterval {
public:
    /// Autoreleased; null (asserted) when either is null.
    static TargetedAction* create(Node* target, FiniteTimeAction* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    TargetedAction(Node* node, FiniteTimeAction* action);

    RefPtr<Node> forcedTarget;
    RefPtr<FiniteTimeAction> inner;
};

} // namespace engine
