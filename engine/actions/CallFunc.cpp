#include "engine/actions/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function)
{
    return autoreleased(new CallFunc(std::move(function)));
}

void CallFunc::update(float)
{
    // Held for the call: the function may stop the very action that runs it.
    RefPtr<CallFunc> self(this);
    if (function)
        function();
}

} // namespace engine
