/*
 * Keeps one item selected and turns a touch into a change of that item when the finger lifts.
 * onTouchBegan stores the item under the finger and enters TrackingTouch, onTouchMoved replaces
 * it, and onTouchEnded or onTouchCancelled returns to Waiting.
 */
#include "ui/RadioMenu.h"

#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "ui/MenuCreation.h"

using engine::MenuItem;
using engine::Touch;

RadioMenu* RadioMenu::create()
{
    return createWithItems({});
}

RadioMenu* RadioMenu::createWithItem(MenuItem* item)
{
    return createWithItems({item});
}

RadioMenu* RadioMenu::createWithItems(const std::vector<MenuItem*>& items)
{
    return menucreation::createMenu(new RadioMenu(), items);
}

RadioMenu* RadioMenu::createWithArray(const engine::Array* items)
{
    return createWithItems(menucreation::menuItemsOf(items));
}

void RadioMenu::setCurrentMenuItem(MenuItem* item)
{
    // The moved reference keeps the old item alive through unselected(). Passing the current item
    // again unselects and reselects it; null only clears the selection.
    engine::RefPtr<MenuItem> previous = std::move(currentItem);
    if (previous)
        previous->unselected();
    currentItem.reset(item);
    if (item)
        item->selected();
}

void RadioMenu::logOutOfState(const char* phase) const
{
    engine::log("Assert failed: [RadioMenu %s] -- invalid state", phase);
}

bool RadioMenu::onTouchBegan(Touch* touch)
{
    if (state != State::Waiting || !canTakeTouches())
        return false;
    MenuItem* item = itemForTouch(touch);
    if (!item)
        return false;
    trackedItem.reset(item);
    state = State::TrackingTouch;
    return true;
}

void RadioMenu::onTouchMoved(Touch* touch)
{
    if (state != State::TrackingTouch)
        logOutOfState("onTouchMoved");
    // Sliding off the items stores null, so lifting the finger there changes nothing.
    trackedItem.reset(itemForTouch(touch));
}

void RadioMenu::onTouchEnded(Touch*)
{
    if (state != State::TrackingTouch)
        logOutOfState("onTouchEnded");
    // The item's callback may take this menu off the stage.
    engine::RefPtr<RadioMenu> keep(this);
    // Both fields are reset before activate(), so its callback finds the menu ready for a new
    // touch.
    state = State::Waiting;
    engine::RefPtr<MenuItem> item = std::move(trackedItem);
    if (item && item != currentItem) {
        setCurrentMenuItem(item.get());
        item->activate();
    }
}

void RadioMenu::onTouchCancelled(Touch*)
{
    if (state != State::TrackingTouch)
        logOutOfState("onTouchCancelled");
    trackedItem = nullptr;
    state = State::Waiting;
}

void RadioMenu::onExit()
{
    // A state left at TrackingTouch would make onTouchBegan refuse the next touch.
    trackedItem = nullptr;
    state = State::Waiting;
    Menu::onExit();
}
