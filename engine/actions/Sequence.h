// Sequence: runs actions one after the other; its duration is the sum of theirs. An
// instant action in it (a call) happens once, at its place in time.
#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Sequence : public ActionInterval {
public:
    /// Autoreleased; null (asserted) when the list is empty or holds a null action.
    static Sequence* createWithList(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest*... rest)
    {
        return createWithList({first, rest...});
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    explicit Sequence(float duration) : ActionInterval(duration) {}

    std::vector<RefPtr<FiniteTimeAction>> actions;
    std::vector<float> startTimes;
    size_t current = 0;
    bool currentStarted = false;
};

} // namespace engine
