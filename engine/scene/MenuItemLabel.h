// MenuItemLabel: a menu item showing a label; it grows a little while pressed and turns
// grey while disabled.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/MenuItem.h"

namespace engine {

class MenuItemLabel : public MenuItem {
public:
    /// Autoreleased; null when label is null.
    static MenuItemLabel* create(Node* label, Callback callback = nullptr);
    template <typename T>
    static MenuItemLabel* create(Node* label, T* object, void (T::*handler)(Ref*))
    {
        MenuItemLabel* item = create(label);
        if (item)
            item->setTarget(object, handler);
        return item;
    }
    bool initWithLabel(Node* label, Callback callback);

    Node* getLabel() const { return label.get(); }
    void setLabel(Node* label);
    /// Sets the text when the label is a text label, and fits the item to it.
    void setString(const std::string& text);
    void setDisabledColor(const Color3B& color) { disabledColor = color; }
    const Color3B& getDisabledColor() const { return disabledColor; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    MenuItemLabel() = default;

    static constexpr int kZoomActionTag = 0x0c05002;
    RefPtr<Node> label;
    Color3B disabledColor = Color3B(126, 126, 126);
    Color3B colorBeforeDisabled;
    float originalScale = 1;
};

} // namespace engine
