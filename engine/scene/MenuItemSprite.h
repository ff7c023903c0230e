// MenuItemSprite: a menu item drawn by nodes of its own: the normal image, and optional
// selected and disabled images shown in their states (the normal image stands in for a
// missing one). The item takes the normal image's size. Colour and opacity cascade to
// the images, so fading a menu fades its buttons.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/MenuItem.h"

namespace engine {

class MenuItemSprite : public MenuItem {
public:
    /// Autoreleased; null when normal is null.
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr, Callback callback = nullptr);
    template <typename T>
    static MenuItemSprite* create(Node* normal, Node* selected, T* object, void (T::*handler)(Ref*))
    {
        MenuItemSprite* item = create(normal, selected, nullptr);
        if (item)
            item->setTarget(object, handler);
        return item;
    }
    template <typename T>
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, T* object, void (T::*handler)(Ref*))
    {
        MenuItemSprite* item = create(normal, selected, disabled);
        if (item)
            item->setTarget(object, handler);
        return item;
    }
    virtual bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Callback callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normalImage.get(); }
    Node* getSelectedImage() const { return selectedImage.get(); }
    Node* getDisabledImage() const { return disabledImage.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite() = default;

private:
    void replaceImage(RefPtr<Node>& slot, Node* image);
    void updateImagesVisibility();

    RefPtr<Node> normalImage;
    RefPtr<Node> selectedImage;
    RefPtr<Node> disabledImage;
};

} // namespace engine
