#include "engine/actions/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function)
{
    auto* action = new CallFunc(std::move(function));
    action->autorelease();
    return action;
}

void CallFunc::update(float)
{
    // Held for the call: the function may stop the very action that runs it.
    RefPtr<CallFunc> self(this);
    if (function)
        function();
}

} // namespace engine
