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
