/*
 * Drives the advert controller and checks which Java calls come out, in what order and with which
 * arguments, and what the controller reports back. The fixture resets the controller and clears
 * the recorded calls before each test, so call counts start from zero. The app info and the
 * director are shared by the whole process, so a test that changes them puts them back itself.
 */
#include "platform/QVAdController.h"

#include "PlatformTestSupport.h"
#include "data/AppInfo.h"
#include "data/DataSource.h"
#include "engine/scene/Director.h"

using namespace quenvale;
using Method = QVJniMethod;

class QVAdControllerTest : public PlatformTest {};

TEST_F(QVAdControllerTest, RemovedAdvertsSilenceShowingButNotDismissing)
{
    AppInfo* appInfo = DataSource::sharedDataSource()->getAppInfo();
    appInfo->setDidRemoveAd(true);
    EXPECT_FALSE(QVAdController::showInterstitialAd());
    QVAdController::prepareInterstitialAd();
    QVAdController::showInterstitialAdAfterLoad(true);
    QVAdController::showBannerAd(AdAnimationTypeBottom);
    QVAdController::showBannerAd(AdAnimationTypeDefault, 10.f, 20.f);
    QVAdController::dismissBannerAd();
    EXPECT_TRUE(QVAdController::isDisplayingBannerAd());
    // Cleared before the ASSERT below, which leaves the test on failure and would otherwise carry
    // the flag into later tests.
    appInfo->setDidRemoveAd(false);

    // The five calls to show or prepare an advert reached Java not once; only the dismissal and
    // the query did.
    ASSERT_EQ(java.calls.size(), 2u);
    EXPECT_EQ(java.calls[0].id, Method::DismissBannerAd);
    EXPECT_EQ(java.calls[1].id, Method::IsDisplayingBannerAd);
    // The same call now succeeds, so the false at the top came from the flag.
    EXPECT_TRUE(QVAdController::showInterstitialAd());
}

TEST_F(QVAdControllerTest, TheBannerTypeChoosesItsPlace)
{
    QVAdController::showBannerAd(AdAnimationTypeBottom);
    QVAdController::showBannerAd(AdAnimationTypeDefault);
    QVAdController::showBannerAd(AdAnimationTypeDefault, 30.f);
    QVAdController::showBannerAd(engine::Point(5, 6), engine::Point(100, 100));
    // Must be an ASSERT: the lines below index calls and would read past its end if one were
    // absent.
    ASSERT_EQ(java.calls.size(), 4u);
    EXPECT_EQ(java.calls[0].id, Method::ShowBannerAdOnBottom);
    EXPECT_EQ(java.calls[1].id, Method::ShowBannerAd);
    EXPECT_EQ(java.calls[2].id, Method::ShowBannerAdPositionY);
    EXPECT_EQ(java.calls[3].id, Method::ShowBannerAdPositionXY);
    EXPECT_EQ(java.calls[3].arguments, (std::vector<engine::JavaValue>{5.f, 6.f}));
}

// The reset in the fixture gives the starting 0 that the first case relies on. "04" leaves the 4
// in place because the text is matched, not its numeric value.
TEST_F(QVAdControllerTest, OnlyKnownPriorityTextsChangeTheInterstitialPriority)
{
    struct Case {
        const char* parameter;
        int32_t expected;
    };
    // In sequence: an unknown text keeps whatever the priority was.
    const Case cases[] = {{"7", 0}, {"10", 10}, {"4", 4}, {"04", 4}, {"", 4}, {"0", 0}};
    for (const Case& c : cases) {
        java.answer(Method::UmengGetConfigParams, std::string(c.parameter));
        QVAdController::updateInterstitialAdPriority();
        EXPECT_EQ(QVAdController::interstitialAdPriority(), c.expected) << c.parameter;
    }
    // With the Java method gone the update must still return, leaving the priority at the 0 set by
    // the last case.
    java.remove(Method::UmengGetConfigParams);
    engine::LogCapture quiet;
    QVAdController::updateInterstitialAdPriority();
    EXPECT_EQ(QVAdController::interstitialAdPriority(), 0);
}

// The expected height is the overlap of the banner with the view, in design units. In the last
// case 200 pixels are 100 units starting at -20, so 80 remain visible; at y 780 a height of 50
// reaches 830, and only 20 lie below the top at 800.
TEST_F(QVAdControllerTest, TheBannerHeightIsItsVisiblePart)
{
    struct Case {
        engine::Size frame;
        float y, height, expected;
    };
    // The design is 480 x 800 shown whole: a 960 x 1680 frame puts it at scale 2 with
    // 40 pixels of border below, so pixel 0 is 20 design units below the view.
    const Case cases[] = {
        {{480, 800}, -20, 100, 80},   // partly below the view
        {{480, 800}, -300, 100, 0},   // wholly below
        {{480, 800}, 100, 50, 50},    // inside
        {{480, 800}, 780, 50, 20},    // partly above the top
        {{960, 1680}, 0, 200, 80},
    };
    engine::Director* director = engine::Director::getInstance();
    for (const Case& c : cases) {
        director->setFrameSize(c.frame);
        director->setDesignResolutionSize(480, 800, engine::ResolutionPolicy::ShowAll);
        QVAdController::setBannerAdHeightInternal(c.y, c.height);
        EXPECT_FLOAT_EQ(QVAdController::getBannerAdHeight(), c.expected) << c.y << " " << c.height;
    }
    // A banner that Java reports as not displayed has no height, whatever was set before.
    java.answer(Method::IsDisplayingBannerAd, false);
    EXPECT_EQ(QVAdController::getBannerAdHeight(), 0.f);
    director->reset();
}

// At scale 2 with a 40 pixel border below, a y of 20 design units becomes 40 + 20 * 2 = 80 pixels.
TEST_F(QVAdControllerTest, APositionedBannerIsPlacedInScreenPixels)
{
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize({960, 1680});
    director->setDesignResolutionSize(480, 800, engine::ResolutionPolicy::ShowAll);
    QVAdController::showBannerAd(AdAnimationTypeDefault, 10.f, 20.f);
    EXPECT_EQ(java.last(Method::ShowBannerAdPositionXY), (std::vector<engine::JavaValue>{10.f, 40.f + 20.f * 2}));
    director->reset();
}
