// RadioMenu: a menu in which one item at a time is the current one (the store's tabs). A
// tap on another item makes it current: the old one is unselected, the new one selected
// and activated. Nothing changes while the finger is down, and tapping the current item
// again does nothing.
#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Menu.h"

class RadioMenu : public engine::Menu {
public:
    /// Autoreleased.
    static RadioMenu* create();
    static RadioMenu* createWithItem(engine::MenuItem* item);
    static RadioMenu* createWithItems(const std::vector<engine::MenuItem*>& items);
    /// Entries that are not menu items are skipped.
    static RadioMenu* createWithArray(const engine::Array* items);
    template <typename... Rest>
    static RadioMenu* create(engine::MenuItem* first, Rest*... rest)
    {
        return createWithItems({first, rest...});
    }

    virtual engine::MenuItem* getCurrentMenuItem() const { return currentItem.get(); }
    /// Unselects the previous current item and selects the new one (without activating it).
    virtual void setCurrentMenuItem(engine::MenuItem* item);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    void onExit() override;

protected:
    RadioMenu() = default;

private:
    void logOutOfState(const char* phase) const;

    // Kept so that an item removed while it is current or under the finger stays valid.
    engine::RefPtr<engine::MenuItem> currentItem;
    engine::RefPtr<engine::MenuItem> trackedItem;
};
