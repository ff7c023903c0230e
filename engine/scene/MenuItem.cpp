/*
 * Holds what menu items share: a callback, an enabled flag and a selected flag. The base draws
 * nothing for these states; subclasses extend the virtual methods to show them.
 */
#include "engine/scene/MenuItem.h"

#include "engine/base/RefPtr.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback)
{
    auto* item = new MenuItem();
    if (!item->init()) {
        item->release();
        return nullptr;
    }
    item->setCallback(std::move(callback));
    item->autorelease();
    return item;
}

bool MenuItem::init()
{
    setAnchorPoint(Point(0.5f, 0.5f));
    return Node::init();
}

void MenuItem::activate()
{
    if (!enabled || !callback)
        return;
    // The callback may remove the menu and this item from the scene.
    RefPtr<MenuItem> keep(this);
    // Runs a copy, since the callback may call setCallback on this item and so destroy the
    // function being executed.
    Callback running = callback;
    running(this);
}

void MenuItem::selected()
{
    isItemSelected = true;
}

void MenuItem::unselected()
{
    isItemSelected = false;
}

void MenuItem::setEnabled(bool value)
{
    enabled = value;
}

bool MenuItem::containsWorldPoint(const Point& worldPoint) const
{
    const Point local = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(local);
}

} // namespace engine
