/*
 * Shows the row of daily bonuses and lets the player collect the one that is due. What the bottom
 * button offers depends on the server time: a loading mark, a retry, a collect button or a
 * countdown. refreshButton makes that choice from the current state, and the notifications, the
 * countdown's end and the buttons lead back to it. The day tiles are redrawn from the player's
 * step whenever that state may have changed. Collecting books the bonus, plays the effects and
 * closes the alert after a short delay.
 */
#include "screens/DailyBonusAlert.h"

#include <array>
#include <cstdio>

#include "data/DataSource.h"
#include "data/EconomyConstants.h"
#include "data/GameUser.h"
#include "data/QVDateKitHelper.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/events/NotificationCenter.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "screens/ScreenLayout.h"
#include "ui/AppNotifications.h"
#include "ui/LabelSpriteFrame.h"

using namespace engine;
using L = ScreenLayout;

namespace {
constexpr const char* kAtlasTexture = "DailyBonusAlert/DailyBonusAlert.pvr.ccz";
// Leaves the coin effect time to be seen before the alert closes itself.
constexpr float kDismissDelay = 1.2f;
constexpr int kFountainZOrder = 11;

GameUser* user()
{
    return DataSource::sharedDataSource()->getGameUser();
}

// Passes a null child through without adding anything, so a label that could not be made is simply
// left out. The height is measured from the parent's lower edge.
Node* centredOn(Node* parent, Node* child, float height)
{
    if (!child)
        return nullptr;
    child->setAnchorPoint(Point(0.5f, 0.5f));
    child->setPosition(Point(parent->getContentSize().width / 2, height));
    parent->addChild(child);
    return child;
}
} // namespace

// The paths must equal those the sprites ask for later, or the decoded pictures would not be the
// ones used.
void DailyBonusAlert::decodePicturesInBackground()
{
    TextureCache::getInstance()->addImagesInBackground(
        {"Common/AlertBg_5.pvr.ccz", kAtlasTexture, "Common/day7_bg.pvr.ccz"});
}

DailyBonusAlert* DailyBonusAlert::create()
{
    // Decoded side by side, so the alert waits for the longest picture, not for all in a row.
    decodePicturesInBackground();
    auto* alert = new DailyBonusAlert();
    return engine::autoreleasedIfInitialized(alert, alert->initWithBackgroundNode(Sprite::create("Common/AlertBg_5.pvr.ccz")));
}

// Steps count from 0, so the tile of day 1 asks for step 0. The amounts come from GameUser and are
// not kept here.
int DailyBonusAlert::rewardForStep(int step)
{
    return GameUser::dailyBonusReward(step);
}

bool DailyBonusAlert::initWithBackgroundNode(Node* node)
{
    if (!AlertBase::initWithBackgroundNode(node))
        return false;
    // Loading comes before the view, since createView takes its frames from the atlas named in
    // load.
    load();
    return createView();
}

void DailyBonusAlert::load()
{
    AlertBase::load();
    loadTextureForKey("DailyBonusAlert/DailyBonusAlert");
}

// The background and the seventh day's picture are textures of their own, outside the atlas, so
// each is removed by its path. A picture added to the alert needs its counterpart here.
void DailyBonusAlert::unload()
{
    unloadTextureForKey("DailyBonusAlert/DailyBonusAlert");
    TextureCache::getInstance()->removeTextureForKey("Common/AlertBg_5.pvr.ccz");
    TextureCache::getInstance()->removeTextureForKey("Common/day7_bg.pvr.ccz");
    AlertBase::unload();
}

bool DailyBonusAlert::createView()
{
    // A second call leaves the finished view alone instead of adding the title and buttons again.
    if (getViewBuilded())
        return true;
    AlertBase::createView();
    setAnimationType(kAlertAnimationFromLeft);
    const float middle = getContentSize().width / 2;
    Sprite* title = L::frameSprite(L::byLanguage("DailyBonusAlert/title_z.png", "DailyBonusAlert/title_e.png"));
    title->setAnchorPoint(Point(0.5f, 0));
    title->setPosition(Point(middle, L::number(621, 828)));
    addChild(title);
    MenuItemSprite* close = L::frameButton("DailyBonusAlert/btn_x.png", "DailyBonusAlert/btn_x_on.png");
    close->setTarget(this, &DailyBonusAlert::backMenuItemAction);
    close->setPosition(L::point(Point(439, 667), Point(585, 889)));
    rootMenu->addChild(close);
    // The tip must exist before refreshUI below, because showButtonState uses it without a null
    // check. It stays hidden until a retry is offered.
    tipLabel = LabelTTF::create("", "Arial", L::number(18, 24));
    tipLabel->setPosition(Point(middle, L::number(106.5f, 142)));
    tipLabel->setColor(Color3B(255, 0, 0));
    tipLabel->setVisible(false);
    addChild(tipLabel);
    refreshUI();
    return true;
}

// Pairs with onExit: the observers exist while the alert is on stage, so no notification reaches
// it after it has left.
void DailyBonusAlert::onEnter()
{
    AlertBase::onEnter();
    NotificationCenter* center = NotificationCenter::getInstance();
    center->addObserver(this, &DailyBonusAlert::didLoadServerTime, kNotificationGameUserDidLoadServerTime);
    center->addObserver(this, &DailyBonusAlert::loadServerTimeFailed,
                        kNotificationGameUserLoadServerTimeFailed);
    // Time passes while the app is in the background, so the countdown or the due bonus is worked
    // out again on return. Registering with this as the owner lets onExit remove the lambda too.
    center->addObserver(this, [this](Ref*) { refreshButton(); }, kNotificationWillEnterForeground);
}

void DailyBonusAlert::onExit()
{
    NotificationCenter::getInstance()->removeAllObservers(this);
    AlertBase::onExit();
}

// The delegate hears of it before the base class finishes the dismissal.
void DailyBonusAlert::dismissActionDone()
{
    if (delegate)
        delegate->dailyBonusAlertDidDismiss();
    AlertBase::dismissActionDone();
}

// The timed close after collecting calls this with null, so the sender must not be used.
void DailyBonusAlert::backMenuItemAction(Ref*)
{
    playEffect(SoundEffectButton, false);
    dismiss(true);
}

// The request comes first, so that the refresh can already find it running and show the loading
// mark. The result arrives later through the two server time notifications.
void DailyBonusAlert::retry(Ref*)
{
    quenvale::QVDateKitHelper::sharedDateKitHelper()->requestServerTime(economy::kServerTimeTimeout);
    refreshUI();
}

// refreshButton returns early while there is no server time and then draws no days; the second
// call makes sure that the tiles appear in that case too.
void DailyBonusAlert::refreshUI()
{
    refreshButton();
    refreshEveryDay();
}

void DailyBonusAlert::getRewardMenuItemAction(Ref*)
{
    GameUser* profile = user();
    // The collect button can be on show although the bonus is not yet due by the clock, so the
    // right to collect is checked again here; such a press pays nothing and updates the button.
    if (!profile->canCollectDailyBonus()) {
        refreshButton();
        return;
    }
    // The bonus is booked before the effects, so closing or a missing particle file does not
    // affect it.
    profile->collectDailyBonus();
    playEffect(SoundEffectCoinsFall, false);
    if (ParticleSystemQuad* fountain = ParticleSystemQuad::create("MainMenuLayer/coin_water.plist")) {
        fountain->setPosition(L::point(Point(240, 52.5f), Point(320, 70)));
        fountain->setAutoRemoveOnFinish(true);
        addChild(fountain, kFountainZOrder);
    }
    runAction(Sequence::create(DelayTime::create(kDismissDelay), CallFunc::create([this] { backMenuItemAction(nullptr); })));
    // One collection per press: nothing more can be pressed until the alert has gone.
    rootMenu->setEnabled(false);
    // Runs after the booking, so the tiles and the button show the new state. It may enable single
    // buttons again, but the menu as a whole stays off.
    refreshUI();
}

// Made at first need and then kept; the language is read at that moment. It shares its place with
// the retry button and the plate, so showButtonState must show one of them at a time.
void DailyBonusAlert::ensureCollectButton()
{
    if (collectButton)
        return;
    const bool zh = L::isChinese();
    collectButton = L::frameButton(zh ? "DailyBonusAlert/btn_lq.png" : "DailyBonusAlert/btn_Collect.png",
                                   zh ? "DailyBonusAlert/btn_lq_on.png" : "DailyBonusAlert/btn_Collect_on.png");
    collectButton->setTarget(this, &DailyBonusAlert::getRewardMenuItemAction);
    collectButton->setAnchorPoint(Point(0.5f, 0));
    collectButton->setPosition(L::point(Point(240, 9), Point(320, 12)));
    rootMenu->addChild(collectButton);
}

// Built like the collect button, at the same place, when a retry is first offered.
void DailyBonusAlert::ensureRetryButton()
{
    if (retryButton)
        return;
    const bool zh = L::isChinese();
    retryButton = L::frameButton(zh ? "DailyBonusAlert/btn_cs.png" : "DailyBonusAlert/btn_Retry.png",
                                 zh ? "DailyBonusAlert/btn_cs_on.png" : "DailyBonusAlert/btn_Retry_on.png");
    retryButton->setTarget(this, &DailyBonusAlert::retry);
    retryButton->setAnchorPoint(Point(0.5f, 0));
    retryButton->setPosition(L::point(Point(240, 9), Point(320, 12)));
    rootMenu->addChild(retryButton);
}

// Sets every part at once, so nothing of the previous state remains visible. refreshButton uses
// four combinations: plate with loading mark, plate with countdown, collect alone, and retry
// alone. Parts are created when first wanted, hence the null checks for those not made yet. The
// red tip goes with the retry button.
void DailyBonusAlert::showButtonState(bool plate, bool loading, bool collect, bool retryShown, bool countdown)
{
    if (plate && !buttonPlate) {
        buttonPlate = L::frameSprite("DailyBonusAlert/btn_Loading.png");
        buttonPlate->setAnchorPoint(Point(0.5f, 0));
        buttonPlate->setPosition(L::point(Point(240, 9), Point(320, 12)));
        addChild(buttonPlate);
        const Point mark(buttonPlate->getContentSize().width / 2, L::number(52.5f, 70));
        loadingMark = L::frameSprite("DailyBonusAlert/Loading.png");
        loadingMark->setPosition(mark);
        // The mark and the time label are children of the plate and share one spot, so hiding the
        // plate hides both and at most one of them should be shown.
        buttonPlate->addChild(loadingMark);
        timeLabel = LabelSpriteFrame::create("", "DailyBonusAlert/timeNumber/", kAtlasTexture);
        if (timeLabel) {
            timeLabel->setCharacterOffset(Point(L::number(-23, -28), 0));
            timeLabel->setPosition(mark);
            buttonPlate->addChild(timeLabel);
        }
    }
    if (collect)
        ensureCollectButton();
    if (retryShown)
        ensureRetryButton();
    if (buttonPlate)
        buttonPlate->setVisible(plate);
    if (loadingMark)
        loadingMark->setVisible(loading);
    if (timeLabel)
        timeLabel->setVisible(countdown);
    if (collectButton) {
        // Visibility and enabling change together, so a hidden button does not stay active at the
        // place of the visible one.
        collectButton->setVisible(collect);
        collectButton->setEnabled(collect);
    }
    if (retryButton) {
        retryButton->setVisible(retryShown);
        retryButton->setEnabled(retryShown);
    }
    tipLabel->setVisible(retryShown);
}

// The states are tested in order: a running request or a missing server time first, then a bonus
// that can be collected, then a locked one, and last the case in between.
void DailyBonusAlert::refreshButton()
{
    GameUser* profile = user();
    const bool loading = quenvale::QVDateKitHelper::sharedDateKitHelper()->isLoadingTime();
    if (loading || !profile->getDidLoadServerTime()) {
        stopCountdown();
        // While loading this shows the plate with its mark; otherwise no time has arrived and the
        // retry button appears with the tip.
        showButtonState(loading, loading, false, !loading, false);
        if (!loading)
            tipLabel->setString(L::text("DailyRewardTip1"));
        return;
    }
    // The step is brought up to date before the tiles and the tests below read it.
    profile->checkDailyBonusStep();
    refreshEveryDay();
    if (profile->canCollectDailyBonus()) {
        stopCountdown();
        showButtonState(false, false, true, false, false);
    } else if (profile->dailyBonusLockedAtServerTime()) {
        // The plate has to be shown first: the time label is created with it, and startCountdown
        // writes into that label.
        showButtonState(true, false, false, false, true);
        startCountdown();
    } else {
        // The bonus is due by the last loaded time but not yet by the clock: the button
        // only refreshes when pressed.
        stopCountdown();
        showButtonState(false, false, true, false, false);
    }
}

// May be called while already counting: the timer is then not scheduled twice and just the text is
// renewed.
void DailyBonusAlert::startCountdown()
{
    if (!countdownScheduled) {
        schedule(&DailyBonusAlert::updateCD, 1.0f);
        countdownScheduled = true;
    }
    // Written at once, as the first tick comes a second later and the label would be empty or
    // stale until then.
    const double remaining = user()->secondsUntilDailyBonus();
    if (timeLabel)
        timeLabel->setString(L::clockText(remaining));
}

// Can be called in any state; the flag makes a repeated stop harmless.
void DailyBonusAlert::stopCountdown()
{
    if (countdownScheduled)
        unschedule(&DailyBonusAlert::updateCD);
    countdownScheduled = false;
}

// Asks for the remaining time at each tick instead of counting down a number of its own, so late
// or missed ticks do not add up to an error.
void DailyBonusAlert::updateCD(float)
{
    if (!timeLabel)
        return;
    const double remaining = user()->secondsUntilDailyBonus();
    if (remaining > 0) {
        timeLabel->setString(L::clockText(remaining));
        return;
    }
    // Stopped before the refresh, so that refreshButton can start a new countdown if the bonus is
    // still locked.
    stopCountdown();
    refreshButton();
}

// Disables the buttons without hiding them. The next showButtonState sets them anew, so this lasts
// only until then.
void DailyBonusAlert::setItemDisable()
{
    if (collectButton)
        collectButton->setEnabled(false);
    if (retryButton)
        retryButton->setEnabled(false);
}

// The layer is made once and emptied on each call, so the tiles are rebuilt rather than updated.
// The loop covers the steps below kLastDailyStep, and addSeventhDay draws that step itself.
void DailyBonusAlert::refreshEveryDay()
{
    if (!daysLayer) {
        daysLayer = Layer::create();
        daysLayer->setPosition(Point(0, 0));
        addChild(daysLayer);
    }
    daysLayer->removeAllChildrenWithCleanup(true);
    const int step = user()->getDailyRewardStep();
    // Once today's bonus is taken, the lit tile is the day that opens next: "Tomorrow".
    const char* lit = user()->canCollectDailyBonus() ? "Today" : "Tomorrow";
    for (int index = 0; index < economy::kLastDailyStep; ++index)
        addDayTile(index, step, lit);
    addSeventhDay();
}

// Days before step get the collected stamp, the one equal to step is lit and shows litText, later
// ones show their plain name. At step 3, tiles 0 to 2 are stamped and tile 3 is lit.
void DailyBonusAlert::addDayTile(int index, int step, const char* litText)
{
    const Point origin = L::point(Point(80, 523), Point(107, 698));
    const Point spacing = L::point(Point(159, 141), Point(212, 188));
    Sprite* tile = L::frameSprite("DailyBonusAlert/bg_day.png");
    // Three tiles to a row, filled from the top, so y falls with each row. Index 4 is column 1 of
    // row 1: x = 80 + 159 = 239 and y = 523 - 141 = 382 with the first set of numbers.
    tile->setPosition(Point(origin.x + (index % 3) * spacing.x, origin.y - (index / 3) * spacing.y));
    daysLayer->addChild(tile);
    char name[64];
    std::snprintf(name, sizeof name, "DailyBonusAlert/jb_0%d.png", index + 1);
    centredOn(tile, L::frameSprite(name), L::number(68, 91));
    const bool today = index == step;
    centredOn(tile, L::frameSprite(today ? "DailyBonusAlert/bg_day02.png" : "DailyBonusAlert/bg_day03.png"),
              L::number(124, 165));
    // The buffer is used again here, now for the text key: index 4 gives "Day5".
    std::snprintf(name, sizeof name, "Day%d", index + 1);
    centredOn(tile, LabelBMFont::create(L::text(today ? litText : name), today ? "Font/DayDarkFont.fnt" : "Font/DayFont.fnt"),
              L::number(125, 167));
    if (index < step) {
        Node* stamp = centredOn(tile, L::frameSprite(L::byLanguage("DailyBonusAlert/Collected_z.png",
                                                                   "DailyBonusAlert/Collected.png")),
                                tile->getContentSize().height / 2);
        stamp->setPosition(Point(stamp->getPosition().x - L::number(0, 2), stamp->getPosition().y));
    }
    centredOn(tile, L::frameSprite("DailyBonusAlert/bg_day01.png"), L::number(27, 36));
    LabelSpriteFrame* coins =
        LabelSpriteFrame::create(std::to_string(rewardForStep(index)), "DailyBonusAlert/countNumber_1/", kAtlasTexture);
    if (coins) {
        coins->setScale(0.8f);
        centredOn(tile, coins, L::number(26, 35));
    }
}

// Drawn the same way at every step, with neither a lit heading nor a stamp. Without its picture
// the whole tile is left out and the other days remain.
void DailyBonusAlert::addSeventhDay()
{
    Sprite* tile = Sprite::create("Common/day7_bg.pvr.ccz");
    if (!tile)
        return;
    tile->setPosition(Point(getContentSize().width / 2, L::number(221, 295)));
    daysLayer->addChild(tile);
    if (LabelSpriteFrame* coins =
            LabelSpriteFrame::create("x" + std::to_string(rewardForStep(economy::kLastDailyStep)), "DailyBonusAlert/countNumber_2/", kAtlasTexture)) {
        // Anchored at the lower left, so a longer amount grows to the right and its start stays in
        // place.
        coins->setAnchorPoint(Point(0, 0));
        coins->setPosition(L::point(Point(105, 34), Point(140, 45)));
        tile->addChild(coins);
    }
    Sprite* label = L::frameSprite(L::byLanguage("DailyBonusAlert/day7_zh.png", "DailyBonusAlert/day7_e.png"));
    label->setAnchorPoint(Point(0, 0));
    label->setPosition(L::point(Point(25, 87), Point(34, 116)));
    tile->addChild(label);
}

// Success and failure lead to the same refresh, because refreshButton reads the outcome from the
// helper and the player.
void DailyBonusAlert::didLoadServerTime(Ref*)
{
    refreshButton();
}

// A failed request leads to the retry button unless a server time was loaded before; in that case
// the bonus state is shown from it.
void DailyBonusAlert::loadServerTimeFailed(Ref*)
{
    refreshButton();
}
