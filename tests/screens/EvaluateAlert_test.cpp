/*
 * Checks that the rating prompt records a rating and opens the rating page only when rate is
 * pressed, and that the reward is paid later, by checkRateReward(), a single time.
 */
#include "screens/EvaluateAlert.h"

#include "ScreenFixture.h"

using screentest::ScreenTest;

TEST_F(ScreenTest, RatePromptRecordsTheRatingOnlyWhenRateIsPressed)
{
    EvaluateAlert* closed = EvaluateAlert::create();
    ASSERT_NE(closed, nullptr);
    closed->closeMenuItemAction(nullptr);
    EXPECT_FALSE(appInfo()->getDidRate());
    EXPECT_EQ(javaCount(quenvale::QVJniMethod::OpenRateUrl), 0u);

    EvaluateAlert* rated = EvaluateAlert::create();
    rated->rateMenuItemAction(nullptr);
    EXPECT_TRUE(appInfo()->getDidRate());
    EXPECT_EQ(javaCount(quenvale::QVJniMethod::OpenRateUrl), 1u);
}

TEST_F(ScreenTest, TheRatingRewardThePromptPromisesIsPaidOnceBackInTheGame)
{
    GameUser* profile = DataSource::sharedDataSource()->getGameUser();
    const int coins = profile->getCoinsCount();
    EvaluateAlert::create()->rateMenuItemAction(nullptr);
    EXPECT_TRUE(appInfo()->getRemindRateReward());
    profile->checkRateReward(); // the game comes back to the foreground
    profile->checkRateReward();
    EvaluateAlert::create()->rateMenuItemAction(nullptr); // rated before: no second reward
    profile->checkRateReward();
    // Two presses and three reward checks add up to one payment of 100.
    EXPECT_EQ(profile->getCoinsCount(), coins + 100);
    // The purge forces a reload from storage. It also makes profile unusable, so the user is
    // fetched again.
    DataSource::purgeDataSource();
    EXPECT_EQ(DataSource::sharedDataSource()->getGameUser()->getCoinsCount(), coins + 100);
}
