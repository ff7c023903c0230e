/*
 * Shows a label as a child, scaling the whole item for a press and recolouring the label when
 * disabled. The zoom is a tagged action: selected starts growing, unselected starts shrinking
 * back, and activate cuts it short. originalScale is the resting scale they share.
 */
#include "engine/scene/MenuItemLabel.h"

#include "engine/actions/ScaleTo.h"
#include "engine/scene/LabelProtocol.h"

namespace engine {

namespace {

constexpr float kZoomDuration = 0.1f;
constexpr float kZoomFactor = 1.2f;

} // namespace

MenuItemLabel* MenuItemLabel::create(Node* label, Callback callback)
{
    auto* item = new MenuItemLabel();
    return autoreleasedIfInitialized(item, item->initWithLabel(label, std::move(callback)));
}

bool MenuItemLabel::initWithLabel(Node* newLabel, Callback callback)
{
    if (!newLabel || !MenuItem::init())
        return false;
    setCallback(std::move(callback));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setLabel(newLabel);
    return true;
}

void MenuItemLabel::setLabel(Node* newLabel)
{
    if (label)
        removeChild(label.get(), true);
    label.reset(newLabel);
    if (!newLabel)
        return;
    // The label's lower left corner sits on the item's origin, so it lines up with the content box
    // that touches are tested against.
    newLabel->setAnchorPoint(Point(0, 0));
    newLabel->setPosition(Point(0, 0));
    addChild(newLabel);
    setContentSize(newLabel->getContentSize());
}

void MenuItemLabel::setString(const std::string& text)
{
    if (auto* textLabel = dynamic_cast<LabelProtocol*>(label.get())) {
        textLabel->setString(text);
        setContentSize(label->getContentSize());
    }
}

void MenuItemLabel::activate()
{
    if (!isEnabled())
        return;
    // The menu calls unselected just before this, so a shrink is usually under way. It is ended at
    // once and the callback finds the item at its resting scale.
    stopActionByTag(kZoomActionTag);
    setScale(originalScale);
    MenuItem::activate();
}

void MenuItemLabel::selected()
{
    if (!isEnabled())
        return;
    MenuItem::selected();
    // The resting scale is read only when no zoom is running. Pressed again at 1.1 on the way back
    // to 1, the item would otherwise take 1.1 as its rest and grow to 1.32.
    if (Action* zoom = getActionByTag(kZoomActionTag))
        stopAction(zoom);
    else
        originalScale = getScaleX();
    Action* zoom = ScaleTo::create(kZoomDuration, originalScale * kZoomFactor);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void MenuItemLabel::unselected()
{
    if (!isEnabled())
        return;
    MenuItem::unselected();
    stopActionByTag(kZoomActionTag);
    Action* zoom = ScaleTo::create(kZoomDuration, originalScale);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void MenuItemLabel::setEnabled(bool value)
{
    // Acts only on a real change: disabling twice would save the disabled colour as the one to
    // restore. The base flag is therefore updated last.
    if (isEnabled() != value && label) {
        if (!value) {
            colorBeforeDisabled = label->getColor();
            label->setColor(disabledColor);
        } else {
            label->setColor(colorBeforeDisabled);
        }
    }
    MenuItem::setEnabled(value);
}

} // namespace engine
