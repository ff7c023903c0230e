// MenuItemToggle: a menu item that steps through a list of items, showing one at a time;
// each activation moves to the next (wrapping) and then runs the callback.
#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/MenuItem.h"

namespace engine {

class MenuItemToggle : public MenuItem {
public:
    /// Autoreleased; null when the list is empty or holds null.
    static MenuItemToggle* createWithItems(const std::vector<MenuItem*>& items, Callback callback = nullptr);
    template <typename T>
    static MenuItemToggle* createWithItems(const std::vector<MenuItem*>& items, T* object, void (T::*handler)(Ref*))
    {
        MenuItemToggle* item = createWithItems(items);
        if (item)
            item->setTarget(object, handler);
        return item;
    }

    void addSubItem(MenuItem* item);
    const std::vector<RefPtr<MenuItem>>& getSubItems() const { return subItems; }
    size_t getSelectedIndex() const { return selectedIndex; }
    void setSelectedIndex(size_t index);
    MenuItem* selectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    MenuItemToggle() = default;

    std::vector<RefPtr<MenuItem>> subItems;
    size_t selectedIndex = 0;
    bool hasShownItem = false;
};

} // namespace engine
