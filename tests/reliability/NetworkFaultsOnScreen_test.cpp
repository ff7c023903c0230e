// The free-coins station of the main menu and the daily bonus alert against time servers
// that fail in each way: while the request runs they show their waiting state, after
// both servers failed only the retry button, and the player's retry that reaches a good
// server brings back the collect buttons. The frame loop runs in real time throughout and
// no frame takes longer than the frame budget (FrameBudget.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <thread>

#include "FaultServer.h"
#include "FrameBudget.h"
#include "engine/network/HttpClient.h"
#include "screens/DailyBonusAlert.h"
#include "screens/MainMenuLayer.h"
#include "screens/ScreenFixture.h"
#include "support/OwnTimeStopwatch.h"
#include "support/TestCertificates.h"

using Mode = FaultServer::Mode;
using Clock = std::chrono::steady_clock;

namespace {

constexpr float kTimeoutSeconds = 2;

class NetworkFaultsOnScreen : public screentest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        ASSERT_TRUE(testsupport::trustTestAuthority()) << testsupport::testCertificates().error;
        ASSERT_GT(budget.milliseconds, 0) << budget.why;
        engine::HttpClient::getInstance()->setTimeoutForRead(60);
        quenvale::QVDateKitHelper::sharedDateKitHelper()->setServerUrls(timeServer.url(), promoServer.url());
        serversTellTheTime();
    }
    /// Both servers answer the pinned clock's time, which moves with the frames.
    void serversTellTheTime()
    {
        const long long serverMs = std::llround(engine::now() * 1000);
        timeServer.setMilliseconds(serverMs);
        promoServer.setMilliseconds(serverMs);
    }
    void TearDown() override
    {
        timeServer.setMode(Mode::Good);
        promoServer.setMode(Mode::Good);
        ScreenTest::TearDown();
    }

    /// Real-time frames until done() holds; false after 60 s. The first frame begins with
    /// start(), timed with it, so that whatever starts a request counts in a frame; each frame
    /// its own time (OwnTimeStopwatch), not the time other processes held the cores.
    bool framesUntil(const std::function<void()>& start, const std::function<bool()>& done)
    {
        const auto end = Clock::now() + std::chrono::seconds(60);
        bool first = true;
        while (first || !done()) {
            if (Clock::now() > end)
                return false;
            const OwnTimeStopwatch frame;
            if (first)
                start();
            first = false;
            director().step(1 / 60.f);
            longestFrameMs = std::max(longestFrameMs, frame.elapsedMilliseconds());
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        return true;
    }
    /// The outcome is in and neither endpoint's answer is still travelling: a late good
    /// answer of one case would otherwise count for the next.
    static bool settled()
    {
        auto* helper = quenvale::QVDateKitHelper::sharedDateKitHelper();
        return !helper->isLoadingTime() && !helper->hasRequestInFlight();
    }

    static inline const FrameBudget budget = measureFrameBudget();
    FaultServer timeServer;
    FaultServer promoServer;
    double longestFrameMs = 0;
};

constexpr Mode kFaults[] = {Mode::Refuse, Mode::Hang, Mode::ServerError, Mode::Garbage, Mode::NoTimeField,
    Mode::Huge, Mode::Drip, Mode::ResetMidBody};

} // namespace

TEST_F(NetworkFaultsOnScreen, StationAndDailyBonusShowRetryUntilAGoodAnswer)
{
    user()->setLastGetCoinTime(0);
    user()->setLastDailyRewardTime(0);
    MainMenuLayer* menu = run<MainMenuLayer>(MainMenuLayer::scene());
    ASSERT_NE(menu, nullptr);
    for (Mode fault : kFaults) {
        SCOPED_TRACE(FaultServer::nameOf(fault));
        timeServer.setMode(fault);
        promoServer.setMode(fault);
        serversTellTheTime();
        // A dismissed alert unloads its art; the stand-ins come back for the next one.
        installStandInArt();
        DailyBonusAlert* bonus = nullptr;
        bool waiting = false;
        ASSERT_TRUE(framesUntil(
            [&] {
                quenvale::QVDateKitHelper::sharedDateKitHelper()->requestServerTime(kTimeoutSeconds);
                menu->updateTimeUI();
                waiting = menu->getConnectingLabel()->isVisible();
                bonus = DailyBonusAlert::create();
                if (bonus)
                    bonus->showInNode(menu, false);
            },
            settled));
        EXPECT_TRUE(waiting) << "waiting while the request runs";
        ASSERT_NE(bonus, nullptr);
        step(2);
        EXPECT_TRUE(menu->getRetryButton()->isVisible());
        EXPECT_FALSE(menu->getConnectingLabel()->isVisible());
        ASSERT_NE(bonus->getRetryButton(), nullptr);
        EXPECT_TRUE(bonus->getRetryButton()->isVisible());
        EXPECT_TRUE(bonus->getCollectButton() == nullptr || !bonus->getCollectButton()->isVisible());

        // The player retries; this time the servers answer.
        timeServer.setMode(Mode::Good);
        promoServer.setMode(Mode::Good);
        ASSERT_TRUE(framesUntil([&] { menu->retryAction(nullptr); }, settled));
        step(2);
        EXPECT_FALSE(menu->getRetryButton()->isVisible());
        EXPECT_TRUE(user()->canCollectFreeCoins());
        ASSERT_NE(bonus->getCollectButton(), nullptr);
        EXPECT_TRUE(bonus->getCollectButton()->isVisible());
        bonus->removeFromParentAndCleanup(true);
        step(1);
    }
    EXPECT_LT(longestFrameMs, budget.milliseconds) << "emulator slowdown " << budget.slowdown;
    std::printf("longest frame %.2f ms (budget %.1f ms)\n", longestFrameMs, budget.milliseconds);
}
