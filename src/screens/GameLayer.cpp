/*
 * Builds the play screen and handles what surrounds a round: ring lights, bet buttons and
 * counters, the win and credit displays, alerts and the way back to the main menu. create() starts
 * decoding pictures, then init() fixes the ring's geometry, loads the atlases and builds the
 * nodes, in that order. The round object tells help mode from normal play, which decides on the
 * out-of-coins hint, the discount alert and the back key. Coin changes and video ads arrive as
 * notifications, observed from onEnter() until onExit(). The store and video alerts are tagged
 * children, so keyBackClicked() can find them.
 */
#include "screens/GameLayer.h"

#include <cstdio>

#include "ZEVav/QVLanguageHelper.h"
#include "ZEVav/QVResNumber.h"
#include "ZEVav/QVResPoint.h"
#include "ZEVav/QVResolutionHelper.h"
#include "config/GameConfig.h"
#include "data/AppSetting.h"
#include "data/DataSource.h"
#include "data/GameUser.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/EaseSineInOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Integer.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/render/TextureCache.h"
#include "formats/QVDate.h"
#include "platform/QVAdController.h"
#include "platform/QVVideoAdCallback.h"
#include "screens/BetMenuItem.h"
#include "screens/HelpLayer.h"
#include "screens/OutOfCoinsHint.h"
#include "screens/PlayScreenAlerts.h"
#include "screens/ScreenLayout.h"
#include "ui/AlertBase.h"
#include "ui/AnimatedLabel.h"
#include "ui/GameSound.h"

using namespace engine;
using quenvale::QVResNumber;
using quenvale::QVResPoint;

namespace {

constexpr const char* kLedFont = "Font/font_led.ttf";
constexpr int kPanelZOrder = -11;
// Over the board's middle panel and its logo, under the alerts.
constexpr int kOutOfCoinsHintZOrder = 30;
constexpr int kBehindPanelsZOrder = -12;
// 80, 60 and 40 percent of 255, so the tail fades from the first sprite to the last.
// createLights() indexes this by the size of tailSprites, so both arrays need the same length.
constexpr std::array<uint8_t, 3> kTailOpacities = {204, 153, 102};

bool isChinese()
{
    return quenvale::QVLanguageHelper::getCurrentLanguage() == quenvale::kQVLanguageChinese;
}

/// A point of the layout: the 480 x 800 design, and where given the 768 x 1024 design and
/// the 640 x 960 and 640 x 1136 devices (in their pixels).
Point layoutPoint(Point design480, Point design768 = Point(-1, -1), Point device960 = Point(-1, -1),
                  Point device1136 = Point(-1, -1))
{
    QVResPoint* value = QVResPoint::create();
    value->setPoint(design480, quenvale::kQVFitResolution480x800);
    // A negative x marks a design as not given, and QVResPoint then has no value of its own for
    // it. An x of 0 counts as given, which createLogo() relies on when it wants only the y.
    if (design768.x >= 0)
        value->setPoint(design768, quenvale::kQVFitResolution768x1024);
    if (device960.x >= 0)
        value->setPoint(device960, quenvale::kQVResolution640x960);
    if (device1136.x >= 0)
        value->setPoint(device1136, quenvale::kQVResolution640x1136);
    return value->getPoint();
}

// Unlike layoutPoint(), this has no mark for a design left out: all four numbers are stored as
// they are, so a caller must supply each one.
float layoutNumber(float design480, float design768, float device960, float device1136)
{
    QVResNumber* value = QVResNumber::create();
    value->setNumber(design480, quenvale::kQVFitResolution480x800);
    value->setNumber(design768, quenvale::kQVFitResolution768x1024);
    value->setNumber(device960, quenvale::kQVResolution640x960);
    value->setNumber(device1136, quenvale::kQVResolution640x1136);
    return value->floatValue();
}

/// The frame's sprite, or an empty one (the engine has logged the missing frame), so a
/// screen with missing art still works.
Sprite* frameSprite(const std::string& name)
{
    Sprite* sprite = Sprite::createWithSpriteFrameName(name);
    return sprite ? sprite : Sprite::create();
}

LabelTTF* ledLabel(const char* text, float fontSize, const Color3B& color)
{
    return ScreenLayout::ledLabel(text, fontSize, color);
}

/// An unlit "88..." behind a lit label, as on an LED display; the lit label's right edge
/// sits on the unlit one's.
LabelTTF* addUnlitDigits(Node* parent, const char* digits, float fontSize, const Point& anchor, const Point& at)
{
    return ScreenLayout::addUnlitDigits(parent, digits, fontSize, anchor, at);
}

// Gives the point on the node's right edge at the height of its position. With x 100, width 40 and
// anchor 0.5 the result is 100 + 40 * 0.5 = 120. A label anchored at (1, 0.5) and placed there
// grows to the left, so its last digit stays over the last unlit one. The node's scale is not
// taken into account.
Point rightEdgeOf(const Node* node)
{
    const Size& size = node->getContentSize();
    return Point(node->getPosition().x + size.width * (1 - node->getAnchorPoint().x), node->getPosition().y);
}

} // namespace

// Gives null when the layer cannot be built, so no empty scene is handed out.
Scene* GameLayer::scene(bool isHelpMode)
{
    GameLayer* layer = create(isHelpMode);
    if (!layer)
        return nullptr;
    Scene* scene = Scene::create();
    scene->addChild(layer);
    return scene;
}

GameLayer* GameLayer::create(bool isHelpMode)
{
    // Decoded side by side, so the tap on Play waits for the longest picture, not all in a row.
    decodePicturesInBackground();
    auto* layer = new GameLayer();
    return engine::autoreleasedIfInitialized(layer, layer->init(isHelpMode));
}

GameLayer::GameLayer() = default;

GameLayer::~GameLayer() = default;

// The order matters: createView() reads the round's help mode and, through createLights(), the
// ring's origin and step, and it takes frames from the atlases that load() names.
bool GameLayer::init(bool helpMode)
{
    if (!LayerBoard::init())
        return false;
    round = Round(helpMode);
    ringOrigin = layoutPoint(Point(63, 618), Point(128.5f, 840), Point(97, 766), Point(97, 842));
    // layoutPoint() serves here to choose a pair of lengths, not a place. Both are positive;
    // getSymbolPosition() subtracts the height to go down the screen.
    Point step = layoutPoint(Point(59.1f, 58.9f), Point(85, 84.9f), Point(74.2f, 74), Point(74.2f, 74));
    squareStep = Size(step.x, step.y);
    load();
    return createView();
}

// Names have to match those used by load(), createView() and createLogo(), including the choice of
// logo by language; otherwise a picture is decoded that the screen does not use.
void GameLayer::decodePicturesInBackground()
{
    // The textures of the atlases load() names, then the pictures createView() shows.
    TextureCache::getInstance()->addImagesInBackground({"GameLayer/GameLayer.pvr.ccz",
        "EvaluateAlert/EvaluateAlert.pvr.ccz", "Help/Help.pvr.ccz", "GameLayer/GameLayerBg.pvr.ccz",
        "GameLayer/GameLayerLogoBg.pvr.ccz", "GameLayer/GameLayerLogoShine.pvr.ccz",
        isChinese() ? "GameLayer/GameLayerLogo_1-zh.pvr.ccz" : "GameLayer/GameLayerLogo_1-en.pvr.ccz"});
}

void GameLayer::load()
{
    LayerBoard::load();
    loadTextureForKey("GameLayer/GameLayer");
    loadTextureForKey("EvaluateAlert/EvaluateAlert");
    loadTextureForKey("Help/Help");
}

// The cabinet picture is not named in load(), since createView() makes it straight from its file,
// so it is listed here on its own. The base's unload() runs last, mirroring load(), where the base
// comes first.
void GameLayer::unload()
{
    unloadTextureForKey("GameLayer/GameLayer");
    unloadTextureForKey("Help/Help");
    unloadTextureForKey("GameLayer/GameLayerBg");
    for (const char* banner : {"GameLayer/MegaWin", "GameLayer/MegaWin_z", "GameLayer/BigWin", "GameLayer/BigWin_z"})
        unloadTextureForKey(banner);
    unloadTextureForKey("GameLayer/EffectShine");
    LayerBoard::unload();
}

bool GameLayer::createView()
{
    // Keeps a repeated call from adding the whole screen a second time.
    if (getViewBuilded())
        return true;
    LayerBoard::createView();
    setBackgroundNode(Sprite::create("GameLayer/GameLayerBg.pvr.ccz"));
    // The logo panel, the big/small display and the big-win coin rain stand at -11 inside
    // the ring's window; the cabinet picture is opaque there, so it goes beneath them.
    if (Node* background = getBackgroundNode())
        reorderChild(background, kBehindPanelsZOrder);
    createLogo();
    createRandomNumberDisplay();
    createButtons();
    createBetButtons();
    createBetCounters();
    createWinAndCreditDisplays();
    createLights();
    // The hint and its timer are set up together: refreshOutOfCoinsHint() uses outOfCoinsHint
    // without a check, so it must not be scheduled in help mode, where the hint is never made.
    if (!round.getIsHelpMode()) {
        outOfCoinsHint.reset(OutOfCoinsHint::create());
        outOfCoinsHint->setPosition(layoutPoint(Point(240, 470), Point(getWinSize().width / 2, 600), Point(320, 560),
            Point(320, 660)));
        addChild(outOfCoinsHint.get(), kOutOfCoinsHintZOrder);
        schedule(&GameLayer::refreshOutOfCoinsHint);
    }
    // The first help step starts last, when the buttons, counters and lights all exist.
    if (round.getIsHelpMode())
        nextHelpStep(nullptr);
    return true;
}

// The state is polled rather than pushed, so any change of coins, stake or round shows up without
// a call from the place that made it. All three conditions are needed: a player with 0 coins but a
// stake still placed can play on, and during a running round a win may still come.
void GameLayer::refreshOutOfCoinsHint(float)
{
    // Once the round has settled with nothing left to play or collect.
    const bool broke = round.getGameState() == GameStateIdle && round.getStakeCoins() == 0
        && DataSource::sharedDataSource()->getGameUser()->getCoinsCount() <= 0;
    outOfCoinsHint->setVisible(broke);
}

void GameLayer::createLogo()
{
    Sprite* panel = Sprite::create("GameLayer/GameLayerLogoBg.pvr.ccz");
    // The shine and the logo are children of the panel, so without the panel there is nothing to
    // hang them on. The screen then goes on without a logo.
    if (!panel)
        return;
    panel->setAnchorPoint(Point(0.5f, 0));
    panel->setPosition(layoutPoint(Point(240, 302), Point(getWinSize().width / 2, 382), Point(320, 293), Point(320, 380)));
    addChild(panel, kPanelZOrder);
    const Size& size = panel->getContentSize();
    if (Sprite* shine = Sprite::create("GameLayer/GameLayerLogoShine.pvr.ccz")) {
        shine->setPosition(Point(size.width / 2, size.height / 2));
        // 30 degrees a second, so a full turn takes 12 seconds.
        shine->runAction(RepeatForever::create(RotateBy::create(1, 30)));
        panel->addChild(shine);
    }
    Sprite* logo = Sprite::create(isChinese() ? "GameLayer/GameLayerLogo_1-zh.pvr.ccz" : "GameLayer/GameLayerLogo_1-en.pvr.ccz");
    if (logo) {
        logo->setAnchorPoint(Point(0.5f, 0.5f));
        // Only the y of the layout is used; the x of 0 is there to mark each design as given. The
        // real x is the middle of the panel, because the logo's position is relative to it.
        logo->setPosition(Point(size.width / 2, layoutPoint(Point(0, 180), Point(0, 275), Point(0, 145), Point(0, 145)).y));
        panel->addChild(logo);
    }
}

void GameLayer::createRandomNumberDisplay()
{
    randomNumberBg.reset(frameSprite("GameLayer/RandomNumberBg.png"));
    randomNumberBg->setAnchorPoint(Point(0.5f, 0.5f));
    randomNumberBg->setPosition(layoutPoint(Point(240, 360), Point(getWinSize().width / 2, 453), Point(320, 426), Point(320, 500)));
    addChild(randomNumberBg.get(), kPanelZOrder);
    float fontSize = layoutNumber(35, 51, 46, 46);
    const Size& size = randomNumberBg->getContentSize();
    float shift = layoutNumber(2, 3, 4, 4);
    // The digits sit slightly below the middle of the plate. The lit label is placed from this
    // unlit one, so moving the unlit digits moves both.
    LabelTTF* unlit = addUnlitDigits(randomNumberBg.get(), "88", fontSize, Point(0.5f, 0.5f),
                                     Point(size.width / 2, size.height / 2 - shift));
    randomNumberLabel.reset(ledLabel("00", fontSize, GameConfig::getBrightLabelColor()));
    randomNumberLabel->setAnchorPoint(Point(1, 0.5f));
    randomNumberLabel->setPosition(rightEdgeOf(unlit));
    randomNumberBg->addChild(randomNumberLabel.get(), 1);
}

MenuItemSprite* GameLayer::addButton(const char* normal, const char* selected, const Point& anchor,
                                     const Point& position, void (GameLayer::*action)(Ref*))
{
    MenuItemSprite* item = MenuItemSprite::create(frameSprite(normal), frameSprite(selected), this, action);
    item->setAnchorPoint(anchor);
    item->setPosition(position);
    rootMenu->addChild(item);
    return item;
}

// The action passed along, not the frame name, decides what a tap does: the item with the
// button_shop frames leads to the main menu, and the one with the button_menu frames opens the
// store. Those two are anchored at their outer top corners, so they stay flush with the screen's
// corners at any window size.
void GameLayer::createButtons()
{
    const Size win = getWinSize();
    const bool zh = isChinese();
    mainMenuItem.reset(addButton("GameLayer/button_shop_1.png", "GameLayer/button_shop_2.png", Point(0, 1),
                                 Point(0, win.height), &GameLayer::mainMenuItemAction));
    storeMenuItem.reset(addButton("GameLayer/button_menu_1.png", "GameLayer/button_menu_2.png", Point(1, 1),
                                  Point(win.width, win.height), &GameLayer::storeMenuItemAction));
    leftMenuItem.reset(addButton("GameLayer/button_left_1.png", "GameLayer/button_left_2.png", Point(0, 0),
                                 layoutPoint(Point(24, 146), Point(76, 190), Point(39, 197), Point(39, 236)),
                                 &GameLayer::leftMenuItemAction));
    rightMenuItem.reset(addButton("GameLayer/button_right_1.png", "GameLayer/button_right_2.png", Point(0, 0),
                                  layoutPoint(Point(135, 146), Point(234, 190), Point(178, 197), Point(178, 236)),
                                  &GameLayer::rightMenuItemAction));
    smallMenuItem.reset(addButton(zh ? "GameLayer/button_samll_1-zh.png" : "GameLayer/button_samll_1-en.png",
                                  zh ? "GameLayer/button_samll_2-zh.png" : "GameLayer/button_samll_2-en.png", Point(0, 0),
                                  layoutPoint(Point(246, 146), Point(386, 190), Point(320, 197), Point(320, 236)),
                                  &GameLayer::betSmallMenuItemAction));
    bigMenuItem.reset(addButton(zh ? "GameLayer/button_big_1-zh.png" : "GameLayer/button_big_1-en.png",
                                zh ? "GameLayer/button_big_2-zh.png" : "GameLayer/button_big_2-en.png", Point(0, 0),
                                layoutPoint(Point(312, 146), Point(472, 190), Point(400, 197), Point(400, 236)),
                                &GameLayer::betBigMenuItemAction));
    playMenuItem.reset(addButton(zh ? "GameLayer/button_play_1-zh.png" : "GameLayer/button_play_1-en.png",
                                 zh ? "GameLayer/button_play_2-zh.png" : "GameLayer/button_play_2-en.png", Point(0.5f, 0),
                                 layoutPoint(Point(420, 141), Point(636, 180), Point(540, 189), Point(540, 226)),
                                 &GameLayer::playMenuItemAction));
}

void GameLayer::createBetButtons()
{
    // One left edge per slot and design. The gaps are uneven, so the places are listed rather than
    // computed as they are for the counters.
    constexpr float x480[kBetSlotCount] = {-4, 62, 121, 182, 242, 298, 354, 408};
    constexpr float x768[kBetSlotCount] = {17, 109, 204, 295, 389, 474, 560, 646};
    constexpr float x640[kBetSlotCount] = {-4, 79, 160, 240, 320, 396, 470, 547};
    for (int slot = 1; slot <= kBetSlotCount; ++slot) {
        BetMenuItem* item = BetMenuItem::createWithIndex(slot);
        // A slot without an item stays null in betMenuItems, and getBetMenuItem() passes that null
        // on to its caller.
        if (!item)
            continue;
        int i = slot - 1;
        item->setTarget(this, &GameLayer::betMenuItemAction);
        item->setAnchorPoint(Point(0, 0));
        // The tag is the slot number, counted from 1, while the arrays count from 0. Code that
        // goes from a tag to an array has to subtract 1.
        item->setTag(slot);
        item->setPosition(layoutPoint(Point(x480[i], 10), Point(x768[i], 9), Point(x640[i], 21), Point(x640[i], 26)));
        rootMenu->addChild(item);
        betMenuItems[i].reset(item);
    }
}

void GameLayer::createBetCounters()
{
    float fontSize = layoutNumber(22, 31, 26, 26);
    for (int slot = 1; slot <= kBetSlotCount; ++slot) {
        float s = float(slot - 1);
        // The counters are evenly spaced, so slot 3 gives s = 2 and, in the 480 design, x = 50 + 2
        // * 54.5 = 159. The point is the centre of the unlit digits; the lit counter is then
        // aligned to their right edge.
        Point at = layoutPoint(Point(50 + s * 54.5f, 109.5f), Point(89 + s * 84.5f, 148), Point(63 + s * 73.5f, 160),
                               Point(63 + s * 73.5f, 173));
        LabelTTF* unlit = addUnlitDigits(this, "88", fontSize, Point(0.5f, 0.5f), at);
        LabelTTF* counter = ledLabel("00", fontSize, GameConfig::getBrightLabelColor());
        counter->setAnchorPoint(Point(1, 0.5f));
        counter->setPosition(rightEdgeOf(unlit));
        addChild(counter);
        betCountLabels[slot - 1].reset(counter);
    }
}

void GameLayer::createWinAndCreditDisplays()
{
    float fontSize = layoutNumber(28, 41, 35, 35);
    Point winAt = layoutPoint(Point(231, 684), Point(365, 912), Point(304, 846), Point(304, 936));
    Point creditAt = layoutPoint(Point(444, 684), Point(660, 912), Point(570, 846), Point(570, 936));
    AnimatedLabel* labels[2] = {};
    const Point points[2] = {winAt, creditAt};
    for (int i = 0; i < 2; ++i) {
        // Both the ten unlit digits and the label are anchored at the right edge on the same
        // point, so the numbers grow to the left over the unlit ones. Index 0 is the win display
        // and index 1 the credit display.
        addUnlitDigits(this, "8888888888", fontSize, Point(1, 0.5f), points[i]);
        labels[i] = AnimatedLabel::createWithFont(kLedFont, fontSize);
        labels[i]->setColor(GameConfig::getBrightLabelColor());
        labels[i]->setAnchorPoint(Point(1, 0.5f));
        labels[i]->setPosition(points[i]);
        addChild(labels[i]);
    }
    winLabel.reset(labels[0]);
    coinsLabel.reset(labels[1]);
    // The starting balance is set without animation; later changes count up or down from it.
    coinsLabel->setTargetCount(DataSource::sharedDataSource()->getGameUser()->getCoinsCount(), false);
}

void GameLayer::createLights()
{
    // All the lights share one picture and start on square 0. Only the main light is visible at
    // first; the tail and lucky sprites wait hidden, so the screen never has to create sprites for
    // them later.
    auto border = [this](bool visible, uint8_t opacity) {
        Sprite* sprite = frameSprite("GameLayer/SymbolBorder.png");
        sprite->setAnchorPoint(Point(0.5f, 0.5f));
        sprite->setPosition(getSymbolPosition(0));
        sprite->setVisible(visible);
        sprite->setOpacity(opacity);
        addChild(sprite);
        return sprite;
    };
    lightSprite.reset(border(true, 255));
    for (size_t i = 0; i < tailSprites.size(); ++i)
        tailSprites[i].reset(border(false, kTailOpacities[i]));
    for (auto& lucky : luckySprites)
        lucky.reset(border(false, 255));
}

// Turns a square number into its centre on the ring: 24 squares, 7 on a side with shared corners,
// running clockwise from the top left. In the 480 design, square 8 is two steps down the right
// side: x = 63 + 6 * 59.1 = 417.6 and y = 618 - 2 * 58.9 = 500.2.
Point GameLayer::getSymbolPosition(int position) const
{
    // Any number is accepted, negative ones too. In C++ -1 % 24 is -1, so 24 is added before the
    // second remainder: -1 becomes 23, the square just below the top left corner.
    int p = ((position % 24) + 24) % 24;
    Point offset;
    if (p <= 6)
        offset = Point(p * squareStep.width, 0);
    else if (p <= 12)
        offset = Point(6 * squareStep.width, -(p - 6) * squareStep.height);
    else if (p <= 18)
        offset = Point((18 - p) * squareStep.width, -6 * squareStep.height);
    else
        offset = Point(0, -(24 - p) * squareStep.height);
    return ringOrigin + offset;
}

void GameLayer::onEnter()
{
    LayerBoard::onEnter();
    observeNotifications();
}

// Must be paired with the removal in onExit(). The lambdas hold a bare pointer to this layer, so
// an observer left registered would be called on a destroyed object.
void GameLayer::observeNotifications()
{
    NotificationCenter* center = NotificationCenter::getInstance();
    center->addObserver(this, &GameLayer::updateCoinsNotifiaction, kNotificationUpdateCoins);
    center->addObserver(this, [this](Ref*) { refreshVideoButton(); }, quenvale::kNotificationVideoAdsDidCache);
    center->addObserver(this, [this](Ref*) { showVideoCollectedAlert(); }, quenvale::kNotificationVideoAdsCompleted);
}

void GameLayer::updateCoinsNotifiaction(Ref* object)
{
    // The amount is added to the target, not to the number on display, so additions that arrive
    // while the label is still counting are not lost: a target of 100 followed by 50 and 20 ends
    // at 170. A null object or one that is not an Integer is ignored.
    if (auto* added = dynamic_cast<Integer*>(object))
        coinsLabel->setTargetCount(coinsLabel->getTargetCount() + added->getValue(), true);
}

void GameLayer::onEnterTransitionDidFinish()
{
    LayerBoard::onEnterTransitionDidFinish();
    log("GameLayer::onEnterTransitionDidFinish");
    GameSound::sharedGameSound()->playBackground(SoundBackgroundMain);
    GameSound::sharedGameSound()->fadeToBackground(SoundBackgroundMain, 0.3f);
    GameUser* user = DataSource::sharedDataSource()->getGameUser();
    // The type is refreshed before it is tested below, so the test does not go by an outdated
    // type.
    user->updateDiscountType();
    AppSetting* setting = DataSource::sharedDataSource()->getAppSetting();
    // Flips the saved flag on each arrival at this screen, in help mode as well, so it alternates
    // from one visit to the next.
    setting->setShowAD(!setting->getShowAD());
    if (user->getDiscountType() != DiscountTypeNone && !round.getIsHelpMode())
        showDiscountAlertIfRunning();
    quenvale::QVAdController::dismissBannerAd();
    // An ad may have become available before the observers were in place, so the button is checked
    // once here and not only on the notification.
    refreshVideoButton();
}

void GameLayer::showDiscountAlertIfRunning()
{
    if (AlertBase* alert = PlayScreenAlerts::createDiscountAlert())
        alert->showInNode(this, true);
}

void GameLayer::onExit()
{
    LayerBoard::onExit();
    GameSound::sharedGameSound()->stopEffect(loopSoundId);
    NotificationCenter::getInstance()->removeAllObservers(this);
}

// One press closes at most one alert, the first found in the order store, rate, video; only with
// none of them open does it leave for the main menu. Help mode ignores the key altogether.
void GameLayer::keyBackClicked()
{
    if (round.getIsHelpMode())
        return;
    const int dismissible[] = {kStoreAlertTag, kRateAlertTag, kVideoAlertTag};
    for (int tag : dismissible) {
        auto* alert = dynamic_cast<AlertBase*>(getChildByTag(tag));
        if (!alert)
            continue;
        alert->dismiss(true);
        if (tag == kVideoAlertTag)
            refershCreditLabel();
        return;
    }
    backToMainMenu();
}

void GameLayer::backToMainMenu()
{
    // The new scene is made before anything is switched off, so a failure leaves this screen fully
    // usable. The menu is then disabled so that another tap cannot start a second change of scene.
    Scene* menu = PlayScreenAlerts::createMainMenuScene();
    if (!menu)
        return;
    rootMenu->setEnabled(false);
    replaseScene(menu);
}

void GameLayer::mainMenuItemAction(Ref*)
{
    playClick();
    backToMainMenu();
}

void GameLayer::storeMenuItemAction(Ref*)
{
    playClick();
    if (!isStoreShowing)
        openStoreAlert();
}

void GameLayer::openStoreAlert()
{
    AlertBase* alert = PlayScreenAlerts::createStoreAlert();
    if (!alert)
        return;
    alert->showInNode(this, true);
    alert->setTag(kStoreAlertTag);
    // Set only once the alert is really shown, so a failed creation leaves the next tap free to
    // try again.
    isStoreShowing = true;
}

// Takes the balance from the player's data and replaces the target outright, whereas
// updateCoinsNotifiaction() adds a difference to it.
void GameLayer::refershCreditLabel()
{
    coinsLabel->setTargetCount(DataSource::sharedDataSource()->getGameUser()->getCoinsCount(), true);
}

// Acts only when availability and the button disagree, so it can be called as often as needed: a
// second call adds no second button and does not restart the entry animation. The pointer is
// cleared on removal, since it also serves as the sign that a button exists.
void GameLayer::refreshVideoButton()
{
    bool available = DataSource::sharedDataSource()->getGameUser()->checkVideoIsAvailable();
    if (available && !videoMenuItem) {
        videoMenuItem.reset(createVideoButton());
    } else if (!available && videoMenuItem) {
        videoMenuItem->removeFromParentAndCleanup(true);
        videoMenuItem.reset();
    }
}

MenuItemSprite* GameLayer::createVideoButton()
{
    const bool zh = isChinese();
    // Builds a complete look, with text and badge, for state 1 (normal) or 2 (pressed). It is
    // called once for each because a node cannot be a child of both. The longest name,
    // "GameLayer/videobutton_1.png", has 27 characters and fits the buffer.
    auto look = [zh](int state) {
        char name[40];
        std::snprintf(name, sizeof name, "GameLayer/videobutton_%d.png", state);
        Sprite* button = frameSprite(name);
        const Size& size = button->getContentSize();
        std::snprintf(name, sizeof name, zh ? "GameLayer/video_cn_%d.png" : "GameLayer/video_en_%d.png", state);
        Sprite* text = frameSprite(name);
        text->setPosition(Point(size.width / 2, size.height / 2));
        button->addChild(text);
        Sprite* badge = frameSprite("GameLayer/videocircle.png");
        badge->setPosition(Point(size.width * 0.85f, size.height * 0.85f));
        button->addChild(badge, 1);
        // Without a digit the badge stays as an empty circle.
        if (Node* digit = PlayScreenAlerts::createVideoBadgeDigit()) {
            digit->setPosition(Point(badge->getContentSize().width / 2, badge->getContentSize().height / 2));
            badge->addChild(digit);
        }
        return button;
    };
    MenuItemSprite* item = MenuItemSprite::create(look(1), look(2), this, &GameLayer::videoMenuItemAction);
    item->setAnchorPoint(Point(0.5f, 0.5f));
    Point at = layoutPoint(Point(339, 354), Point(1430 / 2.f, 1830 / 2.f), Point(596, 777), Point(596, 1028));
    rootMenu->addChild(item);
    // Looks at videoMenuItem rather than at the item made here. That member is filled in only
    // after this method returns, which works because the callback runs at the end of the 0.8
    // second entry.
    auto* breathe = CallFunc::create([this] { videoButtonBeginScale(); });
    // In the 480 x 800 fit the button pops up in place from a tenth of its size; in the others it
    // slides in. It starts one full width beyond the right edge, and being anchored at its centre
    // it is entirely out of sight there.
    if (quenvale::QVResolutionHelper::sharedResolutionHelper()->getFitResolutionType() == quenvale::kQVFitResolution480x800) {
        item->setPosition(at);
        item->setScale(0.1f);
        item->runAction(Sequence::create(EaseBackOut::create(ScaleTo::create(0.8f, 1)), breathe));
    } else {
        item->setPosition(Point(getWinSize().width + item->getContentSize().width, at.y));
        item->runAction(Sequence::create(EaseBackOut::create(MoveTo::create(0.8f, at)), breathe));
    }
    return item;
}

// Squeezes and stretches the button in an endless loop of 0.5 + 0.4 + 0.8 + 0.4 + 1 = 3.1 seconds.
// The scale is read first and the factors apply to it, and each round ends exactly on it, so the
// size does not drift. It has to start after the entry animation: read earlier, the scale could
// still be near 0.1.
void GameLayer::videoButtonBeginScale()
{
    if (!videoMenuItem)
        return;
    float sx = videoMenuItem->getScaleX();
    float sy = videoMenuItem->getScaleY();
    videoMenuItem->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(0.5f), EaseSineInOut::create(ScaleTo::create(0.4f, 1.075f * sx, 0.875f * sy)),
        EaseSineInOut::create(ScaleTo::create(0.8f, 0.925f * sx, 1.125f * sy)),
        EaseSineInOut::create(ScaleTo::create(0.4f, sx, sy)), DelayTime::create(1))));
}

void GameLayer::videoMenuItemAction(Ref*)
{
    playClick();
    if (AlertBase* alert = PlayScreenAlerts::createVideoAlert(false)) {
        alert->showInNode(this, true);
        // The tag lets the back key find this alert and refresh the credits when closing it.
        // showVideoCollectedAlert() uses the same one, so both kinds are treated alike.
        alert->setTag(kVideoAlertTag);
    }
}

void GameLayer::showVideoCollectedAlert()
{
    if (AlertBase* alert = PlayScreenAlerts::createVideoAlert(true)) {
        alert->showInNode(this, true);
        alert->setTag(kVideoAlertTag);
    }
}

// Slots count from 1, so slot 1 reads entry 0. Anything outside the range gives null instead of
// reading past the array.
BetMenuItem* GameLayer::getBetMenuItem(int slot) const
{
    return slot >= 1 && slot <= kBetSlotCount ? betMenuItems[slot - 1].get() : nullptr;
}

LabelTTF* GameLayer::getBetCountLabel(int slot) const
{
    return slot >= 1 && slot <= kBetSlotCount ? betCountLabels[slot - 1].get() : nullptr;
}

// Index 0 is the brightest tail sprite and 2 the faintest, following kTailOpacities; other values
// give null.
Sprite* GameLayer::getTailSprite(int index) const
{
    return index >= 0 && index < 3 ? tailSprites[index].get() : nullptr;
}

Sprite* GameLayer::getLuckySprite(int index) const
{
    return index >= 0 && index < 3 ? luckySprites[index].get() : nullptr;
}
