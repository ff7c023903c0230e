/*
 * Turns one finger at a time into the selection and activation of an item. onTouchBegan claims a
 * touch only if it hits a usable item, then holds that item in selectedItem and sets the state to
 * TrackingTouch. Moves pass the selection on; the end, a cancel or leaving the stage bring the
 * state back to Waiting. Until then further touches are refused. The align methods stand apart
 * from this and only place the children.
 */
#include "engine/scene/Menu.h"

#include <algorithm>

#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"

namespace engine {

Menu* Menu::create()
{
    return createWithItems({});
}

Menu* Menu::createWithItem(MenuItem* item)
{
    return createWithItems({item});
}

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items)
{
    auto* menu = new Menu();
    return autoreleasedIfInitialized(menu, menu->initWithItems(items));
}

Menu* Menu::createWithArray(const Array* items)
{
    std::vector<MenuItem*> list;
    if (items) {
        for (const auto& object : *items) {
            if (auto* item = refCast<MenuItem>(object.get()))
                list.push_back(item);
        }
    }
    return createWithItems(list);
}

bool Menu::initWithItems(const std::vector<MenuItem*>& items)
{
    if (!Layer::init())
        return false;
    setTouchPriority(kDefaultTouchPriority);
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    const Size& win = Director::getInstance()->getWinSize();
    setPosition(Point(win.width / 2, win.height / 2));
    int z = 0;
    for (MenuItem* item : items) {
        // Null entries are skipped and use up no z value: {A, null, B} gives A 0 and B 1.
        if (item)
            addChild(item, z++);
    }
    state = State::Waiting;
    selectedItem = nullptr;
    return true;
}

void Menu::registerWithTouchDispatcher()
{
    // The touch mode is not consulted: a menu registers as a targeted delegate whatever
    // setTouchMode was given.
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), true);
}

bool Menu::canTakeTouches() const
{
    if (!isVisible() || !enabled)
        return false;
    // A hidden ancestor leaves this node's own visible flag set, so the whole chain has to be
    // walked.
    for (const Node* ancestor = getParent(); ancestor; ancestor = ancestor->getParent()) {
        if (!ancestor->isVisible())
            return false;
    }
    return true;
}

MenuItem* Menu::itemForTouch(const Touch* touch) const
{
    const auto& children = getChildren();
    // Topmost first: later children draw above earlier ones.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        // An item that fails a test does not block the touch: the search goes on to the items
        // beneath it.
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(touch->getLocation()))
            return item;
    }
    return nullptr;
}

void Menu::logInvalidState(const char* phase) const
{
    log("Assert failed: [Menu %s] -- invalid state", phase);
}

bool Menu::onTouchBegan(Touch* touch)
{
    if (state != State::Waiting || !canTakeTouches())
        return false;
    selectedItem.reset(itemForTouch(touch));
    if (!selectedItem)
        return false;
    selectedItem->selected();
    state = State::TrackingTouch;
    return true;
}

void Menu::onTouchMoved(Touch* touch)
{
    if (state != State::TrackingTouch)
        logInvalidState("onTouchMoved");
    MenuItem* current = itemForTouch(touch);
    // Selecting the same item again on every small move would, for instance, restart a label
    // item's zoom.
    if (current == selectedItem.get())
        return;
    if (selectedItem)
        selectedItem->unselected();
    // Null when the finger is over no item. The state stays TrackingTouch, so sliding back onto an
    // item selects it again.
    selectedItem.reset(current);
    if (selectedItem)
        selectedItem->selected();
}

void Menu::onTouchEnded(Touch*)
{
    if (state != State::TrackingTouch)
        logInvalidState("onTouchEnded");
    // The item's callback may take this menu off the stage.
    RefPtr<Menu> keep(this);
    // State and selection are cleared before the callback runs, so an onExit it causes finds no
    // touch to undo.
    state = State::Waiting;
    RefPtr<MenuItem> item = std::move(selectedItem);
    if (item) {
        // Comes before activate because a toggle changes its shown item there; the item that was
        // pressed is the one to unselect.
        item->unselected();
        item->activate();
    }
}

void Menu::onTouchCancelled(Touch*)
{
    if (state != State::TrackingTouch)
        logInvalidState("onTouchCancelled");
    if (selectedItem)
        selectedItem->unselected();
    selectedItem = nullptr;
    state = State::Waiting;
}

void Menu::onExit()
{
    // A state left at TrackingTouch would make onTouchBegan refuse touches once the menu is back
    // on the stage.
    if (state == State::TrackingTouch) {
        if (selectedItem)
            selectedItem->unselected();
        state = State::Waiting;
        selectedItem = nullptr;
    }
    Layer::onExit();
}

// Starting at -padding leaves one gap fewer than there are children. Heights 40, 40 and 20 with
// padding 10 total 120, so y starts at 60 and the centres land at 40, -10 and -50. Positions are
// centres, which fits the anchor MenuItem::init sets.
void Menu::alignItemsVerticallyWithPadding(float padding)
{
    float height = -padding;
    for (const auto& child : getChildren())
        height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2;
    for (const auto& child : getChildren()) {
        const float childHeight = child->getContentSize().height * child->getScaleY();
        child->setPosition(Point(0, y - childHeight / 2));
        y -= childHeight + padding;
    }
}

// Works from left to right in the same way: widths 100 and 60 with padding 20 total 180, x starts
// at -90, and the centres land at -40 and 60.
void Menu::alignItemsHorizontallyWithPadding(float padding)
{
    float width = -padding;
    for (const auto& child : getChildren())
        width += child->getContentSize().width * child->getScaleX() + padding;
    float x = -width / 2;
    for (const auto& child : getChildren()) {
        const float childWidth = child->getContentSize().width * child->getScaleX();
        child->setPosition(Point(x + childWidth / 2, 0));
        x += childWidth + padding;
    }
}

} // namespace engine
