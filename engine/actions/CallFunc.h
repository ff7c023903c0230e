// CallFunc: calls a function once, when reached. The member-function form keeps the
// object alive until the action is gone.
#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"
#include "engine/base/RefPtr.h"

namespace engine {

class CallFunc : public ActionInstant {
public:
    /// Autoreleased.
    static CallFunc* create(std::function<void()> function);
    template <typename T>
    static CallFunc* create(T* object, void (T::*method)())
    {
        CallFunc* action = create([object, method]() { (object->*method)(); });
        action->keptObject.reset(object);
        return action;
    }
    void update(float t) override;

private:
    explicit CallFunc(std::function<void()> value) : function(std::move(value)) {}

    std::function<void()> function;
    RefPtr<Ref> keptObject;
};

} // namespace engine
