// MenuItemImage: a sprite menu item made from picture files.
#pragma once

#include <string>

#include "engine/scene/MenuItemSprite.h"

namespace engine {

class MenuItemImage : public MenuItemSprite {
public:
    /// Autoreleased; null when the normal picture cannot be loaded. Empty names are
    /// left out.
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
        const std::string& disabledFile = "", Callback callback = nullptr);
    template <typename T>
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile, T* object,
        void (T::*handler)(Ref*))
    {
        MenuItemImage* item = create(normalFile, selectedFile);
        if (item)
            item->setTarget(object, handler);
        return item;
    }

private:
    MenuItemImage() = default;
};

} // namespace engine
