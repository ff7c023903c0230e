// The play screen on the stage: its controls where the player taps them, entering and
// leaving (music, notifications, the spin sound), the store button, the back key and the
// video button.
#include "PlayScreenFixture.h"
#include "data/AppInfo.h"
#include "data/AppSetting.h"
#include "engine/base/Clock.h"
#include "ui/AlertBase.h"
#include "engine/events/KeypadDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "screens/PlayScreenAlerts.h"
#include "platform/JavaStandIn.h"

using namespace playtest;

namespace {

// Drives the screen as a player or the device would, with taps, keys, notifications and scene
// changes, and looks at the alerts by their tags.
class Screen : public PlayScreenTest {
protected:
    int alertsTagged(int tag) const
    {
        int n = 0;
        for (const auto& child : screen->getChildren())
            n += child->getTag() == tag;
        return n;
    }
    // The empty scene takes the play screen off the stage. The frames after it let the change take
    // place, while the fixture's own reference keeps the screen available for checks.
    void leave()
    {
        director().replaceScene(engine::Scene::create());
        step(2);
    }
    void back() { director().getKeypadDispatcher()->dispatchKey(engine::KeypadDispatcher::Key::Back); }
};

} // namespace

TEST_F(Screen, EachBetButtonAndPlayAnswerWhereTheyAreDrawn)
{
    runningScreen();
    // Bet buttons stand on y = 10 from these x (stand-in art 56 x 90); play is centred on 420.
    constexpr float betX[8] = {-4, 62, 121, 182, 242, 298, 354, 408};
    for (int slot = 1; slot <= 8; ++slot) {
        // Half the button's width of 56 is added to its left edge, so slot 1 is tapped at x = -4 +
        // 28 = 24. A height of 40 lies inside the button, which reaches from 10 to 100.
        director().getTouchDispatcher()->tap(engine::Point(betX[slot - 1] + 28, 40));
        EXPECT_EQ(screen->getRound().getBetCount(slot), 1) << "slot " << slot;
    }
    EXPECT_EQ(screen->getRound().getTotalBet(), 8);
    // The fixture's balance is 100 coins, less one for each slot.
    EXPECT_EQ(screen->getCoinsLabel()->getTargetCount(), 92);
    director().getTouchDispatcher()->tap(engine::Point(420, 181));
    EXPECT_EQ(screen->getRound().getGameState(), GameStateRunning);
}

TEST_F(Screen, EnteringStartsTheMusicQuietlyAndFlipsTheAdvertSwitch)
{
    AppSetting* setting = DataSource::sharedDataSource()->getAppSetting();
    // Remembered rather than assumed, because the switch flips on each entry and its value
    // beforehand does not matter.
    bool showAD = setting->getShowAD();
    runningScreen();
    EXPECT_EQ(audio->getMusic(), "bg.mp3");
    // The volume is read after a second, not at the moment the music starts.
    stepSeconds(1);
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.3f);
    EXPECT_EQ(setting->getShowAD(), !showAD);
    EXPECT_EQ(screen->getCoinsLabel()->getString(), "100");
    EXPECT_EQ(screen->getWinLabel()->getString(), "0");
    EXPECT_TRUE(screen->getRound().getIsNewRound());

    // A second screen means a second visit, so the switch must be back at its first value.
    runningScreen();
    EXPECT_EQ(setting->getShowAD(), showAD) << "it alternates on every visit";
}

TEST_F(Screen, CoinsAddedElsewhereCountUpOnTheCreditWhileTheScreenIsOnTheStage)
{
    runningScreen();
    user()->chargeCoins(50);
    // The label gets its new target at once and without a frame in between; the three seconds
    // below give it time to count there.
    EXPECT_EQ(screen->getCoinsLabel()->getTargetCount(), 150);
    stepSeconds(3);
    EXPECT_EQ(screen->getCoinsLabel()->getString(), "150");

    leave();
    // The screen object is still alive at this point, so it must have stopped observing on
    // leaving, not on being destroyed.
    EXPECT_FALSE(engine::NotificationCenter::getInstance()->isObserving(screen.get(), kNotificationUpdateCoins));
}

TEST_F(Screen, LeavingDuringARoundSilencesTheSpinAndKeepsTheSettledBalance)
{
    runningScreen();
    tap(screen->getBetMenuItem(BetSlotApple));
    tap(screen->getPlayMenuItem());
    // Read right after play, when stake and win are booked; leaving must not change this amount.
    int settled = user()->getCoinsCount();
    stepSeconds(0.5f); // a few steps of the light, each with its tick
    ASSERT_FALSE(audio->getSoundingEffects().empty());
    unsigned spin = 0;
    // No break here: the loop overwrites the id until the last tick is left, the one most likely
    // to be sounding still.
    for (const auto& event : audio->getEvents())
        if (event.kind == engine::RecordingBackend::Kind::PlayEffect && event.name == "spin.wav")
            spin = event.id;
    ASSERT_NE(spin, 0u);
    leave();
    EXPECT_EQ(audio->getSoundingEffects().count(spin), 0u);
    EXPECT_EQ(savedCoins(), settled);
}

TEST_F(Screen, TheStoreButtonOpensOneStoreAlert)
{
    runningScreen();
    tap(screen->getStoreMenuItem());
    // The second tap meets an open store and must not stack another alert on the first.
    tap(screen->getStoreMenuItem());
    bool available = PlayScreenAlerts::createStoreAlert() != nullptr;
    EXPECT_EQ(screen->getIsStoreShowing(), available);
    EXPECT_EQ(alertsTagged(GameLayer::kStoreAlertTag), available ? 1 : 0);
    if (!available)
        return;
    // The waits before and after the key let the alert finish coming in and going out.
    stepSeconds(1);
    back();
    stepSeconds(1);
    EXPECT_EQ(alertsTagged(GameLayer::kStoreAlertTag), 0) << "the back key closes only the alert";
    // The same key leaves the screen when nothing is open, so the scene is checked as well as the
    // alert.
    EXPECT_EQ(director().getRunningScene(), screen->getParent());
    EXPECT_FALSE(screen->getIsStoreShowing());
}

TEST_F(Screen, TheBackKeyWithNothingOpenReturnsToTheMainMenu)
{
    runningScreen();
    engine::Scene* playScene = director().getRunningScene();
    back();
    stepSeconds(1);
    // If no menu scene can be made, the key must change nothing: the play scene stays and its menu
    // remains usable. Otherwise the menu is switched off so that no tap lands on a screen being
    // left.
    bool menuAvailable = PlayScreenAlerts::createMainMenuScene() != nullptr;
    EXPECT_EQ(director().getRunningScene() != playScene, menuAvailable);
    EXPECT_EQ(screen->getRootMenu()->isEnabled(), !menuAvailable);
}

TEST_F(Screen, TheVideoButtonShowsWhileAVideoIsReadyAndGoesWhenItIsNot)
{
    JavaStandIn java; // answers that a video is cached
    runningScreen();
    // Kept, so that the button can still be asked for its parent once the screen let it go.
    engine::RefPtr<engine::MenuItemSprite> video(screen->getVideoMenuItem());
    ASSERT_NE(video.get(), nullptr);
    EXPECT_EQ(video->getPosition(), engine::Point(339, 354));
    // The button starts small and grows, so its scale is read before the first frame passes.
    EXPECT_LT(video->getScale(), 0.2f);
    stepSeconds(0.85f);
    EXPECT_NEAR(video->getScaleX(), 1, 0.08) << "grown, now breathing";

    // The answer is changed before the notification goes out, because the screen asks again when
    // it arrives and then removes the button.
    java.answer(quenvale::QVJniMethod::IsVideoAdAvailable, false);
    engine::NotificationCenter::getInstance()->postNotification("kNotificationVideoAdsDidCache");
    EXPECT_EQ(screen->getVideoMenuItem(), nullptr);
    EXPECT_EQ(video->getParent(), nullptr);
}

TEST_F(Screen, ARunningDiscountIsAnnouncedOnEntryButNotInTheTutorial)
{
    JavaStandIn java;
    // The parameter must be in place before the screen is entered, since that is when the discount
    // is looked up.
    java.setParameter("Discount", "1");
    // Counts alerts by their base class, so an alert of any kind would also fail the tutorial
    // case.
    auto alerts = [this] {
        int n = 0;
        for (const auto& child : screen->getChildren())
            n += dynamic_cast<AlertBase*>(child.get()) != nullptr;
        return n;
    };
    runningScreen();
    EXPECT_EQ(user()->getDiscountType(), DiscountTypeDiscount);
    EXPECT_EQ(alerts(), 1);
    runningScreen(true);
    EXPECT_EQ(alerts(), 0);
}

TEST_F(Screen, AMegaWinFromTheTenthRoundOffersTheRatePromptOnceADay)
{
    // Pinned so that the time stored with the prompt can be compared exactly and the next call
    // placed an hour later.
    engine::ClockPin clock(1.8e9);
    user()->setCoinsCount(100000);
    offStageScreen();
    bet(BetSlotApple); // any win of a one-coin bet is at least three times it
    // Both conditions have to meet in one round: at least ten rounds played and a win in the
    // latest. A win in an earlier round does not count.
    ASSERT_TRUE(playUntil([](GameLayer& s) { return s.getRound().getRoundCount() >= 10 && s.getRound().getWinCoins() > 0; }));
    screen->finishOneBet();
    // Without frames neither the light nor the banner ends by itself, so both endings are called
    // by hand, in the order they have in play.
    screen->finishWinEffect();
    EXPECT_EQ(alertsTagged(GameLayer::kRateAlertTag), 1);
    EXPECT_EQ(user()->getMegaWinRateAlertNum(), 1);
    EXPECT_DOUBLE_EQ(user()->getLastMegaWinRateTime(), 1.8e9);
    EXPECT_EQ(DataSource::sharedDataSource()->getAppInfo()->getShowRatePlayTimes(), 6);
    EXPECT_EQ(DataSource::sharedDataSource()->getAppInfo()->getPlayGameTimes(), 0);

    // An hour is less than a day, so the same call must leave the prompt count at 1.
    clock.advance(3600);
    screen->finishWinEffect();
    EXPECT_EQ(user()->getMegaWinRateAlertNum(), 1) << "not twice within a day";
}

TEST_F(Screen, AWatchedVideoOpensItsRewardAndTheBackKeyClosesItWithTheCreditRefreshed)
{
    JavaStandIn java;
    runningScreen();
    engine::NotificationCenter::getInstance()->postNotification("kNotificationVideoAdsCompleted");
    EXPECT_EQ(alertsTagged(GameLayer::kVideoAlertTag), 1);
    stepSeconds(1);
    // Changed behind the screen's back, so the credit can reach 130 only if closing the alert
    // refreshes it.
    user()->setCoinsCount(130); // paid elsewhere without a notification
    back();
    stepSeconds(1);
    EXPECT_EQ(alertsTagged(GameLayer::kVideoAlertTag), 0);
    EXPECT_EQ(screen->getCoinsLabel()->getTargetCount(), 130);
    EXPECT_EQ(director().getRunningScene(), screen->getParent()) << "only the alert closed";
}
