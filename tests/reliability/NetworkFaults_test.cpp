// The game's network clients against servers that fail in every way a network does, with
// the frame loop running in real time: no frame takes 50 ms, a failed server time leaves
// free coins and the daily bonus closed in the retry state (not loading, not loaded), a
// later good answer opens them, and a failed promotion list or icon is only a failure. The
// servers speak https with the test certificate, as the game's servers do.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <thread>

#include "FaultServer.h"
#include "FrameBudget.h"
#include "ZEVav/StringTableFixture.h"
#include "data/DataSource.h"
#include "data/GameUser.h"
#include "data/QVDateKitHelper.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "promo/QVAdRequestManager.h"
#include "promo/QVAdRequestManagerDelegate.h"
#include "support/OwnTimeStopwatch.h"
#include "support/TestCertificates.h"

using Mode = FaultServer::Mode;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kWaitSeconds = 60;
// The game asks with 10 s; the same rules with 2 s keep the silent servers' cases short.
constexpr float kTimeoutSeconds = 2;
// The servers' time, which the device clock is pinned to: the game takes a single server's
// answer when the device agrees with it.
constexpr long long kServerMs = 1766480000000LL;

struct ListRecorder : quenvale::QVAdRequestManagerDelegate {
    int failed = 0;
    int loaded = 0;
    size_t units = 0;
    void didLoadFeatureListFailed(const std::string&) override { failed += 1; }
    void didLoadFeatureList(engine::Array* list) override
    {
        loaded += 1;
        units = list->count();
    }
    void didLoadWallListFailed(const std::string&) override {}
    void didLoadWallList(engine::Array*) override {}
};

class FailureCounter : public engine::Ref {
public:
    int count = 0;
    void failed(engine::Ref*) { count += 1; }
};

class NetworkFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testsupport::trustTestAuthority()) << testsupport::testCertificates().error;
        ASSERT_GT(budget.milliseconds, 0) << budget.why;
        std::filesystem::create_directories(engine::FileUtils::getInstance()->getWritablePath());
        DataSource::purgeDataSource();
        quenvale::QVDateKitHelper::purgeSharedDateKitHelper();
        timeServer.setMilliseconds(kServerMs);
        promoServer.setMilliseconds(kServerMs);
        // Short read time-outs keep the silent servers' cases short; the game's own are longer.
        http->setTimeoutForRead(2);
        quenvale::QVDateKitHelper::sharedDateKitHelper()->setServerUrls(timeServer.url(), promoServer.url());
        quenvale::QVAdRequestManager::setServerUrl(promoServer.url());
        failures.reset(new FailureCounter());
        failures->release();
        engine::NotificationCenter::getInstance()->addObserver(failures.get(), &FailureCounter::failed,
            quenvale::kNotificationQVDateKitLoadServerTimeFailed);
        user()->setLastGetCoinTime(0);
    }
    void TearDown() override
    {
        engine::NotificationCenter::getInstance()->removeAllObservers(failures.get());
        http->setTimeoutForRead(60);
        DataSource::purgeDataSource();
        quenvale::QVDateKitHelper::purgeSharedDateKitHelper();
        engine::AutoreleasePool::getInstance()->drain();
    }

    static GameUser* user() { return DataSource::sharedDataSource()->getGameUser(); }
    static quenvale::QVDateKitHelper* dateKit() { return quenvale::QVDateKitHelper::sharedDateKitHelper(); }

    /// Runs 60 frames a second in real time until done() holds; false after kWaitSeconds.
    /// The first frame begins with start(), timed with it: whatever starts a request is
    /// part of a frame, so a transfer done on the main thread shows as a long frame. A frame
    /// counts its own time only (OwnTimeStopwatch), not the time other processes held the cores.
    bool runFramesUntil(const std::function<void()>& start, const std::function<bool()>& done)
    {
        engine::Director* director = engine::Director::getInstance();
        const auto end = Clock::now() + std::chrono::duration<double>(kWaitSeconds);
        bool first = true;
        while (first || !done()) {
            if (Clock::now() > end)
                return false;
            const OwnTimeStopwatch frame;
            if (first)
                start();
            first = false;
            director->step(1 / 60.f);
            longestFrameMs = std::max(longestFrameMs, frame.elapsedMilliseconds());
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        return true;
    }

    /// Every frame measured so far kept within the budget.
    void expectNoLongFrame() const
    {
        EXPECT_LT(longestFrameMs, budget.milliseconds) << "emulator slowdown " << budget.slowdown;
        std::printf("longest frame %.2f ms (budget %.1f ms)\n", longestFrameMs, budget.milliseconds);
    }

    /// Waits until every request sent so far has completed.
    void drainRequests()
    {
        timeServer.setMode(Mode::Good);
        promoServer.setMode(Mode::Good);
        ASSERT_TRUE(runFramesUntil([] {}, [this] { return http->getPendingCount() == 0; }));
    }

    void expectRetryState(const char* what)
    {
        SCOPED_TRACE(what);
        EXPECT_FALSE(dateKit()->isLoadingTime());
        EXPECT_FALSE(user()->getDidLoadServerTime());
        EXPECT_FALSE(user()->canCollectFreeCoins());
        EXPECT_FALSE(user()->canCollectDailyBonus());
    }

    static inline const FrameBudget budget = measureFrameBudget();
    engine::ClockPin device{kServerMs / 1000.0};
    StringTableFolder folder;
    engine::LogCapture logs;
    engine::HttpClient* http = engine::HttpClient::getInstance();
    FaultServer timeServer;
    FaultServer promoServer;
    engine::RefPtr<FailureCounter> failures;
    double longestFrameMs = 0;
};

constexpr Mode kFaults[] = {Mode::Refuse, Mode::Hang, Mode::ServerError, Mode::Garbage, Mode::NoTimeField,
    Mode::Huge, Mode::Drip, Mode::ResetMidBody};

} // namespace

TEST_F(NetworkFaults, BothTimeServersFailingLeaveTheRetryStateAndALaterAnswerOpensTheTimers)
{
    const long long serverMs = kServerMs;
    int round = 0;
    for (Mode fault : kFaults) {
        SCOPED_TRACE(FaultServer::nameOf(fault));
        timeServer.setMode(fault);
        promoServer.setMode(fault);
        const int failuresBefore = failures->count;
        ASSERT_TRUE(runFramesUntil([] { dateKit()->requestServerTime(kTimeoutSeconds); },
                                   [] { return !dateKit()->isLoadingTime(); }));
        EXPECT_EQ(failures->count, failuresBefore + 1) << "one failure for the two servers";
        expectRetryState("after the failure");

        // The player presses retry; this time one of the servers answers.
        (round++ % 2 == 0 ? timeServer : promoServer).setMode(Mode::Good);
        ASSERT_TRUE(runFramesUntil([] { dateKit()->requestServerTime(kTimeoutSeconds); },
                                   [] { return !dateKit()->isLoadingTime(); }));
        EXPECT_TRUE(user()->getDidLoadServerTime());
        EXPECT_DOUBLE_EQ(user()->getServerTime(), serverMs / 1000.0);
        EXPECT_TRUE(user()->canCollectFreeCoins());
        EXPECT_TRUE(user()->canCollectDailyBonus());
        EXPECT_EQ(failures->count, failuresBefore + 1);
        // The other server's answer (or failure) arrives before the next fault.
        drainRequests();
    }
    expectNoLongFrame();
}

TEST_F(NetworkFaults, AFailedPromotionListOrIconIsOnlyAFailure)
{
    engine::RefPtr<quenvale::QVAdRequestManager> manager(quenvale::QVAdRequestManager::create());
    ListRecorder list;
    manager->setDelegate(&list);
    for (Mode fault : kFaults) {
        SCOPED_TRACE(FaultServer::nameOf(fault));
        promoServer.setMode(fault);
        list = ListRecorder();
        ASSERT_TRUE(runFramesUntil([&] { manager->loadFeatureList(); }, [&] { return !manager->isLoading(); }));
        EXPECT_EQ(list.failed, 1);
        EXPECT_EQ(list.loaded, 0);

        bool iconDone = false;
        bool iconDecoded = false;
        engine::HttpRequest* icon = engine::HttpRequest::create();
        icon->setRequestType(engine::HttpRequest::Type::Get);
        icon->setUrl(promoServer.url() + "/FeaturedGames/icons/one_1.png");
        icon->setResponseCallback([&](engine::HttpClient*, engine::HttpResponse* response) {
            iconDone = true;
            if (response && response->isSucceed()) {
                const std::vector<char>& bytes = response->getResponseData();
                iconDecoded = engine::Image::create()->initWithImageData(
                    reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), "icon");
            }
        });
        ASSERT_TRUE(runFramesUntil([&] { http->send(icon); }, [&] { return iconDone; }));
        EXPECT_FALSE(iconDecoded);
    }
    promoServer.setMode(Mode::Good);
    list = ListRecorder();
    ASSERT_TRUE(runFramesUntil([&] { manager->loadFeatureList(); }, [&] { return !manager->isLoading(); }));
    EXPECT_EQ(list.loaded, 1);
    EXPECT_EQ(list.units, 2u);
    manager->setDelegate(nullptr);
    expectNoLongFrame();
}

// A promotion icon arriving one byte a second was asked for first; the server time still
// comes in at once, while the icon is still on its way.
TEST_F(NetworkFaults, ATimeAnswerDoesNotWaitBehindASlowIcon)
{
    const long long serverMs = kServerMs;
    promoServer.setMode(Mode::Drip);
    bool iconDone = false;
    engine::HttpRequest* icon = engine::HttpRequest::create();
    icon->setUrl(promoServer.url() + "/FeaturedGames/icons/one_1.png");
    icon->setResponseCallback([&](engine::HttpClient*, engine::HttpResponse*) { iconDone = true; });
    quenvale::QVDateKitHelper::sharedDateKitHelper()->setServerUrls(timeServer.url(), timeServer.url());
    ASSERT_TRUE(runFramesUntil(
        [&] {
            http->send(icon);
            dateKit()->requestServerTime(kTimeoutSeconds * 5);
        },
        [] { return !dateKit()->isLoadingTime(); }));
    EXPECT_TRUE(user()->getDidLoadServerTime());
    EXPECT_DOUBLE_EQ(user()->getServerTime(), serverMs / 1000.0);
    EXPECT_FALSE(iconDone) << "the icon is still dripping";
    drainRequests();
    EXPECT_TRUE(iconDone);
    expectNoLongFrame();
}

// A list that is long but within the client's cap is parsed off the main thread: no frame
// waits for it, and only its first 200 games are kept.
TEST_F(NetworkFaults, ALongPromotionListHoldsNoFrame)
{
    engine::RefPtr<quenvale::QVAdRequestManager> manager(quenvale::QVAdRequestManager::create());
    ListRecorder list;
    manager->setDelegate(&list);
    promoServer.setMode(Mode::LongList);
    ASSERT_TRUE(runFramesUntil([&] { manager->loadFeatureList(); }, [&] { return !manager->isLoading(); }));
    EXPECT_EQ(list.loaded, 1);
    EXPECT_EQ(list.units, 200u);
    manager->setDelegate(nullptr);
    expectNoLongFrame();
}
