// MainMenuLayer: the home screen. It shows the logo, the balance, the free-coins station
// (collect button, or a four-hour countdown with its bar, or the server-time state), the
// daily-bonus dot, the video button while a rewarded video is available, and the buttons
// for play, store, settings, daily bonus and more games. On entry it picks the one alert
// to show first; the back key closes the top alert or leaves the game.
#pragma once

#include "engine/scene/LabelTTF.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "screens/DailyBonusAlertDelegate.h"
#include "screens/StoreAlertDelegate.h"
#include "ui/AlertTag.h"
#include "ui/LayerBoard.h"

class MainMenuLayer : public LayerBoard, public StoreAlertDelegate, public DailyBonusAlertDelegate {
public:
    static constexpr int kStoreAlertTag = AlertTagStore;
    static constexpr int kSettingsAlertTag = AlertTagSettings;
    static constexpr int kEvaluateAlertTag = AlertTagRate;
    static constexpr int kFeatureAlertTag = AlertTagFeature;
    static constexpr int kDailyBonusAlertTag = AlertTagDailyBonus;
    static constexpr int kVideoAlertTag = AlertTagVideo;

    /// Autoreleased; null on failure.
    static MainMenuLayer* create();
    /// A new scene with a new main menu that requests no interstitial (from the splash).
    static engine::Scene* scene();
    /// The same, with the interstitial request given (true from the play screen).
    static engine::Scene* scene(bool shouldShowInterstitial);
    /// Starts decoding the menu's atlases and pictures on a thread of their own (while the
    /// splash shows), so that making the menu finds them decoded.
    static void decodePicturesInBackground();
    ~MainMenuLayer() override;

    bool init() override;
    void load() override;
    void unload() override;
    bool createView() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void keyBackClicked() override;

    // Buttons.
    void playMenuItemAction(engine::Ref* sender);
    void storeMenuItemAction(engine::Ref* sender);
    void settingsMenuItemAction(engine::Ref* sender);
    void rankingsMenuItemAction(engine::Ref* sender);
    void moreMenuItemAction(engine::Ref* sender);
    void videoMenuItemAcion(engine::Ref* sender);
    void collectCoinsAction(engine::Ref* sender);
    void retryAction(engine::Ref* sender);

    /// The free-coins station, its countdown and the daily-bonus dot, as the server time says.
    void updateTimeUI();
    /// The one-second countdown step.
    void updateCD(float dt);
    void updateCoins();
    void updateCoinsNotifiaction(engine::Ref* object);
    void refreshVideoButton();
    void showVideoCollectedAlert();
    /// The entry alert when no daily bonus is shown: rate prompt, interstitial or promotion.
    void showAlertAtBegin();
    void setShouldShowInterstitial(bool value) { shouldShowInterstitial = value; }
    bool getShouldShowInterstitial() const { return shouldShowInterstitial; }
    void addRedDotDailyReward();
    void removeRedDotDailyReward();
    void playCoinsFallSound();

    void storeAlertDidDismiss() override;
    void dailyBonusAlertDidDismiss() override;

    void didLoadServerTime(engine::Ref* object);
    void loadServerTimeFailed(engine::Ref* object);
    void willEnterForeground(engine::Ref* object);

    engine::Sprite* getRedDotSprite() const { return redDotSprite; }
    void setRedDotSprite(engine::Sprite* sprite) { redDotSprite = sprite; }
    engine::LabelTTF* getCoinsLabel() const { return coinsLabel; }
    void setCoinsLabel(engine::LabelTTF* label) { coinsLabel = label; }

    // The station's parts, for the screen's own alerts and for tests.
    engine::LabelTTF* getCountdownLabel() const { return countdownLabel; }
    engine::LabelTTF* getCountdownCaption() const { return countdownCaption; }
    engine::LabelTTF* getConnectingLabel() const { return connectingLabel; }
    engine::ProgressTimer* getProgressBar() const { return progressBar; }
    engine::MenuItemSprite* getCollectButton() const { return collectButton; }
    engine::MenuItemLabel* getRetryButton() const { return retryButton; }
    engine::MenuItemSprite* getVideoButton() const { return videoButton; }
    bool getIsCountdownScheduled() const { return countdownScheduled; }
    bool getIsFirstLaunch() const { return firstLaunch; }

private:
    MainMenuLayer() = default;

    void createLogo();
    void createButtons();
    void createBalance();
    // The free-coins station (MainMenuLayerStation.cpp).
    void createFreeCoinsStation();
    engine::MenuItemSprite* addButton(const std::string& normal, const std::string& pressed,
                                      const engine::Point& anchor, const engine::Point& at,
                                      void (MainMenuLayer::*action)(engine::Ref*));
    engine::MenuItemSprite* createVideoButton();
    void startVideoButtonBreathing();
    void showStationState(bool collect, bool countdown, bool connecting, bool retry);
    void startCountdown();
    void stopCountdown();
    double freeCoinsRemaining() const;
    bool offerFeatureAlert();
    void showDailyBonusAlert();
    void showInterstitialOrFeature();

    // Owned by the child lists.
    engine::LabelTTF* countdownLabel = nullptr;
    engine::LabelTTF* countdownCaption = nullptr;
    engine::LabelTTF* connectingLabel = nullptr;
    engine::ProgressTimer* progressBar = nullptr;
    engine::MenuItemSprite* collectButton = nullptr;
    engine::MenuItemLabel* retryButton = nullptr;
    engine::MenuItemSprite* videoButton = nullptr;
    engine::MenuItemSprite* dailyBonusButton = nullptr;
    engine::Sprite* redDotSprite = nullptr;
    engine::LabelTTF* coinsLabel = nullptr;
    bool countdownScheduled = false;
    bool shouldShowInterstitial = false;
    bool firstLaunch = true;
    float videoButtonPause = 1;
};
