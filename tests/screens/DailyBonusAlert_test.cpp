/*
 * Checks the daily bonus alert by setting the user's day step and last reward time, opening the
 * alert through the main menu or creating it bare, pressing collect or retry, and reading back
 * coins, step, tiles and button area. The time since the last reward decides the outcome: less
 * than 86400 seconds gives a countdown, a little over a day makes the bonus due, and more than two
 * days starts again at day one. That state has to be set before the menu or alert is built. The
 * balance starts at 100 coins, which the expected sums include.
 */
#include "screens/DailyBonusAlert.h"

#include "ScreenFixture.h"
#include "engine/scene/Layer.h"
#include "screens/MainMenuLayer.h"

using screentest::ScreenTest;

namespace {

// Stand-ins with sizes of their own, so a tile tells which pictures it carries.
const engine::Size kStampSize(71, 71);
// The two sizes must differ from each other and from the other pictures on a tile, because
// tilesWith() recognises a picture by its size alone.
const engine::Size kTodaySize(131, 31);

class DailyBonusTest : public ScreenTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since addFrame() looks up its sheet in the texture
        // cache by key and nothing in this class puts it there.
        ScreenTest::SetUp();
        addFrame("DailyBonusAlert/Collected.png", kStampSize);
        addFrame("DailyBonusAlert/bg_day02.png", kTodaySize);
        serverTimeLoaded();
        user()->setLastGetCoinTime(int32_t(engine::now()) - 60);
    }
    static void addFrame(const char* name, const engine::Size& size)
    {
        engine::Texture2D* sheet = engine::TextureCache::getInstance()->textureForKey("screentest-sheet");
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::createWithTexture(sheet, engine::Rect(0, 0, size.width, size.height)), name);
    }
    /// The main menu with the bonus alert its entry opened.
    DailyBonusAlert* openAtEntry()
    {
        // The alert is looked up before time is stepped, and the result is null if the menu opened
        // none. The 0.6 seconds let it finish appearing, so a following tap reaches its button.
        menu = run<MainMenuLayer>(MainMenuLayer::scene());
        auto* alert = dynamic_cast<DailyBonusAlert*>(menu->getChildByTag(MainMenuLayer::kDailyBonusAlertTag));
        stepSeconds(0.6);
        return alert;
    }
    /// Per tile of days 1-6: whether it carries the picture of that size.
    std::vector<bool> tilesWith(DailyBonusAlert* alert, const engine::Size& size) const
    {
        std::vector<bool> marks;
        const auto& tiles = alert->getDaysLayer()->getChildren();
        // Day 7 is left out on purpose. With fewer than six tiles the result is shorter, so a
        // comparison with six marks fails instead of reading past the end.
        for (size_t i = 0; i < 6 && i < tiles.size(); ++i) {
            bool found = false;
            for (const auto& child : tiles[i]->getChildren())
                found = found || child->getContentSize() == size;
            marks.push_back(found);
        }
        return marks;
    }

    MainMenuLayer* menu = nullptr;
};

} // namespace

TEST_F(DailyBonusTest, RewardTableByDayStep)
{
    // Index 0 holds the answer for step -1, hence step + 1 below. Steps 0 to 6 pay 50 to 750, and
    // the zeros at both ends cover steps outside the week.
    const int expected[] = {0, 50, 100, 175, 250, 350, 500, 750, 0};
    for (int step = -1; step <= 7; ++step)
        EXPECT_EQ(DailyBonusAlert::rewardForStep(step), expected[step + 1]) << step;
}

TEST_F(DailyBonusTest, CollectingPaysTheDayAndMovesTheStampsOn)
{
    user()->setDailyRewardStep(3);
    // 86500 seconds is 100 more than a day, so the bonus is due but the streak is not yet broken.
    user()->setLastDailyRewardTime(engine::now() - 86500);
    DailyBonusAlert* alert = openAtEntry();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(tilesWith(alert, kStampSize), (std::vector<bool>{true, true, true, false, false, false}));
    tap(alert->getCollectButton());
    // Step 3 is the fourth day and pays 250 on top of the starting 100.
    EXPECT_EQ(user()->getCoinsCount(), 350);
    EXPECT_EQ(user()->getDailyRewardStep(), 4);
    EXPECT_DOUBLE_EQ(user()->getLastDailyRewardTime(), user()->getCurrentServerTime());
    EXPECT_EQ(tilesWith(alert, kStampSize), (std::vector<bool>{true, true, true, true, false, false}));
    // The highlight follows the step: step 4 marks the fifth tile, although that day can't be
    // collected yet.
    EXPECT_EQ(tilesWith(alert, kTodaySize), (std::vector<bool>{false, false, false, false, true, false}));
    // The button area now counts down to tomorrow's bonus.
    EXPECT_TRUE(alert->getButtonPlate()->isVisible());
    EXPECT_FALSE(alert->getCollectButton()->isVisible());
    // Dropping the data source makes the next user() call load from storage, so the 350 must
    // already have been written by the collect action.
    DataSource::purgeDataSource();
    EXPECT_EQ(user()->getCoinsCount(), 350) << "saved at once";
}

TEST_F(DailyBonusTest, SeventhDayPaysMostAndStartsAgain)
{
    user()->setDailyRewardStep(6);
    user()->setLastDailyRewardTime(engine::now() - 86500);
    DailyBonusAlert* alert = openAtEntry();
    alert->getRewardMenuItemAction(nullptr);
    // Step 6 pays 750, so 100 becomes 850, and the step wraps to 0 instead of going on to 7.
    EXPECT_EQ(user()->getCoinsCount(), 850);
    EXPECT_EQ(user()->getDailyRewardStep(), 0);
}

TEST_F(DailyBonusTest, TwoQuickTapsPayOnceAndTheAlertLeavesWithTheMenuRefreshed)
{
    user()->setLastDailyRewardTime(engine::now() - 86500);
    DailyBonusAlert* alert = openAtEntry();
    // The position is taken once, before the first tap hides the button. No time passes between
    // the two taps, so the second one arrives while the alert is still there.
    engine::Point at = centreOf(alert->getCollectButton());
    director().getTouchDispatcher()->tap(at);
    director().getTouchDispatcher()->tap(at);
    EXPECT_EQ(user()->getCoinsCount(), 150);
    stepSeconds(1.3);
    stepSeconds(0.6);
    // The lookup goes through the menu because the test holds no reference to the alert, which may
    // be gone by now.
    EXPECT_EQ(menu->getChildByTag(MainMenuLayer::kDailyBonusAlertTag), nullptr);
    EXPECT_EQ(menu->getCoinsLabel()->getString(), "150");
}

TEST_F(DailyBonusTest, PressedWhenNotDuePaysNothing)
{
    user()->setLastDailyRewardTime(engine::now() - 100);
    DailyBonusAlert* alert = DailyBonusAlert::create();
    alert->getRewardMenuItemAction(nullptr);
    EXPECT_EQ(user()->getCoinsCount(), 100);
    EXPECT_TRUE(alert->getButtonPlate()->isVisible());
    EXPECT_TRUE(alert->getIsCountdownScheduled());
}

TEST_F(DailyBonusTest, AMissedDayStartsAgainAtDayOne)
{
    user()->setDailyRewardStep(4);
    // Two days are 172800 seconds, so this is one second too late. Creating the alert is enough to
    // reset the step, with no press needed.
    user()->setLastDailyRewardTime(engine::now() - 172801);
    DailyBonusAlert* alert = DailyBonusAlert::create();
    EXPECT_EQ(user()->getDailyRewardStep(), 0);
    EXPECT_EQ(tilesWith(alert, kStampSize), std::vector<bool>(6, false));
    EXPECT_EQ(tilesWith(alert, kTodaySize), (std::vector<bool>{true, false, false, false, false, false}));
}

TEST_F(DailyBonusTest, WithoutServerTimeRetryAndTipShowAndRetryLoads)
{
    // Undoes the server time set in SetUp(), and must come before the menu is built.
    user()->setDidLoadServerTime(false);
    menu = run<MainMenuLayer>(MainMenuLayer::scene());
    menu->rankingsMenuItemAction(nullptr);
    auto* alert = dynamic_cast<DailyBonusAlert*>(menu->getChildByTag(MainMenuLayer::kDailyBonusAlertTag));
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->getRetryButton()->isVisible());
    EXPECT_TRUE(alert->getTipLabel()->isVisible());
    // Null rather than hidden: without server time no collect button has been built.
    EXPECT_EQ(alert->getCollectButton(), nullptr);
    alert->retry(nullptr);
    EXPECT_TRUE(alert->getButtonPlate()->isVisible());
    EXPECT_TRUE(alert->getLoadingMark()->isVisible());
    EXPECT_FALSE(alert->getRetryButton()->isVisible());
    EXPECT_FALSE(alert->getTipLabel()->isVisible());
}

TEST_F(DailyBonusTest, CountdownReachingZeroShowsTheCollectButton)
{
    // Leaves two seconds on the countdown, which the 3.1 seconds stepped below outlast.
    user()->setLastDailyRewardTime(engine::now() - 86400 + 2);
    menu = run<MainMenuLayer>(MainMenuLayer::scene());
    menu->rankingsMenuItemAction(nullptr);
    auto* alert = dynamic_cast<DailyBonusAlert*>(menu->getChildByTag(MainMenuLayer::kDailyBonusAlertTag));
    ASSERT_TRUE(alert->getIsCountdownScheduled());
    stepSeconds(3.1);
    EXPECT_FALSE(alert->getIsCountdownScheduled());
    ASSERT_NE(alert->getCollectButton(), nullptr);
    EXPECT_TRUE(alert->getCollectButton()->isVisible());
}
