// ActionEase: runs an interval action with its progress reshaped by an easing curve;
// subclasses give the curve.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner.get(); }

protected:
    explicit ActionEase(ActionInterval* action);
    /// Maps progress 0..1 to eased progress; 0 and 1 map to themselves.
    virtual float ease(float t) const = 0;

    /// Autoreleases a made easing, or gives null (asserted) when action was null.
    template <typename T>
    static T* finish(T* easing, ActionInterval* action)
    {
        if (!action) {
            easing->release();
            return nullptr;
        }
        easing->autorelease();
        return easing;
    }

private:
    RefPtr<ActionInterval> inner;
};

} // namespace engine
