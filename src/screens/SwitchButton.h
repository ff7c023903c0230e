// SwitchButton: an on/off switch of the settings: one plate with an on knob and an off
// knob, exactly one of which shows. It starts off; a screen that wants it on toggles it.
#pragma once

#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"

class SwitchButton : public engine::MenuItemSprite {
public:
    /// Autoreleased; the argument is accepted for other callers and ignored: a new switch
    /// is always off.
    static SwitchButton* create(bool on = false);

    bool init() override;
    void toggle();
    bool isOn() const { return on; }
    engine::Sprite* getOnKnob() const { return onKnob; }
    engine::Sprite* getOffKnob() const { return offKnob; }

private:
    SwitchButton() = default;

    bool on = false;
    // Owned by the child list.
    engine::Sprite* onKnob = nullptr;
    engine::Sprite* offKnob = nullptr;
};
