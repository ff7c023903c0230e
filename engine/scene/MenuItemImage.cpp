/*
 * Loads up to three pictures as sprites and hands them to MenuItemSprite, which does the rest.
 */
#include "engine/scene/MenuItemImage.h"

#include "engine/scene/Sprite.h"

namespace engine {

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
    const std::string& disabledFile, Callback callback)
{
    Sprite* normal = Sprite::create(normalFile);
    // A null sprite means there is no image for that state, and MenuItemSprite shows the normal
    // one instead.
    Sprite* selected = selectedFile.empty() ? nullptr : Sprite::create(selectedFile);
    Sprite* disabled = disabledFile.empty() ? nullptr : Sprite::create(disabledFile);
    auto* item = new MenuItemImage();
    return autoreleasedIfInitialized(item, item->initWithNormalSprite(normal, selected, disabled, std::move(callback)));
}

} // namespace engine
