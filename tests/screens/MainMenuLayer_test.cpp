/*
 * Checks the main menu: its free coins station, red dot, entry alerts, back key, balance label and
 * store. A test usually puts the profile and app info into a known state first, then enters the
 * menu, because the entry alerts and the station's first look come from that state. It then acts
 * by taps, direct handler calls or stepped frames and reads the menu's widgets, the saved profile
 * or the recorded Java calls. Time is the fixture's pinned clock, which moves only with stepped
 * frames, so exact countdown texts can be expected.
 */
#include "screens/MainMenuLayer.h"

#include "ScreenFixture.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/LabelTTF.h"
#include "formats/QVDate.h"
#include "ui/GameSound.h"
#include <functional>

#include "screens/FeatureAlert.h"
#include "screens/DailyBonusAlert.h"
#include "screens/EvaluateAlert.h"
#include "screens/SettingsAlert.h"
#include "screens/StoreAlert.h"
#include "screens/VideoAlert.h"
#include "ui/AlertBase.h"

using screentest::ScreenTest;

namespace {

class MainMenuTest : public ScreenTest {
protected:
    // Entering steps two frames, so the pinned clock stands 1/30 s later than before the call.
    // Tests that compare exact times have to count that in. The interstitial flag goes straight to
    // the scene.
    MainMenuLayer* enterMenu(bool interstitial = false)
    {
        menu = run<MainMenuLayer>(MainMenuLayer::scene(interstitial));
        return menu;
    }
    /// A collection long enough ago that free coins and the daily bonus wait.
    void nothingDue()
    {
        // Both stamps lie one minute back: of the 14400 s coin wait 14340 s remain, and the daily
        // bonus is far from its full day. Entry therefore opens no bonus alert over the menu.
        user()->setLastGetCoinTime(int32_t(engine::now()) - 60);
        user()->setLastDailyRewardTime(engine::now() - 60);
    }
    static std::string buttonSound() { return GameSound::fileWithSoundEffect(SoundEffectButton)->getString(); }

    // Borrowed from the running scene and null until enterMenu; a later enterMenu points it at the
    // new layer.
    MainMenuLayer* menu = nullptr;
};

// One row of the station test: the first three flags set up the state, the last four say which
// display must show. Exactly one of those four is true in each row.
struct StationCase {
    const char* name;
    bool loading, loaded, collectable;
    bool collect, countdown, connecting, retry;
};

} // namespace

TEST_F(MainMenuTest, FreeCoinsStationFollowsTheServerTime)
{
    const StationCase cases[] = {
        {"loading", true, false, false, false, false, true, false},
        {"collectable", false, true, true, true, false, false, false},
        {"waiting", false, true, false, false, true, false, false},
        {"failed", false, false, false, false, false, false, true},
    };
    for (const StationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A reloaded profile has no server time, so the rows that are not loaded need no further
        // set-up.
        DataSource::purgeDataSource();
        if (c.loaded)
            serverTimeLoaded();
        // 20000 s is past the 14400 s wait, while 100 s leaves 14300 s to count down.
        user()->setLastGetCoinTime(int32_t(engine::now()) - (c.collectable ? 20000 : 100));
        user()->setLastDailyRewardTime(engine::now() - 60);
        enterMenu();
        if (c.loading)
            quenvale::QVDateKitHelper::sharedDateKitHelper()->requestServerTime(10);
        // No frame is stepped between the request and this call: the fixture's server address
        // fails within a frame or two, and the loading state would be gone.
        menu->updateTimeUI();
        EXPECT_EQ(menu->getCollectButton()->isVisible(), c.collect);
        EXPECT_EQ(menu->getCollectButton()->isEnabled(), c.collect);
        EXPECT_EQ(menu->getProgressBar()->isVisible(), c.countdown);
        EXPECT_EQ(menu->getCountdownLabel()->isVisible(), c.countdown);
        EXPECT_EQ(menu->getConnectingLabel()->isVisible(), c.connecting);
        EXPECT_EQ(menu->getRetryButton()->isVisible(), c.retry);
        EXPECT_EQ(menu->getIsCountdownScheduled(), c.countdown);
        // The time helper is shared, so a request still open here would make the next row look as
        // if it were loading.
        waitForServerTimeAnswer();
        director().reset();
    }
}

// The profile is loaded again while the menu is on the stage, so it starts listening for
// server times after the menu: the menu still shows what the new profile made of the
// answer, because it listens to the profile, not to the time helper.
TEST_F(MainMenuTest, AProfileReloadedUnderTheMenuStillGivesItsCountdown)
{
    nothingDue();
    DataSource::saveDataSource(); // on disk before the reload, which finishes queued saves
    enterMenu();
    ASSERT_TRUE(menu->getRetryButton()->isVisible()) << "no server time yet";
    DataSource::purgeDataSource();
    ASSERT_FALSE(user()->getDidLoadServerTime()); // the new profile, listening from now on
    engine::NotificationCenter::getInstance()->postNotification(
        quenvale::kNotificationQVDateKitDidLoadServerTime, quenvale::QVDate::createWithSecondsSince1970(engine::now()));
    EXPECT_TRUE(menu->getCountdownLabel()->isVisible());
    // 14400 - 60 leaves 14340 s, or 03:59:00. The two entry frames take it just below that, and
    // the fraction is dropped, not rounded.
    EXPECT_EQ(menu->getCountdownLabel()->getString(), "03:58:59");
    EXPECT_FALSE(menu->getRetryButton()->isVisible());
    EXPECT_TRUE(menu->getIsCountdownScheduled());
}

TEST_F(MainMenuTest, RetryAsksAgainAndShowsConnecting)
{
    enterMenu();
    ASSERT_TRUE(menu->getRetryButton()->isVisible());
    // The checks follow without a frame in between, while the new request is still open. TearDown
    // waits for its answer.
    menu->retryAction(nullptr);
    EXPECT_TRUE(menu->getConnectingLabel()->isVisible());
    EXPECT_FALSE(menu->getRetryButton()->isVisible());
}

TEST_F(MainMenuTest, CollectingFreeCoinsPaysOnceAndEasesALowBalance)
{
    struct Case {
        int coins, rateModify;
        int expectedCoins, expectedModify;
    };
    // Each collection pays 100 coins. With 150 coins a modifier of 20 drops to 13; with 200 coins
    // it stays at 20, and a modifier of 10 stays as it is even at the low balance.
    for (const Case c : {Case{150, 20, 250, 13}, Case{200, 20, 300, 20}, Case{150, 10, 250, 10}}) {
        SCOPED_TRACE(c.coins);
        DataSource::purgeDataSource();
        serverTimeLoaded();
        user()->setLastDailyRewardTime(engine::now() - 60);
        // One second more than the wait, since exactly 14400 s is not yet enough.
        user()->setLastGetCoinTime(int32_t(engine::now()) - 14401);
        user()->setCoinsCount(c.coins);
        user()->setRateModify(c.rateModify);
        enterMenu();
        tap(menu->getCollectButton());
        EXPECT_EQ(user()->getCoinsCount(), c.expectedCoins);
        EXPECT_EQ(user()->getRateModify(), c.expectedModify);
        EXPECT_EQ(menu->getCoinsLabel()->getString(), std::to_string(c.expectedCoins));
        EXPECT_EQ(user()->getLastGetCoinTime(), int32_t(engine::now()));
        // The station turns to the countdown, so a second tap pays nothing.
        EXPECT_TRUE(menu->getCountdownLabel()->isVisible());
        menu->collectCoinsAction(nullptr);
        EXPECT_EQ(user()->getCoinsCount(), c.expectedCoins);
        // Dropping the profile makes the next user() load it from disk, so the balance read below
        // is the saved one.
        DataSource::purgeDataSource();
        EXPECT_EQ(user()->getCoinsCount(), c.expectedCoins) << "saved at once";
        director().reset();
    }
}

TEST_F(MainMenuTest, CollectingTooEarlyOnlyRefreshes)
{
    serverTimeLoaded();
    nothingDue();
    enterMenu();
    // Counted beforehand, so that only a click made by the refused collection would show up.
    const size_t clicks = effects(buttonSound().c_str());
    menu->collectCoinsAction(nullptr);
    // 100 is the balance a new profile starts with.
    EXPECT_EQ(user()->getCoinsCount(), 100);
    EXPECT_EQ(effects(buttonSound().c_str()), clicks);
    EXPECT_TRUE(menu->getCountdownLabel()->isVisible());
}

TEST_F(MainMenuTest, CountdownShowsTimeLeftAndBarAndEndsOnTheCollectButton)
{
    serverTimeLoaded();
    user()->setLastDailyRewardTime(engine::now() - 60);
    // 1 h 2 min 3.7 s left.
    const double now = engine::now();
    user()->setLastGetCoinTime(int32_t(now));
    // The time left is last collection + 14400 - now + offset, so a positive offset lengthens the
    // wait. Subtracting the wait without an offset leaves exactly 3723.7 s.
    user()->setLocalTimeOffset(3723.7 - (user()->getLastGetCoinTime() + 14400 - now));
    enterMenu();
    menu->updateTimeUI();
    EXPECT_EQ(menu->getCountdownLabel()->getString(), "01:02:03");
    // The bar shows the part already waited: 1 - 3723.67 / 14400 is about 74.14 %.
    EXPECT_NEAR(menu->getProgressBar()->getPercentage(), 74.14, 0.05);
    // Stops about half a second before the end; the two seconds after it carry the countdown past
    // zero.
    stepSeconds(3723.7 - 0.5);
    EXPECT_TRUE(menu->getCountdownLabel()->isVisible());
    stepSeconds(2);
    EXPECT_FALSE(menu->getIsCountdownScheduled());
    EXPECT_TRUE(menu->getCollectButton()->isVisible());
}

TEST_F(MainMenuTest, CountdownAtExactlyZeroWaitsForTheNextTick)
{
    serverTimeLoaded();
    user()->setLastDailyRewardTime(engine::now() - 60);
    user()->setLastGetCoinTime(int32_t(engine::now()));
    enterMenu();
    // Set after entry, because the entry frames would otherwise already have carried the time past
    // zero.
    user()->setLocalTimeOffset(-(14400 - (engine::now() - user()->getLastGetCoinTime())));
    menu->updateTimeUI();
    // Collection needs more than the four hours: the station still counts, at 00:00:00.
    EXPECT_TRUE(menu->getIsCountdownScheduled());
    EXPECT_FALSE(menu->getCollectButton()->isVisible());
    stepSeconds(1.1);
    EXPECT_TRUE(menu->getCollectButton()->isVisible());
    EXPECT_FALSE(menu->getIsCountdownScheduled());
}

TEST_F(MainMenuTest, RedDotMarksAWaitingDailyBonus)
{
    serverTimeLoaded();
    nothingDue();
    enterMenu();
    EXPECT_EQ(menu->getRedDotSprite(), nullptr);
    // One second more than a day makes the bonus due.
    user()->setLastDailyRewardTime(engine::now() - 86401);
    menu->updateTimeUI();
    EXPECT_NE(menu->getRedDotSprite(), nullptr);
    // The bonus is still due by its stamp, but without a server time the dot has to go again.
    user()->setDidLoadServerTime(false);
    menu->updateTimeUI();
    EXPECT_EQ(menu->getRedDotSprite(), nullptr);
}

TEST_F(MainMenuTest, RatePromptComesAtMultiplesOfAGrowingInterval)
{
    appInfo()->setShowRatePlayTimes(2);
    appInfo()->setPlayGameTimes(0);
    std::vector<bool> shown;
    for (int entry = 0; entry < 6; ++entry) {
        enterMenu();
        shown.push_back(dynamic_cast<EvaluateAlert*>(menu->getChildByTag(MainMenuLayer::kEvaluateAlertTag)) != nullptr);
        director().reset();
    }
    // Interval 2: entries 2 and (interval 3) 5.
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, false, true, false}));
    // Each prompt lengthens the interval by one: 2 to 3 at the second entry, 3 to 4 at the fifth.
    EXPECT_EQ(appInfo()->getShowRatePlayTimes(), 4);

    appInfo()->setDidRate(true);
    // With the interval at 4 this fourth entry would bring the prompt; having rated is what holds
    // it back.
    appInfo()->setPlayGameTimes(3);
    enterMenu();
    EXPECT_EQ(menu->getChildByTag(MainMenuLayer::kEvaluateAlertTag), nullptr);
}

TEST_F(MainMenuTest, DailyBonusAtEntryIsTheOnlyEntryAlert)
{
    serverTimeLoaded();
    user()->setLastDailyRewardTime(engine::now() - 90000);
    // An interval of 1 makes the rate prompt due at this very entry, and an interstitial is
    // requested too, so the bonus has to displace both. The entry is not counted either.
    appInfo()->setShowRatePlayTimes(1);
    appInfo()->setPlayGameTimes(0);
    enterMenu(true);
    EXPECT_NE(dynamic_cast<DailyBonusAlert*>(menu->getChildByTag(MainMenuLayer::kDailyBonusAlertTag)), nullptr);
    EXPECT_EQ(menu->getChildByTag(MainMenuLayer::kEvaluateAlertTag), nullptr);
    EXPECT_EQ(appInfo()->getPlayGameTimes(), 0);
    EXPECT_EQ(javaCount(quenvale::QVJniMethod::ShowInterstitialAd), 0u);
}

TEST_F(MainMenuTest, InterstitialIsAskedOnlyWhenRequestedAndAdsAreOn)
{
    struct Case {
        bool requested, adsRemoved;
        size_t asked;
    };
    for (const Case c : {Case{true, false, 1}, Case{false, false, 0}, Case{true, true, 0}}) {
        // The recorded calls pile up over the whole test, so each case starts from an empty list.
        javaCalls.clear();
        appInfo()->setDidRemoveAd(c.adsRemoved);
        enterMenu(c.requested);
        EXPECT_EQ(javaCount(quenvale::QVJniMethod::ShowInterstitialAd), c.asked);
        director().reset();
    }
}

TEST_F(MainMenuTest, FirstLaunchIsReadOnceAndCleared)
{
    ASSERT_TRUE(appInfo()->getIsFirstLaunch());
    enterMenu();
    EXPECT_TRUE(menu->getIsFirstLaunch());
    EXPECT_FALSE(appInfo()->getIsFirstLaunch());
    director().reset();
    enterMenu();
    EXPECT_FALSE(menu->getIsFirstLaunch());
}

TEST_F(MainMenuTest, BackKeyClosesTheTopAlertElseSavesAndExits)
{
    serverTimeLoaded();
    nothingDue();
    enterMenu();
    // Pairs an alert's tag with a way to open it. The rankings action is the one that opens the
    // daily bonus alert.
    const std::pair<int, std::function<void()>> alerts[] = {
        {MainMenuLayer::kStoreAlertTag, [this] { menu->storeMenuItemAction(nullptr); }},
        {MainMenuLayer::kSettingsAlertTag, [this] { menu->settingsMenuItemAction(nullptr); }},
        {MainMenuLayer::kEvaluateAlertTag,
         [this] {
             EvaluateAlert* alert = EvaluateAlert::create();
             alert->showInNode(menu, true);
             // The loop finds alerts by tag, and this one gets its tag only here, after it is
             // shown.
             alert->setTag(MainMenuLayer::kEvaluateAlertTag);
         }},
        {MainMenuLayer::kFeatureAlertTag,
         [this] {
             FeatureAlert* alert = FeatureAlert::create();
             alert->setDisplayAnimation(quenvale::QVAdAlertAnimationFromBottom);
             alert->showInNode(menu);
         }},
        {MainMenuLayer::kDailyBonusAlertTag, [this] { menu->rankingsMenuItemAction(nullptr); }},
        {MainMenuLayer::kVideoAlertTag, [this] { menu->videoMenuItemAcion(nullptr); }},
    };
    for (const auto& [tag, open] : alerts) {
        SCOPED_TRACE(tag);
        open();
        ASSERT_NE(menu->getChildByTag(tag), nullptr);
        // Gives the alert time to finish opening before the key, and the same again to leave the
        // menu afterwards.
        stepSeconds(0.6);
        menu->keyBackClicked();
        stepSeconds(0.6);
        EXPECT_EQ(menu->getChildByTag(tag), nullptr);
    }
    EXPECT_EQ(javaCount(quenvale::QVJniMethod::GameExit), 0u);
    // Changed in memory only; the reload after the exit shows that the back key saved it.
    user()->setCoinsCount(777);
    menu->keyBackClicked();
    EXPECT_EQ(javaCount(quenvale::QVJniMethod::GameExit), 1u);
    DataSource::purgeDataSource();
    EXPECT_EQ(user()->getCoinsCount(), 777);
}

TEST_F(MainMenuTest, BackKeyOnTheVideoAlertRefreshesTheBalance)
{
    enterMenu();
    menu->showVideoCollectedAlert();
    stepSeconds(0.6);
    user()->setCoinsCount(345);
    // No frame is stepped before the label is read, so closing the alert must refresh the balance
    // itself.
    menu->keyBackClicked();
    EXPECT_EQ(menu->getCoinsLabel()->getString(), "345");
}

TEST_F(MainMenuTest, BalanceFollowsCoinsPostedElsewhereOnTheNextStep)
{
    enterMenu();
    user()->chargeCoins(50);
    EXPECT_EQ(menu->getCoinsLabel()->getString(), "100");
    step(1);
    EXPECT_EQ(menu->getCoinsLabel()->getString(), "150");
}

TEST_F(MainMenuTest, StoreButtonOpensTheStoreWhosePacksStartPurchases)
{
    enterMenu();
    stepSeconds(1);
    // The store button is the second child of the root menu. A tap aims at the node's present
    // position, hence the second of waiting before it.
    tap(menu->getRootMenu()->getChildren()[1].get());
    auto* store = dynamic_cast<StoreAlert*>(menu->getChildByTag(MainMenuLayer::kStoreAlertTag));
    ASSERT_NE(store, nullptr);
    stepSeconds(1);
    engine::Node* packs = store->getBuyCoinsNode()->getChildren().front().get();
    ASSERT_GE(packs->getChildrenCount(), 3u);
    tap(packs->getChildren()[0].get());
    tap(packs->getChildren()[2].get());
    // Purchases are recorded in tap order: the first pack is coins_1, the third noads_3.
    EXPECT_EQ(java.purchases, (std::vector<std::string>{"coins_1", "noads_3"}));
}
