/*
 * Checks that starting a third-party service reaches Java at most once, in the right order, and
 * through the method that belongs to its platform code. The library remembers in process-wide
 * state what it has started, so these tests depend on the fixture's reset: without it a service
 * started by an earlier test would stay silent here.
 */
#include "platform/QVThirdPartyLib.h"

#include "PlatformTestSupport.h"

using namespace quenvale;
using Method = QVJniMethod;

class QVThirdPartyLibTest : public PlatformTest {};

TEST_F(QVThirdPartyLibTest, EachServiceStartsOncePerProcess)
{
    for (int i = 0; i < 2; ++i) {
        QVThirdPartyLib::initBannerAd();
        QVThirdPartyLib::initInstersitialAd();
        QVThirdPartyLib::initVideoAd();
        QVThirdPartyLib::initIAP();
        QVThirdPartyLib::initChartboostAd();
    }
    // Two passes give four starts, one for each service below; the fifth recorded call is the
    // parameter read that comes with the interstitials.
    EXPECT_EQ(java.count(Method::InitBannerAd), 1u);
    EXPECT_EQ(java.count(Method::InitInterstitialAd), 1u);
    EXPECT_EQ(java.count(Method::InitVideoAds), 1u);
    EXPECT_EQ(java.count(Method::InitIAP), 1u);
    // Chartboost starts on the Java side by itself: nothing is asked for it.
    EXPECT_EQ(java.calls.size(), 5u);
}

// The order of the two calls is the point: the priority must be known by the time the
// interstitials start.
TEST_F(QVThirdPartyLibTest, TheInterstitialPriorityIsReadBeforeTheInterstitialsStart)
{
    java.answer(Method::UmengGetConfigParams, std::string("3"));
    QVThirdPartyLib::initInstersitialAd();
    ASSERT_EQ(java.calls.size(), 2u);
    EXPECT_EQ(java.calls[0].id, Method::UmengGetConfigParams);
    EXPECT_EQ(java.calls[0].arguments, (std::vector<engine::JavaValue>{std::string("InterstitialAdPriority")}));
    EXPECT_EQ(java.calls[1].id, Method::InitInterstitialAd);
    EXPECT_EQ(QVAdController::interstitialAdPriority(), 3);
}

TEST_F(QVThirdPartyLibTest, AnAdvertPlatformCodeStartsItsService)
{
    const std::pair<QVAdPlatform, Method> cases[] = {{QVAdPlatformYouMi, Method::InitYouMiWall},
        {QVAdPlatformWaps, Method::InitWapsAd}, {QVAdPlatformLiMei, Method::InitLiMei},
        {QVAdPlatformTapjoy, Method::InitTapjoy}};
    for (auto [platform, method] : cases) {
        // Cleared for each case, so the size of 1 also shows that no other service was started
        // along with it.
        java.calls.clear();
        QVThirdPartyLib::initAdPlatform(platform);
        ASSERT_EQ(java.calls.size(), 1u) << platform;
        EXPECT_EQ(java.calls[0].id, method);
    }
    java.calls.clear();
    // Neither Chartboost nor the raw code 1 may lead to a Java call.
    QVThirdPartyLib::initAdPlatform(QVAdPlatformChartboost);
    QVThirdPartyLib::initAdPlatform(static_cast<QVAdPlatform>(1));
    EXPECT_TRUE(java.calls.empty());
}
