/*
 * Turns a volume into a whole level from 1 to kSteps and keeps the bars, the two buttons and the
 * owner's callback in step with it. The bars are children of this node, but the buttons are
 * children of the menu and call back into the stepper. The stepper must therefore live as long as
 * those buttons can be pressed.
 */
#include "screens/VolumeStepper.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemLabel.h"
#include "screens/ScreenLayout.h"

using namespace engine;
using L = ScreenLayout;

namespace {
const Color4B kLit(255, 204, 40, 255);
const Color4B kEdge(200, 190, 230, 255);
const Color4B kHollow(26, 12, 52, 255);
} // namespace

VolumeStepper* VolumeStepper::create(
    Menu* menu, const Point& position, float volume, std::function<void(float)> changed)
{
    auto* stepper = new VolumeStepper();
    stepper->onChange = std::move(changed);
    if (!stepper->initWith(menu, position, volume)) {
        // The stepper is not autoreleased yet at this point, so a failed one has to be released by
        // hand.
        stepper->release();
        return nullptr;
    }
    return autoreleased(stepper);
}

bool VolumeStepper::initWith(Menu* menu, const Point& position, float volume)
{
    if (!Node::init() || !menu)
        return false;
    // Rounds to the nearest step: 0.6 * 4 = 2.4 gives level 2. A volume of 0 is raised to level 1,
    // so the stepper never shows silence. The callback is not called for this first level.
    level = std::clamp(int(std::lround(volume * kSteps)), 1, kSteps);
    setPosition(position);
    const float barWidth = L::number(14, 20), gap = L::number(5, 7);
    // With the larger sizes this is 4 * 20 + 3 * 7 = 101, so the first bar starts at x = -50.5 and
    // the row is centred on the node.
    const float total = kSteps * barWidth + (kSteps - 1) * gap;
    for (int i = 0; i < kSteps; ++i) {
        // The larger heights are 14, 22, 30 and 38, all rising from the same baseline.
        const float height = L::number(10.f + 6.f * float(i), 14.f + 8.f * float(i));
        const float x = -total / 2 + float(i) * (barWidth + gap), y = -L::number(14, 19);
        // An edge with a hollow inside; a lit step fills it.
        LayerColor* edge = LayerColor::create(kEdge, barWidth, height);
        edge->setPosition(Point(x, y));
        addChild(edge);
        // Four less in each direction and an offset of 2 leave an even border of 2 on all sides.
        LayerColor* hollow = LayerColor::create(kHollow, barWidth - 4, height - 4);
        hollow->setPosition(Point(2, 2));
        edge->addChild(hollow);
        fills[i] = LayerColor::create(kLit, barWidth, height);
        edge->addChild(fills[i]);
    }
    lower = L::pillButton("\u2212", "SettingsAlert/button_step.png", L::number(26, 34));
    raise = L::pillButton("+", "SettingsAlert/button_step.png", L::number(26, 34));
    lower->setTarget(this, &VolumeStepper::lowerAction);
    raise->setTarget(this, &VolumeStepper::raiseAction);
    const float clear = L::number(8, 11);
    // Uses position, not a place relative to this node, because the button is added to the menu.
    // Moving the stepper later would leave both buttons behind.
    lower->setPosition(Point(position.x - total / 2 - clear - lower->getContentSize().width / 2, position.y));
    raise->setPosition(Point(position.x + total / 2 + clear + raise->getContentSize().width / 2, position.y));
    menu->addChild(lower);
    menu->addChild(raise);
    showLevel();
    return true;
}

void VolumeStepper::lowerAction(Ref*)
{
    // The dimmed button can still be pressed, so the limit is checked here; at the end nothing
    // changes and the owner is not called.
    if (level <= 1)
        return;
    --level;
    showLevel();
    if (onChange)
        onChange(getVolume());
}

void VolumeStepper::raiseAction(Ref*)
{
    if (level >= kSteps)
        return;
    ++level;
    showLevel();
    if (onChange)
        onChange(getVolume());
}

void VolumeStepper::showLevel()
{
    for (int i = 0; i < kSteps; ++i)
        fills[i]->setVisible(i < level);
    // At an end, that end's button is dimmed: there is nowhere further to go.
    lower->setOpacity(level > 1 ? 255 : 110);
    raise->setOpacity(level < kSteps ? 255 : 110);
}
