// DailyBonusAlert: the seven-day login bonus. Seven tiles show each day's coins, the days
// already collected and the day to collect now; one button area follows the server time:
// loading, collect, a countdown to the next bonus, or retry.
#pragma once

#include "engine/scene/LabelTTF.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "screens/DailyBonusAlertDelegate.h"
#include "ui/AlertBase.h"

class LabelSpriteFrame;

class DailyBonusAlert : public AlertBase {
public:
    /// Autoreleased; null when the panel picture cannot be loaded.
    static DailyBonusAlert* create();
    /// Starts decoding the alert's pictures side by side (see TextureCache::addImagesInBackground).
    static void decodePicturesInBackground();
    /// Coins of a day step 0-6; 0 outside.
    static int rewardForStep(int step);

    bool initWithBackgroundNode(engine::Node* node) override;
    void load() override;
    void unload() override;
    bool createView() override;
    void onEnter() override;
    void onExit() override;
    void dismissActionDone() override;

    void setDelegate(DailyBonusAlertDelegate* value) { delegate = value; }
    void backMenuItemAction(engine::Ref* sender);
    void getRewardMenuItemAction(engine::Ref* sender);
    void retry(engine::Ref* sender);
    void refreshUI();
    void refreshButton();
    void refreshEveryDay();
    void updateCD(float dt);
    void setItemDisable();

    void didLoadServerTime(engine::Ref* object);
    void loadServerTimeFailed(engine::Ref* object);

    // The parts of the button area and the tiles, for tests.
    engine::MenuItemSprite* getCollectButton() const { return collectButton; }
    engine::MenuItemSprite* getRetryButton() const { return retryButton; }
    engine::Sprite* getButtonPlate() const { return buttonPlate; }
    engine::Sprite* getLoadingMark() const { return loadingMark; }
    LabelSpriteFrame* getTimeLabel() const { return timeLabel; }
    engine::LabelTTF* getTipLabel() const { return tipLabel; }
    engine::Layer* getDaysLayer() const { return daysLayer; }
    bool getIsCountdownScheduled() const { return countdownScheduled; }

private:
    DailyBonusAlert() = default;

    void showButtonState(bool plate, bool loading, bool collect, bool retry, bool countdown);
    void ensureCollectButton();
    void ensureRetryButton();
    /// litText: the key the tile of the current step shows ("Today", or "Tomorrow" once taken).
    void addDayTile(int index, int step, const char* litText);
    void addSeventhDay();
    void startCountdown();
    void stopCountdown();

    // Owned by the child lists.
    engine::Layer* daysLayer = nullptr;
    engine::MenuItemSprite* collectButton = nullptr;
    engine::MenuItemSprite* retryButton = nullptr;
    engine::Sprite* buttonPlate = nullptr;
    engine::Sprite* loadingMark = nullptr;
    LabelSpriteFrame* timeLabel = nullptr;
    engine::LabelTTF* tipLabel = nullptr;
    DailyBonusAlertDelegate* delegate = nullptr;
    bool countdownScheduled = false;
};
