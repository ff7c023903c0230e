#include "engine/actions/CallFuncO.h"

namespace engine {

CallFuncO* CallFuncO::create(std::function<void(Ref*)> function, Ref* argument)
{
    auto* action = new CallFuncO(std::move(function), argument);
    action->autorelease();
    return action;
}

void CallFuncO::update(float)
{
    RefPtr<CallFuncO> self(this);
    RefPtr<Ref> value = argument;
    if (function)
        function(value.get());
}

} // namespace engine
