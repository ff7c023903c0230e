// IgnoreMoveMenu: a menu for buttons inside scrolling content. A press survives finger
// movements of up to 5 points and is cancelled by larger ones, and the menu never swallows
// the touch, so the scroll layer below follows the same finger.
#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Menu.h"

class IgnoreMoveMenu : public engine::Menu {
public:
    /// Points the finger may move before the press is cancelled.
    static constexpr float kMoveTolerance = 5;

    /// Autoreleased.
    static IgnoreMoveMenu* create();
    static IgnoreMoveMenu* createWithItem(engine::MenuItem* item);
    static IgnoreMoveMenu* createWithItems(const std::vector<engine::MenuItem*>& items);
    /// Entries that are not menu items are skipped.
    static IgnoreMoveMenu* createWithArray(const engine::Array* items);
    template <typename... Rest>
    static IgnoreMoveMenu* create(engine::MenuItem* first, Rest*... rest)
    {
        return createWithItems({first, rest...});
    }

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    void onExit() override;

protected:
    IgnoreMoveMenu() = default;

private:
    void logOutOfState(const char* phase) const;
    /// Unselects and forgets the pressed item; returns it.
    engine::RefPtr<engine::MenuItem> releaseTrackedItem();

    engine::RefPtr<engine::MenuItem> trackedItem;
};
