/*
 * Turns batches of finger events into delegate calls. dispatch splits a batch into runs of one
 * phase, touchFor maps each event to the Touch kept in activeTouches, and dispatchPhase offers
 * each touch to the targeted handlers, then passes the unswallowed rest to the standard ones.
 * While dispatching is set, neither handler list changes: removals only flag a Handler and
 * additions wait in toAdd, until the outermost dispatchPhase calls applyDeferredChanges.
 */
#include "engine/events/TouchDispatcher.h"

#include <algorithm>

#include "engine/base/Assert.h"
#include "engine/base/Ref.h"

namespace engine {

namespace {

bool claims(const std::vector<int>& claimed, int id)
{
    return std::find(claimed.begin(), claimed.end(), id) != claimed.end();
}

} // namespace

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches)
{
    ENGINE_ASSERT(delegate != nullptr);
    if (!delegate)
        return;
    auto handler = std::make_shared<Handler>();
    handler->targeted = delegate;
    // Casting to void gives the address of the complete object, so an object that implements both
    // delegate interfaces has the same key through either pointer.
    handler->key = dynamic_cast<const void*>(delegate);
    handler->priority = priority;
    handler->swallows = swallowsTouches;
    addHandler(handler);
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* delegate, int priority)
{
    ENGINE_ASSERT(delegate != nullptr);
    if (!delegate)
        return;
    auto handler = std::make_shared<Handler>();
    handler->standard = delegate;
    handler->key = dynamic_cast<const void*>(delegate);
    handler->priority = priority;
    addHandler(handler);
}

void TouchDispatcher::addHandler(const HandlerPtr& handler)
{
    // One registration per object: registering again replaces the old one.
    removeDelegateObject(handler->key);
    if (dispatching) {
        toAdd.push_back(handler);
        return;
    }
    insertSorted(handler->targeted ? targetedHandlers : standardHandlers, handler);
}

void TouchDispatcher::insertSorted(std::vector<HandlerPtr>& list, const HandlerPtr& handler)
{
    // upper_bound finds the first handler with a larger priority, which keeps equals in order of
    // registration: adding 5 to 0, 5, 5, 9 inserts before the 9.
    auto after = std::upper_bound(list.begin(), list.end(), handler->priority,
        [](int priority, const HandlerPtr& other) { return priority < other->priority; });
    list.insert(after, handler);
}

void TouchDispatcher::removeDelegateObject(const void* object)
{
    if (!object)
        return;
    // Waiting entries take part in no dispatch yet, so they can be erased at once, even during
    // one.
    toAdd.erase(std::remove_if(toAdd.begin(), toAdd.end(), [&](const HandlerPtr& h) { return h->key == object; }),
        toAdd.end());
    for (auto* list : {&targetedHandlers, &standardHandlers}) {
        for (auto& handler : *list) {
            if (handler->key == object) {
                // The offer loops run over copies that share these Handler objects, so the flag
                // reaches a running loop, where an erase would go unseen.
                handler->removed = true;
                needsRemoval = true;
            }
        }
    }
    if (!dispatching)
        applyDeferredChanges();
}

void TouchDispatcher::removeAllDelegates()
{
    toAdd.clear();
    for (auto* list : {&targetedHandlers, &standardHandlers}) {
        for (auto& handler : *list)
            handler->removed = true;
    }
    needsRemoval = true;
    if (!dispatching)
        applyDeferredChanges();
}

void TouchDispatcher::setPriorityOfObject(int priority, const void* object)
{
    for (auto* list : {&targetedHandlers, &standardHandlers}) {
        for (auto& handler : *list) {
            if (handler->key != object || handler->removed)
                continue;
            // The copy takes the claimed ids along, so touches already held still reach the
            // delegate after the move.
            HandlerPtr moved = std::make_shared<Handler>(*handler);
            moved->priority = priority;
            handler->removed = true;
            needsRemoval = true;
            if (dispatching) {
                toAdd.push_back(moved);
            } else {
                applyDeferredChanges();
                insertSorted(moved->targeted ? targetedHandlers : standardHandlers, moved);
            }
            // The list may have been erased from and reallocated by now, so the loops must not go
            // on.
            return;
        }
    }
    // A delegate still waiting in toAdd is not sorted yet; the new priority counts when it is
    // inserted.
    for (auto& handler : toAdd) {
        if (handler->key == object)
            handler->priority = priority;
    }
}

bool TouchDispatcher::hasObject(const void* object) const
{
    // Including toAdd reports a delegate registered during a dispatch straight away.
    for (const auto* list : {&targetedHandlers, &standardHandlers, &toAdd}) {
        for (const auto& handler : *list) {
            if (handler->key == object && !handler->removed)
                return true;
        }
    }
    return false;
}

// Changes the lists themselves, so callers run it only when dispatching is false.
void TouchDispatcher::applyDeferredChanges()
{
    if (needsRemoval) {
        for (auto* list : {&targetedHandlers, &standardHandlers}) {
            list->erase(std::remove_if(list->begin(), list->end(), [](const HandlerPtr& h) { return h->removed; }),
                list->end());
        }
        needsRemoval = false;
    }
    std::vector<HandlerPtr> adding;
    adding.swap(toAdd);
    for (auto& handler : adding)
        insertSorted(handler->targeted ? targetedHandlers : standardHandlers, handler);
}

// Began creates a Touch and replaces any entry under the same id. The other phases move the
// existing one; an id that is not down gives null, and dispatch skips that event.
Touch* TouchDispatcher::touchFor(const TouchEvent& event)
{
    if (event.phase == Phase::Began) {
        RefPtr<Touch> touch(Touch::create(event.id, event.location));
        activeTouches[event.id] = touch;
        return touch.get();
    }
    auto at = activeTouches.find(event.id);
    if (at == activeTouches.end())
        return nullptr;
    at->second->moveTo(event.location);
    return at->second.get();
}

void TouchDispatcher::dispatch(const std::vector<TouchEvent>& events)
{
    if (!dispatchEvents || events.empty())
        return;
    // Consecutive events of one phase go out together, as standard handlers expect.
    size_t first = 0;
    while (first < events.size()) {
        const Phase phase = events[first].phase;
        // These references keep each Touch alive through the callbacks, since a nested dispatch
        // may end it and drop it from activeTouches.
        std::vector<RefPtr<Touch>> kept;
        std::vector<Touch*> touches;
        size_t next = first;
        // Began 1, Began 2, Moved 1 makes two groups: a Began with both touches, then a Moved with
        // touch 1.
        for (; next < events.size() && events[next].phase == phase; ++next) {
            if (Touch* touch = touchFor(events[next])) {
                kept.emplace_back(touch);
                touches.push_back(touch);
            }
        }
        if (!touches.empty())
            dispatchPhase(phase, touches);
        if (phase == Phase::Ended || phase == Phase::Cancelled) {
            for (Touch* touch : touches)
                activeTouches.erase(touch->getID());
        }
        first = next;
    }
}

void TouchDispatcher::dispatchPhase(Phase phase, const std::vector<Touch*>& touches)
{
    // A handler may dispatch again from inside a callback; only the call that set the flag clears
    // it and applies the waiting changes.
    const bool outer = !dispatching;
    dispatching = true;
    std::vector<Touch*> unswallowed;
    for (Touch* touch : touches) {
        if (!offerToTargeted(phase, touch))
            unswallowed.push_back(touch);
    }
    if (!unswallowed.empty())
        offerToStandard(phase, unswallowed);
    if (outer) {
        dispatching = false;
        applyDeferredChanges();
    }
}

bool TouchDispatcher::offerToTargeted(Phase phase, Touch* touch)
{
    // A copy: handlers may register or remove others while they run.
    std::vector<HandlerPtr> handlers = targetedHandlers;
    for (auto& handler : handlers) {
        if (handler->removed)
            continue;
        // Held for the call: a handler may remove (and release) itself from inside it.
        RefPtr<Ref> keep(dynamic_cast<Ref*>(handler->targeted));
        bool claimed = false;
        // Began is offered down the list until a swallowing handler claims it. Later phases go
        // only to handlers holding the id, and there can be several when the earlier ones do not
        // swallow.
        if (phase == Phase::Began) {
            claimed = handler->targeted->onTouchBegan(touch);
            if (claimed)
                handler->claimed.push_back(touch->getID());
        } else if (claims(handler->claimed, touch->getID())) {
            claimed = true;
            if (phase == Phase::Moved) {
                handler->targeted->onTouchMoved(touch);
            } else {
                auto& list = handler->claimed;
                // The id is released before the callback, so a nested dispatch from there no
                // longer finds the touch held here.
                list.erase(std::remove(list.begin(), list.end(), touch->getID()), list.end());
                if (phase == Phase::Ended)
                    handler->targeted->onTouchEnded(touch);
                else
                    handler->targeted->onTouchCancelled(touch);
            }
        }
        if (claimed && handler->swallows)
            return true;
    }
    return false;
}

void TouchDispatcher::offerToStandard(Phase phase, const std::vector<Touch*>& touches)
{
    std::vector<HandlerPtr> handlers = standardHandlers;
    for (auto& handler : handlers) {
        if (handler->removed)
            continue;
        // The cast gives null for a delegate that is not a Ref; such an object is not kept alive
        // here.
        RefPtr<Ref> keep(dynamic_cast<Ref*>(handler->standard));
        switch (phase) {
        case Phase::Began: handler->standard->onTouchesBegan(touches); break;
        case Phase::Moved: handler->standard->onTouchesMoved(touches); break;
        case Phase::Ended: handler->standard->onTouchesEnded(touches); break;
        case Phase::Cancelled: handler->standard->onTouchesCancelled(touches); break;
        }
    }
}

void TouchDispatcher::setDispatchEvents(bool enabled)
{
    if (!enabled && dispatchEvents && !activeTouches.empty()) {
        // Collected first, because dispatch erases from activeTouches and would invalidate this
        // loop.
        std::vector<TouchEvent> cancels;
        for (const auto& [id, touch] : activeTouches)
            cancels.push_back({Phase::Cancelled, id, touch->getLocation()});
        // Must come before the flag changes, since dispatch drops everything once dispatchEvents
        // is false.
        dispatch(cancels);
    }
    dispatchEvents = enabled;
}

void TouchDispatcher::tap(const Point& location, int id)
{
    // Two separate dispatches: outside a running one, handler changes made on the Began are
    // applied before the Ended goes out.
    touchBegan(id, location);
    touchEnded(id, location);
}

void TouchDispatcher::dispatchPendingEvents()
{
    std::vector<TouchEvent> events;
    // Events posted by a handler land in the emptied queue and wait for the next call. With
    // dispatchEvents off the queue is emptied all the same.
    events.swap(pending);
    dispatch(events);
}

} // namespace engine
