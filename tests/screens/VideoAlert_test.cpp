/*
 * Drives the video alert from the main menu and checks the coins, the day's video count, the
 * analytics events and the saved profile. openOnMenu runs the menu scene, opens the collect or the
 * watch variant and steps 0.6 seconds before handing it over. Where a test purges DataSource and
 * then reads user() again, it checks a value loaded from the save, not one still in memory.
 */
#include "screens/VideoAlert.h"

#include "ScreenFixture.h"
#include "ui/GameSound.h"
#include "screens/MainMenuLayer.h"

using screentest::ScreenTest;

namespace {

class VideoTest : public ScreenTest {
protected:
    // Gives null when the menu has no VideoAlert under its tag.
    VideoAlert* openOnMenu(bool collect)
    {
        menu = run<MainMenuLayer>(MainMenuLayer::scene());
        if (collect)
            menu->showVideoCollectedAlert();
        else
            menu->videoMenuItemAcion(nullptr);
        auto* alert = dynamic_cast<VideoAlert*>(menu->getChildByTag(MainMenuLayer::kVideoAlertTag));
        stepSeconds(0.6);
        return alert;
    }
    /// The "VideoAd" values of the analytics events sent so far.
    std::vector<std::string> videoEvents() const
    {
        std::vector<std::string> values;
        for (const auto& call : javaCalls) {
            if (call.first != quenvale::QVJniMethod::UmengEventAttributes)
                continue;
            // Appends the texts of each string-list argument in call order, so one event shows up
            // as a pair such as "VideoAd", "Display".
            for (const engine::JavaValue& argument : call.second)
                if (auto* texts = std::get_if<std::vector<std::string>>(&argument))
                    values.insert(values.end(), texts->begin(), texts->end());
        }
        return values;
    }
    static std::string effectFile(SoundEffect effect) { return GameSound::fileWithSoundEffect(effect)->getString(); }

    MainMenuLayer* menu = nullptr;
};

} // namespace

TEST_F(VideoTest, CollectPaysFiftyWhenTheLastOfFifteenCoinsLandsAndOnlyOnce)
{
    VideoAlert* alert = openOnMenu(true);
    ASSERT_NE(alert, nullptr);
    // The collect variant cannot be closed: its only button is collect.
    ASSERT_EQ(alert->getRootMenu()->getChildrenCount(), 1u);
    engine::Node* collect = alert->getRootMenu()->getChildren().front().get();
    tap(collect);
    // The second tap must neither pay nor launch the coins again: the balance ends at 100 + 50 =
    // 150 and the fly sound plays once.
    tap(collect);
    const std::string landed = effectFile(SoundEffectCoins);
    // At 2.4 seconds fourteen coins have landed and the balance is still 100. The fifteenth lands
    // within the next 0.2 seconds and brings the whole 50 at once.
    stepSeconds(2.4);
    EXPECT_EQ(user()->getCoinsCount(), 100);
    EXPECT_EQ(effects(landed.c_str()), 14u);
    stepSeconds(0.2);
    EXPECT_EQ(user()->getCoinsCount(), 150);
    EXPECT_EQ(effects(landed.c_str()), 15u);
    EXPECT_EQ(effects(effectFile(SoundEffectCoinsFly).c_str()), 1u);
    EXPECT_EQ(menu->getCoinsLabel()->getString(), "150");
    stepSeconds(1);
    EXPECT_EQ(menu->getChildByTag(MainMenuLayer::kVideoAlertTag), nullptr);
    EXPECT_EQ(user()->getCoinsCount(), 150);
    DataSource::purgeDataSource();
    EXPECT_EQ(user()->getCoinsCount(), 150) << "saved";
}

TEST_F(VideoTest, WatchingTheLastVideoOfTheDaySpendsItAndTheButtonGoes)
{
    user()->setVideoAvailableCount(1);
    // Set a minute back so that the later comparison with now proves that watching rewrote the
    // time.
    user()->setLastVideoRewardTime(engine::now() - 60);
    VideoAlert* alert = openOnMenu(false);
    ASSERT_NE(menu->getVideoButton(), nullptr);
    // Close, then watch.
    ASSERT_EQ(alert->getRootMenu()->getChildrenCount(), 2u);
    alert->watchMenuItemAction(nullptr);
    EXPECT_EQ(javaCount(quenvale::QVJniMethod::ShowVideoAd), 1u);
    EXPECT_EQ(user()->getVideoAvailableCount(), 0);
    EXPECT_DOUBLE_EQ(user()->getLastVideoRewardTime(), engine::now());
    EXPECT_EQ(menu->getVideoButton(), nullptr);
    stepSeconds(0.6);
    EXPECT_EQ(menu->getChildByTag(MainMenuLayer::kVideoAlertTag), nullptr);
    EXPECT_EQ(user()->getCoinsCount(), 100) << "the reward waits for the platform's report";
    DataSource::purgeDataSource();
    EXPECT_EQ(user()->getVideoAvailableCount(), 0) << "saved";
}

TEST_F(VideoTest, EachStepReportsItsEvent)
{
    VideoAlert* watch = openOnMenu(false);
    watch->watchMenuItemAction(nullptr);
    stepSeconds(0.6);
    // Creating this variant directly adds no "Display" event; its action adds "Complete".
    VideoAlert* collect = VideoAlert::create(true);
    collect->collectMenuItemAction(nullptr);
    const std::vector<std::string> events = videoEvents();
    const std::vector<std::string> expected = {"VideoAd", "Display", "VideoAd", "Watch", "VideoAd", "Complete"};
    EXPECT_EQ(events, expected);
}
