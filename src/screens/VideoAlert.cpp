/*
 * Builds one of two panels from the collect flag and runs what its button starts. Watching starts
 * the advert, spends a video and closes at once; no coins are paid on that path. Collecting
 * launches a stream of coins from the box to the balance label of the parent screen, and the
 * credit waits for the coin marked as last. The parent is looked up as either MainMenuLayer or
 * GameLayer, both for the coins' target and for refreshing what it shows.
 */
#include "screens/VideoAlert.h"

#include "data/DataSource.h"
#include "data/GameUser.h"
#include "engine/actions/BezierTo.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "formats/QVDate.h"
#include "platform/QVAdController.h"
#include "platform/QVUmengHelper.h"
#include "screens/GameLayer.h"
#include "screens/MainMenuLayer.h"
#include "screens/ScreenLayout.h"
#include "ui/AnimatedLabel.h"

using namespace engine;
using L = ScreenLayout;

namespace {
constexpr int kCoinZOrder = 65535;
// The early coins start at 0.0, 0.1 and so on up to 1.3 seconds, so the last coin at 1.4 keeps the
// rhythm. Changing the count or the spacing means changing kLastCoinDelay too, or the credit could
// come before the other coins have landed. The total must also match kCoinFlights.
constexpr int kEarlyCoins = 14;
constexpr float kCoinSpacing = 0.1f;
constexpr float kLastCoinDelay = 1.4f;

void disableMenuTouches(Menu* menu)
{
    if (menu)
        menu->setEnabled(false);
}
} // namespace

VideoAlert* VideoAlert::create(bool collect)
{
    auto* alert = new VideoAlert();
    return engine::autoreleasedIfInitialized(alert, alert->initWithBackgroundNode(Sprite::create("Common/AlertBg_6.pvr.ccz"), collect));
}

bool VideoAlert::initWithBackgroundNode(Node* node, bool collectVariant)
{
    if (!AlertBase::initWithBackgroundNode(node))
        return false;
    load();
    // The variant has to be set before createView(), which reads it to choose pictures, texts and
    // button actions.
    collect = collectVariant;
    return createView();
}

void VideoAlert::load()
{
    AlertBase::load();
    loadTextureForKey("VideoAlert/VideoAlert");
}

bool VideoAlert::createView()
{
    // Keeps a repeated call from adding a second set of children.
    if (getViewBuilded())
        return true;
    AlertBase::createView();
    setAnimationType(kAlertAnimationScale);
    const float middle = getContentSize().width / 2;
    const bool zh = L::isChinese();
    // Only the watch variant can be declined, so the collect variant gets no close button.
    if (!collect) {
        MenuItemSprite* close = L::frameButton("VideoAlert/button_close_1.png", "VideoAlert/button_close_2.png");
        close->setTarget(this, &VideoAlert::closeMenuItemAction);
        close->setPosition(L::point(Point(416, 304), Point(555, 405)));
        rootMenu->addChild(close);
    }
    Sprite* glow = L::frameSprite("VideoAlert/light.png");
    glow->setPosition(Point(middle, L::number(216, 288)));
    addChild(glow);
    Sprite* box = L::frameSprite(collect ? "VideoAlert/boxclosed.png" : "VideoAlert/boxopen.png");
    // Moves the closed box left by 0.11 of its width, since the point at 0.61 instead of its
    // centre now sits on the panel's middle.
    if (collect)
        box->setAnchorPoint(Point(0.61f, 0.5f));
    box->setPosition(Point(middle, L::number(216, 288)));
    addChild(box);
    Sprite* tip = L::frameSprite(collect ? (zh ? "VideoAlert/tip2_cn.png" : "VideoAlert/tip2_en.png")
                                         : (zh ? "VideoAlert/tip1_cn.png" : "VideoAlert/tip1_en.png"));
    tip->setPosition(Point(middle, L::number(126, 168)));
    addChild(tip);
    const char* caption = collect ? (zh ? "VideoAlert/collect_cn.png" : "VideoAlert/collect_en.png")
                                  : (zh ? "VideoAlert/watch_cn.png" : "VideoAlert/watch_en.png");
    // Builds a fresh button picture with its own caption at each call, because a node can have
    // only one parent and the normal and pressed looks both need the text. Cascading opacity lets
    // the caption fade along with its button.
    auto look = [caption](const char* base) {
        Sprite* button = L::frameSprite(base);
        Sprite* text = L::frameSprite(caption);
        text->setPosition(Point(button->getContentSize().width / 2, L::number(26, 35)));
        button->addChild(text);
        button->setCascadeOpacityEnabled(true);
        return button;
    };
    MenuItemSprite* button = MenuItemSprite::create(look("VideoAlert/button_2.png"), look("VideoAlert/button_1.png"));
    if (collect)
        button->setTarget(this, &VideoAlert::collectMenuItemAction);
    else
        button->setTarget(this, &VideoAlert::watchMenuItemAction);
    button->setPosition(Point(middle, L::number(74, 99)));
    rootMenu->addChild(button);
    // Only offers are counted as displayed; the collect variant reports "Complete" when its button
    // is pressed.
    if (!collect)
        sendEvent("Display");
    return true;
}

void VideoAlert::sendEvent(const char* value)
{
    Dictionary* attributes = Dictionary::create();
    attributes->setObject(String::create(value), "VideoAd");
    quenvale::QVUmengHelper::event("VideoAd", attributes);
}

void VideoAlert::closeMenuItemAction(Ref*)
{
    disableMenuTouches(rootMenu);
    playEffect(SoundEffectButton, false);
    dismiss(true);
}

void VideoAlert::watchMenuItemAction(Ref*)
{
    // Switched off first, so that a second tap while the alert closes cannot start another video
    // or spend another one.
    disableMenuTouches(rootMenu);
    playEffect(SoundEffectButton, false);
    quenvale::QVAdController::showVideoAd();
    GameUser* user = DataSource::sharedDataSource()->getGameUser();
    user->setLastVideoRewardTime(quenvale::QVDate::now()->getSecondsSince1970());
    // The video is spent at the press, whether or not it is then watched to the end.
    user->setVideoAvailableCount(user->getVideoAvailableCount() - 1);
    // Saves after both the time and the count have changed, so that they go to storage together.
    DataSource::saveDataSource();
    // The screen's button is refreshed after the count has dropped and before dismiss(), while the
    // parent can still be reached.
    if (auto* menu = dynamic_cast<MainMenuLayer*>(getParent()))
        menu->refreshVideoButton();
    else if (auto* play = dynamic_cast<GameLayer*>(getParent()))
        play->refreshVideoButton();
    sendEvent("Watch");
    dismiss(true);
}

void VideoAlert::collectMenuItemAction(Ref*)
{
    // The menu stays off for the whole flight; another press would launch a second stream with its
    // own last coin and so pay twice.
    disableMenuTouches(rootMenu);
    playEffect(SoundEffectButton, false);
    runCoinsAction();
    sendEvent("Complete");
}

// The delays run as actions on the alert, while each flight runs on its coin. Only the final call
// passes true, and that coin triggers the credit.
void VideoAlert::runCoinsAction()
{
    for (int i = 0; i < kEarlyCoins; ++i) {
        runAction(Sequence::create(DelayTime::create(kCoinSpacing * i),
                                   CallFunc::create([this] { createCoinSpriteAction(Bool::create(false)); })));
    }
    runAction(Sequence::create(DelayTime::create(kLastCoinDelay),
                               CallFunc::create([this] { createCoinSpriteAction(Bool::create(true)); })));
    playEffect(SoundEffectCoinsFly, false);
}

// Gives the balance label's middle in world space. With neither screen as parent, or a label that
// is not attached, it falls back to the world origin, so the coins still fly and land.
Point VideoAlert::coinTarget() const
{
    Node* label = nullptr;
    if (auto* menu = dynamic_cast<MainMenuLayer*>(getParent()))
        label = menu->getCoinsLabel();
    else if (auto* play = dynamic_cast<GameLayer*>(getParent()))
        label = play->getCoinsLabel();
    if (!label || !label->getParent())
        return Point(0, 0);
    // The middle of the label's text, whatever its anchor.
    const Size& size = label->getContentSize();
    // For example, a label at x 300 with anchor 1, width 100 and scale 1 has its middle at 300 +
    // (0.5 - 1) * 100 = 250.
    Point middle(label->getPosition().x + (0.5f - label->getAnchorPoint().x) * size.width * label->getScaleX(),
                 label->getPosition().y);
    return label->getParent()->convertToWorldSpace(middle);
}

void VideoAlert::createCoinSpriteAction(Ref* object)
{
    Node* parent = getParent();
    Node* panel = getBackgroundNode();
    if (!parent || !panel)
        return;
    auto* flag = dynamic_cast<Bool*>(object);
    // Anything but a boxed true, null included, counts as an early coin.
    const bool last = flag && flag->getValue();
    Sprite* coin = L::frameSprite("VideoAlert/coin.png");
    // The coin becomes a child of the alert's parent, not of the panel, so its start goes from
    // panel space through world space into the parent's space. The target takes the same last
    // step.
    const Point world = panel->convertToWorldSpace(Point(panel->getContentSize().width / 2, L::number(229.5f, 306)));
    const Point start = parent->convertToNodeSpace(world);
    const Point target = parent->convertToNodeSpace(coinTarget());
    coin->setPosition(start);
    coin->setOpacity(0);
    parent->addChild(coin, kCoinZOrder);
    BezierConfig path;
    // The curve leaves the box to the right and slightly upwards, then swings below and to the
    // right of the label and reaches it from underneath.
    path.controlPoint1 = start + L::point(Point(150, 37.5f), Point(200, 50));
    path.controlPoint2 = target + L::point(Point(75, -112.5f), Point(100, -150));
    path.endPosition = target;
    // The alert stays alive until its last coin has landed, even if it was closed meanwhile.
    RefPtr<VideoAlert> keep(this);
    auto land = CallFuncN::create([keep, last](Node* node) {
        // Removing the coin ends this action: take what is needed out of it first.
        RefPtr<VideoAlert> alert = keep;
        // Copied to the stack along with the alert pointer, because the captured values may be
        // destroyed together with the action.
        const bool isLast = last;
        alert->removeSprite(node);
        if (isLast)
            alert->coinsActionFinish(nullptr);
    });
    // A flight takes 0.2 + 0.6 + 0.3 = 1.1 seconds, the scaling running inside the 0.6. The last
    // coin therefore lands about 2.5 seconds after the press.
    coin->runAction(Sequence::create(FadeIn::create(0.2f),
                                     Spawn::create(BezierTo::create(0.6f, path), ScaleTo::create(0.5f, 1.0f)),
                                     FadeOut::create(0.3f), land));
}

void VideoAlert::removeSprite(Node* node)
{
    // Played once for each coin that lands, on top of the single flying sound from
    // runCoinsAction().
    playEffect(SoundEffectCoins, false);
    if (dynamic_cast<Sprite*>(node))
        node->removeFromParentAndCleanup(true);
}

void VideoAlert::coinsActionFinish(Ref*)
{
    // The coins owed since the video ended; the credit saves them and announces the new
    // balance to every screen that shows it.
    DataSource::sharedDataSource()->getGameUser()->collectVideoReward();
    // Refreshes the parent's own balance display after the credit, so that it reads the new
    // amount.
    if (auto* menu = dynamic_cast<MainMenuLayer*>(getParent()))
        menu->updateCoins();
    else if (auto* play = dynamic_cast<GameLayer*>(getParent()))
        play->refershCreditLabel();
    dismiss(true);
}
