/*
 * Runs a press as a small state machine on top of the engine's menu. A touch that lands on an item
 * moves the menu from Waiting to TrackingTouch, and only the end of that touch, its cancellation
 * or leaving the stage moves it back. The pressed item is held separately, so a drag can drop the
 * item while the touch is still being tracked.
 */
#include "ui/IgnoreMoveMenu.h"

#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "ui/MenuCreation.h"

using engine::MenuItem;
using engine::Touch;

IgnoreMoveMenu* IgnoreMoveMenu::create()
{
    return createWithItems({});
}

IgnoreMoveMenu* IgnoreMoveMenu::createWithItem(MenuItem* item)
{
    return createWithItems({item});
}

IgnoreMoveMenu* IgnoreMoveMenu::createWithItems(const std::vector<MenuItem*>& items)
{
    return menucreation::createMenu(new IgnoreMoveMenu(), items);
}

IgnoreMoveMenu* IgnoreMoveMenu::createWithArray(const engine::Array* items)
{
    return createWithItems(menucreation::menuItemsOf(items));
}

void IgnoreMoveMenu::registerWithTouchDispatcher()
{
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), false);
}

// Only logs: the handlers carry on afterwards, and their null checks on the item cover a call
// without a press.
void IgnoreMoveMenu::logOutOfState(const char* phase) const
{
    engine::log("Assert failed: [IgnoreMoveMenu %s] -- invalid state", phase);
}

engine::RefPtr<MenuItem> IgnoreMoveMenu::releaseTrackedItem()
{
    engine::RefPtr<MenuItem> item = std::move(trackedItem);
    if (item)
        item->unselected();
    return item;
}

bool IgnoreMoveMenu::onTouchBegan(Touch* touch)
{
    // A second finger is refused while the first is tracked, so there is one pressed item at most.
    if (state != State::Waiting || !canTakeTouches())
        return false;
    MenuItem* item = itemForTouch(touch);
    if (!item)
        return false;
    trackedItem.reset(item);
    item->selected();
    state = State::TrackingTouch;
    return true;
}

void IgnoreMoveMenu::onTouchMoved(Touch* touch)
{
    if (state != State::TrackingTouch)
        logOutOfState("onTouchMoved");
    // Measured from where the touch began, not from the last move. From (100, 100), a move to
    // (103, 104) is exactly 5 and keeps the press; (103, 105) is about 5.8 and drops it for good,
    // even if the finger returns.
    if (trackedItem && touch->getStartLocation().distance(touch->getLocation()) > kMoveTolerance)
        releaseTrackedItem();
}

void IgnoreMoveMenu::onTouchEnded(Touch*)
{
    if (state != State::TrackingTouch)
        logOutOfState("onTouchEnded");
    // The item's callback may take this menu off the stage.
    engine::RefPtr<IgnoreMoveMenu> keep(this);
    // State and item are reset before activate(), so the callback finds the menu ready for a new
    // press. After a long drag there is no item left and nothing is activated.
    state = State::Waiting;
    if (engine::RefPtr<MenuItem> item = releaseTrackedItem())
        item->activate();
}

void IgnoreMoveMenu::onTouchCancelled(Touch*)
{
    if (state != State::TrackingTouch)
        logOutOfState("onTouchCancelled");
    releaseTrackedItem();
    state = State::Waiting;
}

void IgnoreMoveMenu::onExit()
{
    // Leaving in mid-press would otherwise keep the item highlighted and the menu refusing touches
    // when it is shown again.
    releaseTrackedItem();
    state = State::Waiting;
    Menu::onExit();
}
