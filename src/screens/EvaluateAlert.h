// EvaluateAlert: the rate prompt. Rate opens the platform's rating page and records that
// the player went to rate; close only closes.
#pragma once

#include "engine/scene/MenuItemSprite.h"
#include "ui/AlertBase.h"

class EvaluateAlert : public AlertBase {
public:
    /// Autoreleased; null when the panel picture cannot be loaded.
    static EvaluateAlert* create();

    bool initWithBackgroundNode(engine::Node* node) override;
    void load() override;
    bool createView() override;

    void closeMenuItemAction(engine::Ref* sender);
    void rateMenuItemAction(engine::Ref* sender);

private:
    EvaluateAlert() = default;

    // Owned by the menu.
    engine::MenuItemSprite* rateButton = nullptr;
};
