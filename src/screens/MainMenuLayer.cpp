/*
 * Builds the home screen, picks the alert that greets the player and answers the buttons. init()
 * loads the atlases and then builds the view; onEnter() subscribes to the server-time, coin and
 * video notifications, and the end of the transition starts the music and the banner and chooses
 * the opening alert. The balance, the station and the video button are refreshed from the shared
 * GameUser, after a notification or once an alert has closed. Alerts are tagged children of this
 * layer, and the back key finds them again by tag. What must outlast the screen, such as the play
 * count and the tutorial flag, lives in AppInfo.
 */
#include "screens/MainMenuLayer.h"

#include <climits>

#include "config/GameConfig.h"
#include "data/AppInfo.h"
#include "data/DataSource.h"
#include "data/GameUser.h"
#include "data/QVDateKitHelper.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/EaseSineInOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/events/NotificationCenter.h"
#include "engine/platform/BackgroundFileWriter.h"
#include "engine/render/TextureCache.h"
#include "game/QVRandomHelper.h"
#include "platform/QVAdController.h"
#include "platform/QVGameCommon.h"
#include "platform/QVVideoAdCallback.h"
#include "promo/QVAdKitHelper.h"
#include "screens/DailyBonusAlert.h"
#include "screens/EvaluateAlert.h"
#include "screens/FeatureAlert.h"
#include "screens/GameLayer.h"
#include "screens/ScreenLayout.h"
#include "screens/SettingsAlert.h"
#include "screens/StoreAlert.h"
#include "screens/VideoAlert.h"
#include "ui/AppNotifications.h"
#include "ui/GameSound.h"
#include "ui/LabelSpriteFrame.h"

using namespace engine;
using L = ScreenLayout;

namespace {
// Just above the background (-10), behind everything else; below it would be hidden.
constexpr int kLogoZOrder = -9;
constexpr int kFeatureAnimation = 6;

GameUser* user()
{
    return DataSource::sharedDataSource()->getGameUser();
}

AppInfo* appInfo()
{
    return DataSource::sharedDataSource()->getAppInfo();
}

std::string coinsText()
{
    return std::to_string(user()->getCoinsCount());
}
} // namespace

MainMenuLayer* MainMenuLayer::create()
{
    auto* layer = new MainMenuLayer();
    return engine::autoreleasedIfInitialized(layer, layer->init());
}

Scene* MainMenuLayer::scene()
{
    return scene(false);
}

// The request is stored before the layer joins the scene, because onEnterTransitionDidFinish()
// reads it through showAlertAtBegin(). If the layer cannot be made, the caller gets an empty
// scene, not null.
Scene* MainMenuLayer::scene(bool showInterstitial)
{
    Scene* scene = Scene::create();
    if (MainMenuLayer* layer = create()) {
        layer->setShouldShowInterstitial(showInterstitial);
        scene->addChild(layer);
    }
    return scene;
}

MainMenuLayer::~MainMenuLayer() = default;

bool MainMenuLayer::init()
{
    if (!LayerBoard::init())
        return false;
    // The atlases come before the view: createButtons() and the station ask for their frames by
    // name while the view is being built.
    load();
    return createView();
}

// The language choice must match the one in createLogo(); otherwise the wrong logo is decoded
// ahead and the one shown has to be decoded on demand.
void MainMenuLayer::decodePicturesInBackground()
{
    // The textures of the atlases load() names, then the pictures createView() shows.
    TextureCache::getInstance()->addImagesInBackground({"MainMenuLayer/MainMenuLayer.pvr.ccz",
        "MainMenuLayer/FeatureAlert.pvr.ccz", "Font/VideoADNumFont.pvr.ccz", "MainMenuLayer/MainMenuLayerBg.pvr.ccz",
        "MainMenuLayer/MainMenuLayerLogoBg.pvr.ccz", "MainMenuLayer/shine.pvr.ccz",
        L::byLanguage("MainMenuLayer/MainMenuLayerLogo_1-zh.pvr.ccz", "MainMenuLayer/MainMenuLayerLogo_1-en.pvr.ccz")});
}

void MainMenuLayer::load()
{
    LayerBoard::load();
    loadTextureForKey("MainMenuLayer/MainMenuLayer");
    loadTextureForKey("MainMenuLayer/FeatureAlert");
    loadTextureForKey("Font/VideoADNumFont");
}

void MainMenuLayer::unload()
{
    unloadTextureForKey("MainMenuLayer/MainMenuLayer");
    unloadTextureForKey("MainMenuLayer/FeatureAlert");
    LayerBoard::unload();
}

bool MainMenuLayer::createView()
{
    // A second call must not add a second set of nodes, so a view that already stands counts as
    // success.
    if (getViewBuilded())
        return true;
    LayerBoard::createView();
    setBackgroundNode(Sprite::create("MainMenuLayer/MainMenuLayerBg.pvr.ccz"));
    createLogo();
    createButtons();
    createBalance();
    createFreeCoinsStation();
    // Copied before the stored flag is cleared: this menu still knows it is the first one and
    // holds back the promotion in showAlertAtBegin(), while the next menu reads false.
    firstLaunch = appInfo()->getIsFirstLaunch();
    appInfo()->setIsFirstLaunch(false);
    return true;
}

// The base picture carries the shine and the logo as children, both at its centre, so moving the
// base moves all three. The shine is added first and therefore turns behind the logo. A picture
// that fails to load is left out, and without the base there is no logo at all.
void MainMenuLayer::createLogo()
{
    Sprite* base = Sprite::create("MainMenuLayer/MainMenuLayerLogoBg.pvr.ccz");
    if (!base)
        return;
    base->setAnchorPoint(Point(0.5f, 0));
    base->setPosition(L::point(Point(240, 266), Point(320, 319)));
    addChild(base, kLogoZOrder);
    const Size& size = base->getContentSize();
    const Point centre(size.width / 2, size.height / 2);
    if (Sprite* shine = Sprite::create("MainMenuLayer/shine.pvr.ccz")) {
        shine->setPosition(centre);
        // 30 degrees a second, so a full turn takes 12 seconds.
        shine->runAction(RepeatForever::create(RotateBy::create(1, 30)));
        base->addChild(shine);
    }
    if (Sprite* logo = Sprite::create(L::byLanguage("MainMenuLayer/MainMenuLayerLogo_1-zh.pvr.ccz",
                                                    "MainMenuLayer/MainMenuLayerLogo_1-en.pvr.ccz"))) {
        logo->setPosition(centre);
        base->addChild(logo);
    }
}

// The button belongs to rootMenu once added; the returned pointer is for callers that want to
// reach it later and must not be released by them.
MenuItemSprite* MainMenuLayer::addButton(const std::string& normal, const std::string& pressed, const Point& anchor,
                                         const Point& at, void (MainMenuLayer::*action)(Ref*))
{
    MenuItemSprite* item = L::frameButton(normal, pressed);
    item->setTarget(this, action);
    item->setAnchorPoint(anchor);
    item->setPosition(at);
    rootMenu->addChild(item);
    return item;
}

void MainMenuLayer::createButtons()
{
    const Point corner(0, 0);
    addButton(L::byLanguage("MainMenuLayer/button_more_1-zh.png", "MainMenuLayer/button_more_1-en.png"),
              L::byLanguage("MainMenuLayer/button_more_2-zh.png", "MainMenuLayer/button_more_2-en.png"), corner,
              L::point(Point(36, 122), Point(48, 146)), &MainMenuLayer::moreMenuItemAction);
    addButton("MainMenuLayer/button_shop_1.png", "MainMenuLayer/button_shop_2.png", corner,
              L::point(Point(105, 122), Point(140, 146)), &MainMenuLayer::storeMenuItemAction);
    addButton("MainMenuLayer/button_settings_1.png", "MainMenuLayer/button_settings_2.png", corner,
              L::point(Point(174, 122), Point(232, 146)), &MainMenuLayer::settingsMenuItemAction);
    dailyBonusButton = addButton("MainMenuLayer/button_Ranking_1.png", "MainMenuLayer/button_Ranking_2.png", corner,
                                 L::point(Point(243, 122), Point(324, 146)), &MainMenuLayer::rankingsMenuItemAction);
    addButton(L::byLanguage("MainMenuLayer/button_play_1-zh.png", "MainMenuLayer/button_play_1-en.png"),
              L::byLanguage("MainMenuLayer/button_play_2-zh.png", "MainMenuLayer/button_play_2-en.png"),
              Point(0.5f, 0), L::point(Point(376, 107), Point(502, 128)), &MainMenuLayer::playMenuItemAction);
}

// The unlit row and the balance share their size, their position and an anchor at the middle of
// the right edge, so the digits line up from the right. A balance of 1250 lights the last four of
// the ten places. The unlit row goes in first so that the balance is drawn over it.
void MainMenuLayer::createBalance()
{
    const float size = L::number(27, 35);
    const Point at = L::point(Point(221, 712), Point(295, 854));
    L::addUnlitDigits(this, "8888888888", size, Point(1, 0.5f), at);
    coinsLabel = L::ledLabel(coinsText(), size, GameConfig::getBrightLabelColor());
    coinsLabel->setAnchorPoint(Point(1, 0.5f));
    coinsLabel->setPosition(at);
    addChild(coinsLabel);
}

// Subscribes for as long as the screen is on stage; onExit() undoes it.
void MainMenuLayer::onEnter()
{
    LayerBoard::onEnter();
    NotificationCenter* center = NotificationCenter::getInstance();
    center->addObserver(this, &MainMenuLayer::didLoadServerTime, kNotificationGameUserDidLoadServerTime);
    center->addObserver(this, &MainMenuLayer::loadServerTimeFailed, kNotificationGameUserLoadServerTimeFailed);
    center->addObserver(this, &MainMenuLayer::willEnterForeground, kNotificationWillEnterForeground);
    center->addObserver(this, &MainMenuLayer::updateCoinsNotifiaction, kNotificationUpdateCoins);
    center->addObserver(this, [this](Ref*) { refreshVideoButton(); }, quenvale::kNotificationVideoAdsDidCache);
    center->addObserver(this, [this](Ref*) { showVideoCollectedAlert(); }, quenvale::kNotificationVideoAdsCompleted);
    // Catches up with whatever changed before the observers above were in place; from here on the
    // notifications keep the station current.
    updateTimeUI();
    // The daily bonus opens as the menu finishes coming in: its pictures decode meanwhile.
    if (user()->getDidLoadServerTime() && user()->canCollectDailyBonus())
        DailyBonusAlert::decodePicturesInBackground();
}

void MainMenuLayer::onExit()
{
    // Each observer in onEnter(), the two lambdas included, was registered under this, so one call
    // drops them all. A lambda left behind would keep a pointer to a layer that may be gone.
    NotificationCenter::getInstance()->removeAllObservers(this);
    LayerBoard::onExit();
}

// Alerts wait for the end of the transition so that they do not open on a screen still moving in.
// The daily bonus takes precedence, and showAlertAtBegin() is then not run at all: such an entry
// neither counts towards the rate prompt nor uses the interstitial request.
void MainMenuLayer::onEnterTransitionDidFinish()
{
    LayerBoard::onEnterTransitionDidFinish();
    playBackground(SoundBackgroundMain);
    quenvale::QVAdController::showBannerAd(quenvale::AdAnimationTypeBottom);
    fadeToBackground(SoundBackgroundMain, 1.0f);
    if (user()->getDidLoadServerTime() && user()->canCollectDailyBonus())
        showDailyBonusAlert();
    else
        showAlertAtBegin();
    refreshVideoButton();
}

// Used both on entry and by the daily-bonus button. The banner is hidden only once the alert is
// up, and dailyBonusAlertDidDismiss() brings it back, which is why the delegate must be set. With
// no alert the banner stays, since no dismissal would ever restore it.
void MainMenuLayer::showDailyBonusAlert()
{
    DailyBonusAlert* alert = DailyBonusAlert::create();
    if (!alert)
        return;
    alert->setDelegate(this);
    alert->showInNode(this, true);
    alert->setTag(kDailyBonusAlertTag);
    quenvale::QVAdController::dismissBannerAd();
}

void MainMenuLayer::playMenuItemAction(Ref*)
{
    playEffect(SoundEffectButton, false);
    // The menu stays on screen during the change of scene; disabled, it cannot take a second tap
    // and start a second game.
    rootMenu->setEnabled(false);
    // Read before it is cleared: the first game gets the tutorial and later ones do not, even if
    // the player leaves that game early.
    const bool tutorial = appInfo()->getShouldGuide();
    if (tutorial)
        appInfo()->setShouldGuide(false);
    if (Scene* play = GameLayer::scene(tutorial))
        replaseScene(play);
}

// Follows the same pattern as the daily bonus: the banner goes while the store is open and
// storeAlertDidDismiss() restores it.
void MainMenuLayer::storeMenuItemAction(Ref*)
{
    playEffect(SoundEffectButton, false);
    StoreAlert* alert = StoreAlert::create();
    if (!alert)
        return;
    alert->setDelegate(this);
    alert->showInNode(this, true);
    alert->setTag(kStoreAlertTag);
    quenvale::QVAdController::dismissBannerAd();
}

void MainMenuLayer::settingsMenuItemAction(Ref*)
{
    playEffect(SoundEffectButton, false);
    if (SettingsAlert* alert = SettingsAlert::create()) {
        alert->showInNode(this, true);
        alert->setTag(kSettingsAlertTag);
    }
}

// Despite its name this button opens the daily bonus, whether or not there is a bonus to collect;
// the check on entry is not repeated here.
void MainMenuLayer::rankingsMenuItemAction(Ref*)
{
    playEffect(SoundEffectButton, false);
    showDailyBonusAlert();
}

void MainMenuLayer::moreMenuItemAction(Ref*)
{
    playEffect(SoundEffectButton, false);
    // The promotion comes first, and the page of further games opens only when no promotion was
    // shown.
    if (!offerFeatureAlert())
        quenvale::QVGameCommon::showMoreGamesPage();
}

void MainMenuLayer::videoMenuItemAcion(Ref*)
{
    playEffect(SoundEffectButton, false);
    if (VideoAlert* alert = VideoAlert::create(false)) {
        alert->showInNode(this, true);
        alert->setTag(kVideoAlertTag);
    }
}

// Opens the other form of the video alert, after a video has been completed. Both forms carry the
// same tag, so keyBackClicked() handles them alike.
void MainMenuLayer::showVideoCollectedAlert()
{
    if (VideoAlert* alert = VideoAlert::create(true)) {
        alert->showInNode(this, true);
        alert->setTag(kVideoAlertTag);
    }
}

// Tells whether the promotion was really shown. The callers depend on the answer to fall back on
// something else, so a failed creation must report false too.
bool MainMenuLayer::offerFeatureAlert()
{
    FeatureAlert* alert = FeatureAlert::create();
    if (!alert)
        return false;
    alert->setDisplayAnimation(quenvale::QVAdAlertAnimation(kFeatureAnimation));
    return quenvale::QVAdKitHelper::sharedAdKitHelper()->showFeatureAlert(alert, this);
}

void MainMenuLayer::updateCoins()
{
    coinsLabel->setString(coinsText());
}

void MainMenuLayer::updateCoinsNotifiaction(Ref*)
{
    // The label is not changed inside the notification itself: the call runs when this layer's
    // actions are next stepped.
    runAction(CallFunc::create([this] { updateCoins(); }));
}

void MainMenuLayer::playCoinsFallSound()
{
    GameSound::sharedGameSound()->playEffect(SoundEffectCoinsFall);
}

void MainMenuLayer::storeAlertDidDismiss()
{
    quenvale::QVAdController::showBannerAd(quenvale::AdAnimationTypeBottom);
}

// Collecting the bonus may have changed both the red dot and the balance, so both are read again.
void MainMenuLayer::dailyBonusAlertDidDismiss()
{
    quenvale::QVAdController::showBannerAd(quenvale::AdAnimationTypeBottom);
    updateTimeUI();
    updateCoins();
}

// Success, failure and the return to the foreground all lead to the same refresh. updateTimeUI()
// asks for the current state itself, so nothing is taken from the notification object.
void MainMenuLayer::didLoadServerTime(Ref*)
{
    updateTimeUI();
}

void MainMenuLayer::loadServerTimeFailed(Ref*)
{
    updateTimeUI();
}

void MainMenuLayer::willEnterForeground(Ref*)
{
    updateTimeUI();
}

// Shows at most one alert, in the order rate prompt, interstitial, promotion. The entry is counted
// first, so the count includes this one.
void MainMenuLayer::showAlertAtBegin()
{
    AppInfo* info = appInfo();
    // The count stops at INT_MAX, because adding one more would overflow a signed int.
    if (info->getPlayGameTimes() != INT_MAX)
        info->setPlayGameTimes(info->getPlayGameTimes() + 1);
    const int interval = info->getShowRatePlayTimes();
    // An interval of 0 (a damaged record) would divide by zero: it offers no prompt.
    if (!info->getDidRate() && interval > 0 && info->getPlayGameTimes() % interval == 0) {
        // Each prompt makes the next one rarer. With an interval of 5 and 4 entries counted, this
        // entry makes 5, 5 % 5 is 0 and the prompt opens; the interval becomes 6 and the count 0,
        // so the next prompt is due six counted entries later. Both values are stored even if the
        // alert cannot be made, which keeps the prompt from coming due again at once.
        info->setShowRatePlayTimes(interval + 1);
        info->setPlayGameTimes(0);
        if (EvaluateAlert* alert = EvaluateAlert::create()) {
            alert->showInNode(this, true);
            alert->setTag(kEvaluateAlertTag);
        }
        return;
    }
    // A player who has removed the adverts passes on to the promotion below, even when coming back
    // from a game.
    if (shouldShowInterstitial && !info->getDidRemoveAd()) {
        showInterstitialOrFeature();
        return;
    }
    if (!firstLaunch)
        offerFeatureAlert();
}

// Both orders end in a fallback: whichever of the two is asked first, the other gets its chance if
// the first shows nothing.
void MainMenuLayer::showInterstitialOrFeature()
{
    // Priority 4 puts the house promotion before the advert networks.
    if (quenvale::QVAdController::interstitialAdPriority() == 4) {
        if (!offerFeatureAlert())
            quenvale::QVAdController::showInterstitialAd();
        return;
    }
    if (!quenvale::QVAdController::showInterstitialAd())
        offerFeatureAlert();
}

// One press closes one alert. A tag that is not found gives null, and dynamic_cast turns both null
// and a child of another type into null, so the search simply moves on. If several alerts are
// open, the order of these tests decides which closes first. The game is left only when none is
// found.
void MainMenuLayer::keyBackClicked()
{
    if (auto* store = dynamic_cast<StoreAlert*>(getChildByTag(kStoreAlertTag))) {
        store->dismiss(true);
    } else if (auto* settings = dynamic_cast<SettingsAlert*>(getChildByTag(kSettingsAlertTag))) {
        settings->dismiss(true);
    } else if (auto* rate = dynamic_cast<EvaluateAlert*>(getChildByTag(kEvaluateAlertTag))) {
        rate->dismiss(true);
    } else if (auto* feature = dynamic_cast<FeatureAlert*>(getChildByTag(kFeatureAlertTag))) {
        feature->dismiss();
    } else if (auto* bonus = dynamic_cast<DailyBonusAlert*>(getChildByTag(kDailyBonusAlertTag))) {
        bonus->dismiss(true);
    } else if (auto* video = dynamic_cast<VideoAlert*>(getChildByTag(kVideoAlertTag))) {
        video->dismiss(true);
        // The video alerts have no delegate here to report their closing, so the balance is
        // refreshed directly.
        updateCoins();
    } else {
        DataSource::saveDataSource();
        quenvale::QVAdKitHelper::saveAdKitData();
        // The process ends with the exit: it goes only once both files are on disk.
        engine::BackgroundFileWriter::getInstance()->waitForAll();
        quenvale::QVGameCommon::gameExit();
    }
}

// The pointer doubles as the record of whether the button exists, so repeated calls with the same
// availability change nothing: no second button appears and none is removed twice.
void MainMenuLayer::refreshVideoButton()
{
    const bool available = user()->checkVideoIsAvailable();
    if (available && !videoButton) {
        videoButton = createVideoButton();
    } else if (!available && videoButton) {
        // Removal with cleanup also stops the button's actions, including a slide-in still under
        // way. The pointer must then be cleared, or the next refresh would take the button as
        // present.
        videoButton->removeFromParentAndCleanup(true);
        videoButton = nullptr;
    }
}

MenuItemSprite* MainMenuLayer::createVideoButton()
{
    const bool zh = L::isChinese();
    // Builds one complete picture per state. It runs twice because a node can have only one
    // parent, so the normal and the pressed look cannot share the text, the badge or the digit.
    auto look = [zh](int state) {
        const std::string n = std::to_string(state);
        Sprite* button = L::frameSprite("MainMenuLayer/videobutton_" + n + ".png");
        const Size& size = button->getContentSize();
        Sprite* text = L::frameSprite(std::string(zh ? "MainMenuLayer/video_cn_" : "MainMenuLayer/video_en_") + n + ".png");
        text->setPosition(Point(size.width / 2, size.height / 2));
        button->addChild(text);
        Sprite* badge = L::frameSprite("MainMenuLayer/videocircle.png");
        // Near the top right corner: on a button of 100 by 100 the badge is centred on (85, 85).
        // Its z-order of 1 keeps it above the text.
        badge->setPosition(Point(size.width * 0.85f, size.height * 0.85f));
        button->addChild(badge, 1);
        if (LabelSpriteFrame* digit = LabelSpriteFrame::create("1", "VideoADNumFont/", "Font/VideoADNumFont.pvr.ccz")) {
            digit->setPosition(Point(badge->getContentSize().width / 2, badge->getContentSize().height / 2));
            badge->addChild(digit);
        }
        return button;
    };
    MenuItemSprite* item = MenuItemSprite::create(look(1), look(2));
    item->setTarget(this, &MainMenuLayer::videoMenuItemAcion);
    item->setAnchorPoint(Point(0.5f, 0.5f));
    const Point rest = L::point(Point(60, 600), Point(68, 837));
    // Starts just outside the left edge: with a centred anchor and a width of 120, x is -60 and
    // the button spans -120 to 0. It keeps its final height, so it slides in level.
    item->setPosition(Point(-item->getContentSize().width / 2, rest.y));
    rootMenu->addChild(item);
    // The upper bound is excluded: the pause is always one second.
    videoButtonPause = float(quenvale::QVRandomHelper::randomIntBetween(1, 2));
    // The breathing starts from a callback because it needs videoButton, which
    // refreshVideoButton() sets only after this method has returned. It also leaves the slide-in
    // to finish first.
    item->runAction(Sequence::create(EaseBackOut::create(MoveTo::create(0.8f, rest)),
                                     CallFunc::create([this] { startVideoButtonBreathing(); })));
    return item;
}

// Squashes and stretches the button around the scale it has now, and ends each round at exactly
// that scale, so the endless repetition does not drift.
void MainMenuLayer::startVideoButtonBreathing()
{
    if (!videoButton)
        return;
    const float sx = videoButton->getScaleX();
    const float sy = videoButton->getScaleY();
    // Wide and low first, then narrow and tall, then back: 0.4 + 0.8 + 0.4 makes 1.6 seconds. With
    // the half second before it and a pause of 1 second after it, a round lasts 3.1 seconds.
    Sequence* squash = Sequence::create(ScaleTo::create(0.4f, 1.075f * sx, 0.875f * sy),
                                        ScaleTo::create(0.8f, 0.925f * sx, 1.125f * sy), ScaleTo::create(0.4f, sx, sy));
    videoButton->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.5f), EaseSineInOut::create(squash),
                                                                  DelayTime::create(videoButtonPause))));
}
