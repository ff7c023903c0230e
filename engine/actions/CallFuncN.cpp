/*
 * Passes the action's target to a stored function on update.
 */
#include "engine/actions/CallFuncN.h"

#include "engine/scene/Node.h"

namespace engine {

CallFuncN* CallFuncN::create(std::function<void(Node*)> function)
{
    return autoreleased(new CallFuncN(std::move(function)));
}

void CallFuncN::update(float)
{
    RefPtr<CallFuncN> self(this);
    // Held so the node outlives a call that drops its other references.
    RefPtr<Node> node(target);
    if (function)
        function(node.get());
}

} // namespace engine
