/*
 * Delivers device keys to registered handlers, at once through dispatchKey() or from the queue
 * that dispatchPendingEvents() empties. While a dispatch runs, the delegates list keeps its size:
 * additions wait in toAdd and removals only set a mark. The outermost dispatch applies both when
 * it ends.
 */
#include "engine/events/KeypadDispatcher.h"

#include <algorithm>

#include "engine/base/Assert.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate)
{
    ENGINE_ASSERT(delegate != nullptr);
    if (!delegate || hasDelegate(delegate))
        return;
    if (dispatching)
        toAdd.push_back(delegate);
    else
        delegates.push_back({delegate, false});
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate)
{
    // Also withdraws an addition still waiting for the running dispatch to end.
    toAdd.erase(std::remove(toAdd.begin(), toAdd.end(), delegate), toAdd.end());
    for (auto& entry : delegates) {
        if (entry.delegate == delegate)
            entry.removed = true;
    }
    if (!dispatching)
        applyDeferredChanges();
}

bool KeypadDispatcher::hasDelegate(const KeypadDelegate* delegate) const
{
    for (const auto& entry : delegates) {
        if (entry.delegate == delegate && !entry.removed)
            return true;
    }
    return std::find(toAdd.begin(), toAdd.end(), delegate) != toAdd.end();
}

void KeypadDispatcher::applyDeferredChanges()
{
    delegates.erase(std::remove_if(delegates.begin(), delegates.end(), [](const Entry& e) { return e.removed; }),
        delegates.end());
    for (KeypadDelegate* delegate : toAdd)
        delegates.push_back({delegate, false});
    toAdd.clear();
}

bool KeypadDispatcher::dispatchKey(Key key)
{
    // A key sent from inside a handler runs nested; it must not erase entries that the outer loop
    // still indexes.
    const bool outer = !dispatching;
    dispatching = true;
    bool delivered = false;
    // By index: entries are only marked while dispatching, never erased.
    const size_t count = delegates.size();
    for (size_t i = 0; i < count; ++i) {
        if (delegates[i].removed)
            continue;
        KeypadDelegate* delegate = delegates[i].delegate;
        // Holds a handler that is also a Ref until its callback returns, even if the callback
        // drops the last other reference; for other handlers the cast gives null.
        RefPtr<Ref> keep(dynamic_cast<Ref*>(delegate));
        delivered = true;
        if (key == Key::Back)
            delegate->keyBackClicked();
        else
            delegate->keyMenuClicked();
    }
    if (outer) {
        dispatching = false;
        applyDeferredChanges();
    }
    return delivered;
}

void KeypadDispatcher::dispatchPendingEvents()
{
    std::vector<Key> keys;
    // Keys posted by a handler land in the emptied queue and wait for the next call.
    keys.swap(pending);
    for (Key key : keys)
        dispatchKey(key);
}

} // namespace engine
