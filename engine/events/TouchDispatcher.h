// TouchDispatcher: hands touches to the handlers that asked for them.
//
// Targeted handlers take touches one at a time. They are asked in priority order (lower
// numbers first; equal priorities in the order they registered); a handler that claims
// a touch in onTouchBegan receives its moves and its end, and a swallowing handler keeps
// the touch from every handler after it. Standard handlers come after all targeted ones
// and receive, at once, the touches no targeted handler swallowed.
//
// Handlers are not retained; each removes itself before it dies. Handlers added while a
// touch is being dispatched join after it; handlers removed meanwhile get no more calls.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/events/Touch.h"

namespace engine {

/// A handler of single touches.
class TargetedTouchDelegate {
public:
    virtual ~TargetedTouchDelegate() = default;
    /// True claims the touch: its moves and end come here.
    virtual bool onTouchBegan(Touch* touch) = 0;
    virtual void onTouchMoved(Touch*) {}
    virtual void onTouchEnded(Touch*) {}
    virtual void onTouchCancelled(Touch*) {}
};

/// A handler of every touch of a phase at once.
class StandardTouchDelegate {
public:
    virtual ~StandardTouchDelegate() = default;
    virtual void onTouchesBegan(const std::vector<Touch*>&) {}
    virtual void onTouchesMoved(const std::vector<Touch*>&) {}
    virtual void onTouchesEnded(const std::vector<Touch*>&) {}
    virtual void onTouchesCancelled(const std::vector<Touch*>&) {}
};

class TouchDispatcher {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };

    /// A finger event as the platform reports it, in world points.
    struct TouchEvent {
        Phase phase;
        int id;
        Point location;
    };

    TouchDispatcher() = default;
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(StandardTouchDelegate* delegate, int priority);
    /// Handlers are known by their whole object, so a class that is both kinds of
    /// handler is removed with one call.
    template <typename T>
    void removeDelegate(T* delegate)
    {
        removeDelegateObject(dynamic_cast<const void*>(delegate));
    }
    void removeAllDelegates();
    /// Moves a registered handler to another priority.
    template <typename T>
    void setPriority(int priority, T* delegate)
    {
        setPriorityOfObject(priority, dynamic_cast<const void*>(delegate));
    }
    template <typename T>
    bool hasDelegate(T* delegate) const
    {
        return hasObject(dynamic_cast<const void*>(delegate));
    }

    /// Off: touches are dropped (input stops while a scene transition runs). Fingers that
    /// are down when it goes off are cancelled first, so no handler waits for their end.
    void setDispatchEvents(bool enabled);
    bool isDispatchEvents() const { return dispatchEvents; }

    /// Dispatches at once (tests, and the platform's event loop).
    void dispatch(const std::vector<TouchEvent>& events);
    void touchBegan(int id, const Point& location) { dispatch({{Phase::Began, id, location}}); }
    void touchMoved(int id, const Point& location) { dispatch({{Phase::Moved, id, location}}); }
    void touchEnded(int id, const Point& location) { dispatch({{Phase::Ended, id, location}}); }
    void touchCancelled(int id, const Point& location) { dispatch({{Phase::Cancelled, id, location}}); }
    /// A finger that goes down and up at one point.
    void tap(const Point& location, int id = 0);

    /// Queues an event for the director's next frame.
    void postEvent(const TouchEvent& event) { pending.push_back(event); }
    /// Dispatches the queued events, in order, one phase group at a time.
    void dispatchPendingEvents();

private:
    struct Handler {
        TargetedTouchDelegate* targeted = nullptr;
        StandardTouchDelegate* standard = nullptr;
        const void* key = nullptr;
        int priority = 0;
        bool swallows = false;
        bool removed = false;
        std::vector<int> claimed;
    };
    using HandlerPtr = std::shared_ptr<Handler>;

    void removeDelegateObject(const void* object);
    void setPriorityOfObject(int priority, const void* object);
    bool hasObject(const void* object) const;
    void addHandler(const HandlerPtr& handler);
    void insertSorted(std::vector<HandlerPtr>& list, const HandlerPtr& handler);
    void dispatchPhase(Phase phase, const std::vector<Touch*>& touches);
    bool offerToTargeted(Phase phase, Touch* touch);
    void offerToStandard(Phase phase, const std::vector<Touch*>& touches);
    Touch* touchFor(const TouchEvent& event);
    void applyDeferredChanges();

    std::vector<HandlerPtr> targetedHandlers;
    std::vector<HandlerPtr> standardHandlers;
    std::vector<HandlerPtr> toAdd;
    std::unordered_map<int, RefPtr<Touch>> activeTouches;
    std::vector<TouchEvent> pending;
    bool dispatching = false;
    bool dispatchEvents = true;
    bool needsRemoval = false;
};

} // namespace engine
