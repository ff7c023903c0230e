// CallFuncO: calls a function with an object fixed at creation (retained), once, when
// reached.
#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"
#include "engine/base/RefPtr.h"

namespace engine {

class CallFuncO : public ActionInstant {
public:
    /// Autoreleased.
    static CallFuncO* create(std::function<void(Ref*)> function, Ref* argument);
    template <typename T>
    static CallFuncO* create(T* object, void (T::*method)(Ref*), Ref* argument)
    {
        CallFuncO* action = create([object, method](Ref* value) { (object->*method)(value); }, argument);
        // The lambda captures only a raw pointer, so this reference is what keeps the object alive
        // until the action is gone.
        action->keptObject.reset(object);
        return action;
    }
    void update(float t) override;
    // The caller gets no reference of its own; the action's reference keeps the object alive.
    Ref* getArgument() const { return argument.get(); }

private:
    CallFuncO(std::function<void(Ref*)> value, Ref* object) : function(std::move(value)), argument(object) {}

    std::function<void(Ref*)> function;
    RefPtr<Ref> argument;
    // Stays empty when the action is made from a plain function.
    RefPtr<Ref> keptObject;
};

} // namespace engine
