// DiscountAlert: announces a running sale of the store with its picture, two lines of
// text, the time left and a buy button that opens the store. It vanishes when the sale ends.
#pragma once

#include "engine/scene/LabelTTF.h"
#include "engine/scene/MenuItemSprite.h"
#include "ui/AlertBase.h"

class DiscountAlert : public AlertBase {
public:
    /// Autoreleased; null when the panel picture cannot be loaded.
    static DiscountAlert* create();

    bool initWithBackgroundNode(engine::Node* node) override;
    void load() override;
    void unload() override;
    bool createView() override;

    void closeMenuItemAction(engine::Ref* sender);
    void buyMenuItemAction(engine::Ref* sender);
    /// The one-second countdown step (dt in seconds, unused).
    void updateTime(float dt);

    engine::LabelTTF* getTimeLabel() const { return timeLabel; }

private:
    DiscountAlert() = default;
    void addPictures(bool zh);

    // Owned by the child lists.
    engine::MenuItemSprite* buyButton = nullptr;
    engine::LabelTTF* timeLabel = nullptr;
};
