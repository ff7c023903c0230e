// MenuItem: a node that a menu activates when a touch that began on it ends on it. It
// looks selected while the finger is down on it; a disabled item ignores touches.
// The callback's object is not retained (it is usually the screen that owns the menu).
#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    /// Autoreleased; an item with no look, only a callback.
    static MenuItem* create(Callback callback = nullptr);
    template <typename T>
    static MenuItem* create(T* object, void (T::*handler)(Ref*))
    {
        MenuItem* item = create();
        item->setTarget(object, handler);
        return item;
    }
    bool init() override;

    void setCallback(Callback value) { callback = std::move(value); }
    template <typename T>
    void setTarget(T* object, void (T::*handler)(Ref*))
    {
        if (object && handler)
            callback = [object, handler](Ref* sender) { (object->*handler)(sender); };
        else
            callback = nullptr;
    }

    /// Runs the callback with this item as sender, when enabled.
    virtual void activate();
    /// The finger came onto the item / left it.
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return isItemSelected; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled; }
    /// True when the world point lies on the item's content.
    bool containsWorldPoint(const Point& worldPoint) const;

protected:
    MenuItem() = default;

private:
    Callback callback;
    bool enabled = true;
    bool isItemSelected = false;
};

} // namespace engine
