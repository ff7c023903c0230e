/*
 * Shows the coin store: a page of coin packs to buy, a page of free coin entries, two tabs that
 * swap them, and a plate with the player's balance. createView() settles the discount first, then
 * builds the tabs, the plate, the countdown and the buying page; the free page waits until its tab
 * is tapped. A purchase goes to IAPHelper and a free coin tap to the advert helper, and neither
 * handler changes the balance. The plate follows the coin notification, which is observed between
 * onEnter() and onExit().
 */
#include "screens/StoreAlert.h"

#include <cstdio>

#include "config/GameConfig.h"
#include "data/DataSource.h"
#include "data/GameUser.h"
#include "engine/events/NotificationCenter.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "platform/QVGameCommon.h"
#include "promo/QVAdKitHelper.h"
#include "screens/CoinsMenuItem.h"
#include "screens/FeatureAlert.h"
#include "screens/GameLayer.h"
#include "screens/ScreenLayout.h"
#include "screens/StoreTimeNode.h"
#include "store/IAPHelper.h"
#include "ui/AnimatedLabel.h"
#include "ui/RadioMenu.h"

using namespace engine;
using L = ScreenLayout;

namespace {
constexpr int kTabMenuZOrder = 10;
// Marks the countdown so that getTimeNode() can find it again among the panel's children.
constexpr int kTimeNodeTag = 77;
constexpr int kPacks = 6;
constexpr int kFreeCoinEntries = 4;
constexpr int kFeatureAnimation = 6;
const Color3B kPressedTint(128, 128, 128);

GameUser* user()
{
    return DataSource::sharedDataSource()->getGameUser();
}
} // namespace

// The list has to match what create() and load() ask for, or a picture is decoded only when it is
// needed. Of the language pictures, only the current one is included.
void StoreAlert::decodePicturesInBackground()
{
    TextureCache::getInstance()->addImagesInBackground({"Common/AlertBg_2.pvr.ccz", "StoreAlert/StoreAlert.pvr.ccz",
        L::byLanguage("StoreAlert/StoreAlert-zh.pvr.ccz", "StoreAlert/StoreAlert-en.pvr.ccz")});
}

StoreAlert* StoreAlert::create()
{
    // Decoded side by side, so the store waits for the longest picture, not for all in a row.
    decodePicturesInBackground();
    auto* alert = new StoreAlert();
    return engine::autoreleasedIfInitialized(alert, alert->initWithBackgroundNode(Sprite::create("Common/AlertBg_2.pvr.ccz")));
}

bool StoreAlert::initWithBackgroundNode(Node* node)
{
    if (!AlertBase::initWithBackgroundNode(node))
        return false;
    // Frames must be loaded before createView() looks them up by name.
    load();
    return createView();
}

void StoreAlert::load()
{
    AlertBase::load();
    loadTextureForKey("StoreAlert/StoreAlert");
    loadTextureForKey(L::byLanguage("StoreAlert/StoreAlert-zh", "StoreAlert/StoreAlert-en"));
}

// The language is asked again here, so it must still be the one load() saw for the same picture to
// be let go.
void StoreAlert::unload()
{
    unloadTextureForKey("StoreAlert/StoreAlert");
    unloadTextureForKey(L::byLanguage("StoreAlert/StoreAlert-zh", "StoreAlert/StoreAlert-en"));
    unloadTextureForKey("Common/AlertBg_2");
    AlertBase::unload();
}

bool StoreAlert::createView()
{
    if (getViewBuilded())
        return true;
    AlertBase::createView();
    setAnimationType(kAlertAnimationFromLeft);
    // The sale state is settled once, before anything of it is drawn.
    user()->updateDiscountType();
    MenuItemSprite* back = L::frameButton("StoreAlert/button_back_1.png", "StoreAlert/button_back_2.png");
    back->setTarget(this, &StoreAlert::backMenuItemAction);
    back->setPosition(L::point(Point(51, 613), Point(68, 817)));
    rootMenu->addChild(back);
    Sprite* title = L::frameSprite("StoreAlert/title.png");
    title->setAnchorPoint(Point(0.5f, 0));
    title->setPosition(L::point(Point(240, 570), Point(320, 760)));
    addChild(title);
    createTabs();
    createCoinsPlate();
    // The countdown exists only while a discount runs, and the store opens without it if it cannot
    // be made.
    if (user()->getDiscountType() != DiscountTypeNone) {
        if (StoreTimeNode* time = StoreTimeNode::create()) {
            time->setAnchorPoint(Point(0, 0.5f));
            time->setPosition(L::point(Point(19, 31), Point(25, 41)));
            addChild(time, 0, kTimeNodeTag);
        }
    }
    createBuyCoinsNode();
    return true;
}

void StoreAlert::createTabs()
{
    MenuItemSprite* buy = L::frameButton("StoreAlert/tab_buyCoins_1.png", "StoreAlert/tab_buyCoins_2.png");
    buy->setTarget(this, &StoreAlert::buyCoinsTabMenuItemAction);
    buy->setAnchorPoint(Point(0.5f, 0));
    buy->setPosition(L::point(Point(78, 528), Point(104, 704)));
    MenuItemSprite* free = L::frameButton("StoreAlert/tab_freeCoins_1.png", "StoreAlert/tab_freeCoins_2.png");
    free->setTarget(this, &StoreAlert::freeCoinsTabMenuItemAction);
    free->setAnchorPoint(Point(0.5f, 0));
    free->setPosition(L::point(Point(401, 528), Point(535, 704)));
    RadioMenu* tabs = RadioMenu::create(buy, free);
    tabs->setAnchorPoint(Point(0, 0));
    tabs->setPosition(Point(0, 0));
    // The tabs and the page menus take over rootMenu's touch priority, so they respond on the same
    // level as the back button.
    tabs->setTouchPriority(rootMenu->getTouchPriority());
    addChild(tabs, kTabMenuZOrder);
    // Marks the tab whose page createView() builds right after, so tab and page agree from the
    // start.
    tabs->setCurrentMenuItem(buy);
}

void StoreAlert::createCoinsPlate()
{
    Sprite* plate = L::frameSprite("StoreAlert/CoinsBg.png");
    plate->setAnchorPoint(Point(1, 0.5f));
    plate->setPosition(L::point(Point(460, 32), Point(613, 43)));
    addChild(plate);
    const float size = L::number(24, 32);
    // The lit number and the unlit digits share this point and a right-hand anchor, so their last
    // digits coincide and a longer balance grows to the left.
    const Point at = L::point(Point(188, 23), Point(250, 27));
    L::addUnlitDigits(plate, "8888888888", size, Point(1, 0.5f), at);
    coinsLabel = AnimatedLabel::createWithFont(ScreenLayout::kLedFont, size);
    coinsLabel->setColor(GameConfig::getBrightLabelColor());
    coinsLabel->setAnchorPoint(Point(1, 0.5f));
    coinsLabel->setPosition(at);
    plate->addChild(coinsLabel);
    // The balance as it stands: only coins that come in while the store is open count up.
    coinsLabel->setTargetCount(user()->getCoinsCount(), false);
}

// Makes an empty page with a menu of its own and returns that menu through the parameter. The
// panel owns the page and the page owns the menu, so the caller must not release either. Hiding
// the page hides its buttons with it, and the cascading opacity lets both fade together with the
// page.
Node* StoreAlert::createTabNode(Menu*& menu)
{
    Node* node = Node::create();
    node->setPosition(Point(0, 0));
    node->setCascadeOpacityEnabled(true);
    menu = Menu::create();
    menu->setPosition(Point(0, 0));
    menu->setTouchPriority(rootMenu->getTouchPriority());
    menu->setCascadeOpacityEnabled(true);
    node->addChild(menu);
    addChild(node);
    return node;
}

void StoreAlert::createBuyCoinsNode()
{
    Menu* menu = nullptr;
    buyCoinsNode = createTabNode(menu);
    const Point origin = L::point(Point(91, 530), Point(123, 646));
    const Point spacing = L::point(Point(149, 200), Point(197, 283));
    for (int index = 1; index <= kPacks; ++index) {
        CoinsMenuItem* pack = CoinsMenuItem::createWithIndex(index);
        if (!pack)
            continue;
        // Three packs to a row, placed by index: pack 5 gets column 1, row 1, which on the 480
        // design is x 91 + 149 = 240 and y 530 - 200 = 330. A pack that cannot be made therefore
        // leaves a gap, and the others keep their places.
        const int column = (index - 1) % 3, row = (index - 1) / 3;
        pack->setAnchorPoint(Point(0.5f, 1));
        pack->setPosition(Point(origin.x + spacing.x * column, origin.y - spacing.y * row));
        pack->setTarget(this, &StoreAlert::buyCoinsMenuItemAction);
        menu->addChild(pack);
    }
}

// Called on the first tap on the free coins tab; later taps reuse the page through freeCoinsNode.
void StoreAlert::createFreeCoinsNode()
{
    Menu* menu = nullptr;
    freeCoinsNode = createTabNode(menu);
    Sprite* tip = L::frameSprite("StoreAlert/freeCoinsTip.png");
    tip->setPosition(L::point(Point(240, 90), Point(320, 120)));
    freeCoinsNode->addChild(tip);
    const Point origin = L::point(Point(153, 537), Point(197, 652));
    const Point spacing = L::point(Point(174, 190), Point(246, 273));
    for (int k = 1; k <= kFreeCoinEntries; ++k) {
        char base[64], caption[64];
        std::snprintf(base, sizeof base, "StoreAlert/button_freeCoins_%d.png", k);
        std::snprintf(caption, sizeof caption, "StoreAlert/freeCoins_%d.png", k);
        // Base and caption are built twice, since each state of the button needs its own sprites
        // and only the pressed pair is tinted.
        MenuItemSprite* entry =
            L::tintedButton(L::frameWithCaption(base, caption), L::frameWithCaption(base, caption), kPressedTint);
        entry->setTarget(this, &StoreAlert::freeCoinsMenuItemAction);
        entry->setTag(k);
        entry->setAnchorPoint(Point(0.5f, 1));
        // Two entries to a row, odd ones on the left: entry 4 gets b 1, row 1, which on the 480
        // design is x 153 + 174 = 327 and y 537 - 190 = 347.
        const int b = k % 2 == 0 ? 1 : 0, row = (k - 1) / 2;
        entry->setPosition(Point(origin.x + spacing.x * b, origin.y - spacing.y * row));
        menu->addChild(entry);
    }
}

// Looks on the panel, where addChild() puts the countdown. The result is null when there is no
// panel or no discount was running as the view was built.
StoreTimeNode* StoreAlert::getTimeNode() const
{
    Node* panel = getBackgroundNode();
    return panel ? dynamic_cast<StoreTimeNode*>(panel->getChildByTag(kTimeNodeTag)) : nullptr;
}

// Advert alerts are added to the layer itself, so they do not become part of the store's panel;
// other children take the usual way through AlertBase.
void StoreAlert::addChild(Node* child, int zOrder, int tag)
{
    if (dynamic_cast<quenvale::QVAdAlertBase*>(child))
        LayerBoard::addChild(child, zOrder, tag);
    else
        AlertBase::addChild(child, zOrder, tag);
}

// Observing starts on entry and ends on exit, so updateCoinsNotifiaction() runs only while the
// store is on stage. It uses coinsLabel unchecked, which holds because createView() has made the
// label by then.
void StoreAlert::onEnter()
{
    AlertBase::onEnter();
    NotificationCenter::getInstance()->addObserver(this, &StoreAlert::updateCoinsNotifiaction, kNotificationUpdateCoins);
}

void StoreAlert::onExit()
{
    NotificationCenter::getInstance()->removeAllObservers(this);
    AlertBase::onExit();
}

void StoreAlert::dismiss(bool animated)
{
    // The store may have a parent other than the play screen; the cast is then null and there is
    // no flag to clear. The flag is cleared as the dismissal begins, before its animation.
    if (auto* play = dynamic_cast<GameLayer*>(getParent()))
        play->setIsStoreShowing(false);
    AlertBase::dismiss(animated);
}

void StoreAlert::dismissActionDone()
{
    // The delegate is optional, and it is told before the base class finishes the dismissal.
    if (delegate)
        delegate->storeAlertDidDismiss();
    AlertBase::dismissActionDone();
}

void StoreAlert::backMenuItemAction(Ref*)
{
    playEffect(SoundEffectButton, false);
    dismiss(true);
}

void StoreAlert::buyCoinsTabMenuItemAction(Ref*)
{
    playEffect(SoundEffectButton, false);
    // The page is built if it is not there yet, then shown. The other page may never have been
    // opened, hence the check before hiding it.
    if (!buyCoinsNode)
        createBuyCoinsNode();
    buyCoinsNode->setVisible(true);
    if (freeCoinsNode)
        freeCoinsNode->setVisible(false);
}

void StoreAlert::freeCoinsTabMenuItemAction(Ref*)
{
    playEffect(SoundEffectButton, false);
    if (!freeCoinsNode)
        createFreeCoinsNode();
    freeCoinsNode->setVisible(true);
    if (buyCoinsNode)
        buyCoinsNode->setVisible(false);
}

void StoreAlert::buyCoinsMenuItemAction(Ref* sender)
{
    playEffect(SoundEffectButton, false);
    auto* pack = dynamic_cast<CoinsMenuItem*>(sender);
    // Each step can end the tap after its click: a sender that is no pack, a pack without a
    // product id, or a product the store does not know. Only a known product starts a purchase.
    if (!pack || !pack->getProductId())
        return;
    IAPHelper* store = IAPHelper::sharedIAPHelper();
    if (IAPProduct* product = store->getProduct(pack->getProductId()->getString()))
        store->purchaseProduct(product);
}

// All the entries lead here and are handled alike.
void StoreAlert::freeCoinsMenuItemAction(Ref* sender)
{
    playEffect(SoundEffectButton, false);
    if (!dynamic_cast<MenuItemSprite*>(sender))
        return;
    bool shown = false;
    if (FeatureAlert* alert = FeatureAlert::create()) {
        alert->setDisplayAnimation(quenvale::QVAdAlertAnimation(kFeatureAnimation));
        shown = quenvale::QVAdKitHelper::sharedAdKitHelper()->showFeatureAlert(alert, this, true);
    }
    // Reached both when the alert could not be made and when the advert helper did not show it, so
    // the tap always gets an answer. The null table selects the default one.
    if (!shown)
        quenvale::QVGameCommon::showAlert(L::text("Notice", nullptr), L::text("NoFreeCoinAdNow", nullptr),
                                          L::text("OK", nullptr));
}

void StoreAlert::updateCoinsNotifiaction(Ref*)
{
    // Unlike the first value set in createCoinsPlate(), this one counts up to the new balance.
    coinsLabel->setTargetCount(user()->getCoinsCount(), true);
}
