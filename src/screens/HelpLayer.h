// HelpLayer: the dark overlay of the first-play tutorial. It lies over the play screen,
// takes every touch that misses its own menu of control copies, and lets a tap anywhere
// move the tutorial on at the steps that wait for one.
#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"

class HelpLayer : public engine::Layer {
public:
    /// Autoreleased, the size of the window; null on failure.
    static HelpLayer* create();
    bool init() override;

    /// The menu of the control copies and the skip item (z-order 10).
    engine::Menu* getBaseMenu() const { return baseMenu; }

    /// Claimed while the overlay is visible.
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    /// The steps at which a tap anywhere moves the tutorial on.
    static bool isTapStep(int step);

private:
    HelpLayer() = default;

    // Owned by the child list.
    engine::Menu* baseMenu = nullptr;
};
