/*
 * Keeps up to three images as children and switches between them by visibility alone. Each change
 * of an image, of the selection or of the enabled flag ends in updateImagesVisibility, which
 * chooses from the flags kept in MenuItem.
 */
#include "engine/scene/MenuItemSprite.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback)
{
    auto* item = new MenuItemSprite();
    return autoreleasedIfInitialized(item, item->initWithNormalSprite(normal, selected, disabled, std::move(callback)));
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Callback callback)
{
    if (!normal || !MenuItem::init())
        return false;
    setCallback(std::move(callback));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// slot is one of the three image members. The old child is removed while the slot still holds it,
// and a null image just empties the slot.
void MenuItemSprite::replaceImage(RefPtr<Node>& slot, Node* image)
{
    if (slot.get() == image)
        return;
    if (slot)
        removeChild(slot.get(), true);
    slot.reset(image);
    if (image) {
        image->setAnchorPoint(Point(0, 0));
        image->setPosition(Point(0, 0));
        addChild(image);
    }
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image)
{
    replaceImage(normalImage, image);
    // Runs even when replaceImage found the same image, so setting it again picks up a changed
    // size. A null image leaves the old size.
    if (image)
        setContentSize(image->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image)
{
    replaceImage(selectedImage, image);
}

void MenuItemSprite::setDisabledImage(Node* image)
{
    replaceImage(disabledImage, image);
}

void MenuItemSprite::updateImagesVisibility()
{
    // Disabled wins over selected: an item disabled while pressed shows its disabled image. If
    // that is missing it shows the normal one, not the selected one.
    Node* shown = normalImage.get();
    if (!isEnabled() && disabledImage)
        shown = disabledImage.get();
    else if (isEnabled() && isSelected() && selectedImage)
        shown = selectedImage.get();
    for (Node* image : {normalImage.get(), selectedImage.get(), disabledImage.get()}) {
        if (image)
            image->setVisible(image == shown);
    }
}

void MenuItemSprite::selected()
{
    // The base goes first because updateImagesVisibility reads the flag it sets; the two methods
    // below depend on the same order.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool value)
{
    MenuItem::setEnabled(value);
    updateImagesVisibility();
}

} // namespace engine
