/*
 * Shows the store's sale with its pictures, a countdown and a buy button, and removes itself when
 * the time is up. create() passes the panel picture to initWithBackgroundNode(), which loads the
 * atlas before createView() takes frames from it. The sale type and the seconds left come from the
 * shared GameUser; the alert keeps no copy of either. updateTime() runs once while the view is
 * built and then every second. Both buttons end in dismiss(), while a finished sale skips it and
 * leaves the parent directly.
 */
#include "screens/DiscountAlert.h"

#include "data/DataSource.h"
#include "data/GameUser.h"
#include "engine/scene/Sprite.h"
#include "screens/ScreenLayout.h"
#include "screens/StoreAlert.h"

using namespace engine;
using L = ScreenLayout;

DiscountAlert* DiscountAlert::create()
{
    auto* alert = new DiscountAlert();
    return engine::autoreleasedIfInitialized(alert, alert->initWithBackgroundNode(Sprite::create("Common/AlertBg_3.pvr.ccz")));
}

bool DiscountAlert::initWithBackgroundNode(Node* node)
{
    if (!AlertBase::initWithBackgroundNode(node))
        return false;
    load();
    return createView();
}

void DiscountAlert::load()
{
    AlertBase::load();
    loadTextureForKey("DiscountAlert/DiscountAlert");
}

// load() names only the alert's own atlas. The panel texture came in through the sprite made in
// create(), so it has to be named here as well to be released.
void DiscountAlert::unload()
{
    unloadTextureForKey("DiscountAlert/DiscountAlert");
    unloadTextureForKey("Common/AlertBg_3");
    AlertBase::unload();
}

bool DiscountAlert::createView()
{
    // A second call must not add another set of nodes or a second countdown, so it reports success
    // and changes nothing.
    if (getViewBuilded())
        return true;
    AlertBase::createView();
    setAnimationType(kAlertAnimationScale);
    // Brings the sale type up to date before addPictures() reads it to choose the sale picture.
    DataSource::sharedDataSource()->getGameUser()->updateDiscountType();
    const float middle = getContentSize().width / 2;
    const bool zh = L::isChinese();
    Sprite* title = L::frameSprite(zh ? "DiscountAlert/title_ch.png" : "DiscountAlert/title_e.png");
    title->setPosition(Point(middle, L::number(300, 404)));
    addChild(title);
    MenuItemSprite* close = L::frameButton("DiscountAlert/button_close_1.png", "DiscountAlert/button_close_2.png");
    close->setTarget(this, &DiscountAlert::closeMenuItemAction);
    close->setPosition(L::point(Point(400, 296), Point(520, 366)));
    rootMenu->addChild(close);
    buyButton = L::frameButton(zh ? "DiscountAlert/btn_buy_ch.png" : "DiscountAlert/btn_buy.png",
                               zh ? "DiscountAlert/btn_buy_ch_on.png" : "DiscountAlert/btn_buy_on.png");
    buyButton->setTarget(this, &DiscountAlert::buyMenuItemAction);
    buyButton->setPosition(Point(middle, L::number(52, 84)));
    rootMenu->addChild(buyButton);
    addPictures(zh);

    LabelTTF* extra = LabelTTF::create(L::text("CoinExtra"), "Arial", L::number(18, 27));
    // Anchor and position belong together: the first pair is (0, 0.5) at (150, 162), the second
    // (0, 1) at (212, 236). Changing an anchor alone shifts the text.
    extra->setAnchorPoint(L::point(Point(0, 0.5f), Point(0, 1)));
    extra->setPosition(L::point(Point(150, 162), Point(212, 236)));
    addChild(extra);
    LabelTTF* sold = LabelTTF::create(L::text("Sold"), "Arial", L::number(18, 27));
    sold->setAnchorPoint(L::point(Point(0.5f, 0.5f), Point(0, 1)));
    sold->setPosition(L::point(Point(220, 258), Point(212, 190)));
    addChild(sold);

    Sprite* plate = L::frameSprite("DiscountAlert/TimeBG.png");
    plate->setAnchorPoint(Point(0.5f, 0));
    plate->setPosition(Point(middle, L::number(197, 284)));
    addChild(plate);
    timeLabel = LabelTTF::create("00:00:00", "Arial", L::number(18, 24));
    timeLabel->setPosition(Point(middle, L::number(212, 302)));
    addChild(timeLabel);
    // Fills in the real time at once, so the placeholder is not shown for the first second. This
    // needs timeLabel, and it must precede schedule(): with no time left, updateTime() clears all
    // timers, and a timer added afterwards survives to remove the alert on its first tick.
    updateTime(0);
    schedule(&DiscountAlert::updateTime, 1.0f);
    return true;
}

void DiscountAlert::addPictures(bool zh)
{
    Sprite* coins = L::frameSprite(zh ? "DiscountAlert/gold_5.png" : "DiscountAlert/gold_50.png");
    coins->setAnchorPoint(Point(0, 0));
    coins->setPosition(L::point(Point(16, 96), Point(10, 149)));
    addChild(coins);
    Sprite* lines = L::frameSprite("DiscountAlert/Lines.png");
    lines->setAnchorPoint(Point(0, 0));
    lines->setPosition(L::point(Point(150, 110), Point(202, 138)));
    addChild(lines);
    const char* picture = nullptr;
    // A saved profile may hold any type, and 3 has a picture of its own though no
    // enumerator names it.
    switch (static_cast<int>(DataSource::sharedDataSource()->getGameUser()->getDiscountType())) {
    case 1:
        picture = zh ? "DiscountAlert/Image_5.png" : "DiscountAlert/Image_50.png";
        break;
    case 3:
        picture = zh ? "DiscountAlert/Image_7.png" : "DiscountAlert/Image_30.png";
        break;
    default:
        break;
    }
    // Types other than 1 and 3 have no picture; the alert then shows just the coins and the lines.
    if (!picture)
        return;
    Sprite* sale = L::frameSprite(picture);
    // Inside the panel's inner border, right of the buy button and below the words.
    sale->setPosition(zh ? L::point(Point(370, 100), Point(450, 216)) : L::point(Point(370, 100), Point(237, 170)));
    addChild(sale);
}

void DiscountAlert::closeMenuItemAction(Ref*)
{
    playEffect(SoundEffectButton, false);
    dismiss(true);
}

void DiscountAlert::buyMenuItemAction(Ref*)
{
    playEffect(SoundEffectButton, false);
    // The store opens in the node that holds this alert, so the parent is read before dismiss().
    // If the store cannot be created, the alert still closes.
    if (getParent()) {
        if (StoreAlert* store = StoreAlert::create())
            store->showInNode(getParent(), true);
    }
    dismiss(true);
}

void DiscountAlert::updateTime(float)
{
    const double remaining = DataSource::sharedDataSource()->getGameUser()->secondsLeftOfStoreDiscount();
    if (remaining <= 0) {
        unscheduleAllSelectors();
        // No animation: the sale is simply over. The removal still releases the atlases.
        if (getParent())
            removeFromParentAndCleanup(true);
        // Removal may drop the last reference to this alert, so nothing of it may be used after
        // that call.
        return;
    }
    timeLabel->setString(L::clockText(remaining));
}
