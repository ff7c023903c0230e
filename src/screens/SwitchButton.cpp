/*
 * Builds a two-state menu item from a plate sprite and two knob sprites laid over it. Both knobs
 * are made once in init, and after that toggle alone changes the state, keeping the flag and the
 * visibility of the two knobs in step.
 */
#include "screens/SwitchButton.h"

#include "ZEVav/QVResNumber.h"
#include "screens/ScreenLayout.h"

using namespace engine;
using L = ScreenLayout;

SwitchButton* SwitchButton::create(bool)
{
    auto* button = new SwitchButton();
    return engine::autoreleasedIfInitialized(button, button->init());
}

bool SwitchButton::init()
{
    const char* plate = L::byLanguage("SettingsAlert/switchButtonBg-zh.png", "SettingsAlert/switchButtonBg-en.png");
    if (!initWithNormalSprite(L::frameSprite(plate), L::frameSprite(plate), nullptr, nullptr))
        return false;
    // The knobs are children of the item, so they follow its opacity only with this set.
    setCascadeOpacityEnabled(true);
    const Size& size = getContentSize();
    // The knobs meet in the middle with a small gap; the 768 x 1024 design spreads them more.
    const float gap = quenvale::QVResNumber::create(3.5f, 3.5f, 3.5f, 3.5f, 7.5f)->floatValue();
    const float lift = quenvale::QVResNumber::create(0.f, 0.f, 0.f, 0.f, 1.f)->floatValue();
    onKnob = L::frameSprite(L::byLanguage("SettingsAlert/button_on-zh.png", "SettingsAlert/button_on-en.png"));
    // Anchored by its right edge: on a plate 100 wide with a gap of 3.5 that edge lies at 53.5,
    // while the off knob's left edge lies at 46.5.
    onKnob->setAnchorPoint(Point(1, 0.5f));
    onKnob->setPosition(Point(size.width / 2 + gap, size.height / 2 + lift));
    onKnob->setVisible(false);
    addChild(onKnob);
    offKnob = L::frameSprite(L::byLanguage("SettingsAlert/button_off-zh.png", "SettingsAlert/button_off-en.png"));
    offKnob->setAnchorPoint(Point(0, 0.5f));
    offKnob->setPosition(Point(size.width / 2 - gap, size.height / 2 + lift));
    addChild(offKnob);
    return true;
}

void SwitchButton::toggle()
{
    on = !on;
    onKnob->setVisible(on);
    offKnob->setVisible(!on);
}
