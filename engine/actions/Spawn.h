// Spawn: runs actions together; its duration is the longest of theirs, and each of
// them finishes at its own time.
#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Spawn : public ActionInterval {
public:
    /// Autoreleased; null (asserted) when the list is empty or holds a null action.
    static Spawn* createWithList(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest*... rest)
    {
        return createWithList({first, rest...});
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    explicit Spawn(float duration) : ActionInterval(duration) {}

    std::vector<RefPtr<FiniteTimeAction>> actions;
    std::vector<bool> finished;
};

} // namespace engine
