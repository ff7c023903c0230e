/*
 * Shows one item of a list at a time and steps to the next on each activation. subItems keeps them
 * all alive, while only the one at selectedIndex is a child. setSelectedIndex makes the swap, and
 * hasShownItem tells it whether there is an earlier child to remove.
 */
#include "engine/scene/MenuItemToggle.h"

#include "engine/base/Assert.h"

namespace engine {

MenuItemToggle* MenuItemToggle::createWithItems(const std::vector<MenuItem*>& items, Callback callback)
{
    if (items.empty())
        return nullptr;
    for (MenuItem* item : items) {
        if (!item)
            return nullptr;
    }
    auto* toggle = new MenuItemToggle();
    if (!toggle->init()) {
        toggle->release();
        return nullptr;
    }
    toggle->setCallback(std::move(callback));
    toggle->setCascadeColorEnabled(true);
    toggle->setCascadeOpacityEnabled(true);
    for (MenuItem* item : items)
        toggle->subItems.emplace_back(item);
    // The list has to be filled first, as an index outside it is refused.
    toggle->setSelectedIndex(0);
    toggle->autorelease();
    return toggle;
}

void MenuItemToggle::addSubItem(MenuItem* item)
{
    if (!item)
        return;
    subItems.emplace_back(item);
    if (subItems.size() == 1)
        setSelectedIndex(0);
}

MenuItem* MenuItemToggle::selectedItem() const
{
    return selectedIndex < subItems.size() ? subItems[selectedIndex].get() : nullptr;
}

void MenuItemToggle::setSelectedIndex(size_t index)
{
    ENGINE_ASSERT(index < subItems.size());
    if (index >= subItems.size())
        return;
    // Without hasShownItem, the first choice of index 0 could pass for no change and nothing would
    // be added.
    if (hasShownItem && index == selectedIndex)
        return;
    if (MenuItem* old = selectedItem(); hasShownItem && old)
        removeChild(old, false);
    selectedIndex = index;
    hasShownItem = true;
    MenuItem* shown = subItems[index].get();
    addChild(shown);
    const Size& size = shown->getContentSize();
    setContentSize(size);
    // Centres the item, given the middle anchor from MenuItem::init.
    shown->setPosition(Point(size.width / 2, size.height / 2));
}

void MenuItemToggle::activate()
{
    if (!isEnabled())
        return;
    // Wraps round: with three items, index 2 goes to (2 + 1) % 3 = 0. The step comes before the
    // callback, which therefore sees the new choice.
    setSelectedIndex((selectedIndex + 1) % subItems.size());
    MenuItem::activate();
}

void MenuItemToggle::selected()
{
    MenuItem::selected();
    if (MenuItem* item = selectedItem())
        item->selected();
}

void MenuItemToggle::unselected()
{
    MenuItem::unselected();
    if (MenuItem* item = selectedItem())
        item->unselected();
}

void MenuItemToggle::setEnabled(bool value)
{
    MenuItem::setEnabled(value);
    // Hidden items are set too, so the next one shown matches the toggle.
    for (auto& item : subItems)
        item->setEnabled(value);
}

} // namespace engine
