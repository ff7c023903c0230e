// Menu: a layer of menu items that takes touches one at a time, by default at priority
// -128 and swallowing them: a touch that begins on an enabled, visible item selects it,
// moving the finger selects the item under it, and lifting the finger activates the
// selected item. It starts at the window's centre, the window's size.
#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"

namespace engine {

class Array;

class Menu : public Layer {
public:
    static constexpr int kDefaultTouchPriority = -128;

    /// Autoreleased.
    static Menu* create();
    static Menu* createWithItem(MenuItem* item);
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    /// Entries that are not menu items are skipped.
    static Menu* createWithArray(const Array* items);
    template <typename... Rest>
    static Menu* create(MenuItem* first, Rest*... rest)
    {
        return createWithItems({first, rest...});
    }
    virtual bool initWithItems(const std::vector<MenuItem*>& items);

    void setEnabled(bool value) { enabled = value; }
    bool isEnabled() const { return enabled; }

    /// Stacks the items top to bottom around the menu's origin.
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontallyWithPadding(float padding);

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

protected:
    Menu() = default;

    enum class State { Waiting, TrackingTouch };

    /// The topmost enabled, visible item under the touch, or null.
    MenuItem* itemForTouch(const Touch* touch) const;
    /// Visible, enabled, and every ancestor visible: the conditions to claim a touch.
    bool canTakeTouches() const;
    /// Logs a touch phase that arrived in the wrong state (the handler goes on).
    void logInvalidState(const char* phase) const;

    State state = State::Waiting;
    // Kept: the item may be removed from the menu while the finger is down.
    RefPtr<MenuItem> selectedItem;

private:
    bool enabled = true;
};

} // namespace engine
