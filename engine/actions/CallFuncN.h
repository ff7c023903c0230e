// CallFuncN: calls a function with the node the action runs on, once, when reached
// (for example to remove a finished effect from its parent).
#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"
#include "engine/base/RefPtr.h"

namespace engine {

class CallFuncN : public ActionInstant {
public:
    /// Autoreleased.
    static CallFuncN* create(std::function<void(Node*)> function);
    template <typename T>
    static CallFuncN* create(T* object, void (T::*method)(Node*))
    {
        CallFuncN* action = create([object, method](Node* node) { (object->*method)(node); });
        action->keptObject.reset(object);
        return action;
    }
    void update(float t) override;

private:
    explicit CallFuncN(std::function<void(Node*)> value) : function(std::move(value)) {}

    std::function<void(Node*)> function;
    RefPtr<Ref> keptObject;
};

} // namespace engine
