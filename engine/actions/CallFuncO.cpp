/*
 * Passes the object stored at creation to a function on update.
 */
#include "engine/actions/CallFuncO.h"

namespace engine {

CallFuncO* CallFuncO::create(std::function<void(Ref*)> function, Ref* argument)
{
    return autoreleased(new CallFuncO(std::move(function), argument));
}

void CallFuncO::update(float)
{
    RefPtr<CallFuncO> self(this);
    // A local reference keeps the argument alive until the function returns.
    RefPtr<Ref> value = argument;
    if (function)
        function(value.get());
}

} // namespace engine
