// The creation steps shared by the toolkit's menus: initialise a new menu with its items
// and hand it out autoreleased, or null when initialisation fails.
#pragma once

#include <vector>

#include "engine/base/Array.h"
#include "engine/scene/MenuItem.h"

namespace menucreation {

template <typename MenuType>
MenuType* createMenu(MenuType* menu, const std::vector<engine::MenuItem*>& items)
{
    if (!menu->initWithItems(items)) {
        menu->release();
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

/// The menu items of an array, in order; other entries are skipped.
inline std::vector<engine::MenuItem*> menuItemsOf(const engine::Array* items)
{
    std::vector<engine::MenuItem*> list;
    if (items) {
        for (const auto& object : *items) {
            if (auto* item = engine::refCast<engine::MenuItem>(object.get()))
                list.push_back(item);
        }
    }
    return list;
}

} // namespace menucreation
