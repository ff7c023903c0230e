// A player's first week in accelerated time: the pinned clock jumps from one moment of
// the week to the next while the economy runs against a loopback time server and the
// in-process stand-in for the app's Java side.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include <httplib.h>

#include "data/AppInfo.h"
#include "data/AppSetting.h"
#include "data/DataSource.h"
#include "data/GameUser.h"
#include "data/IAPInfo.h"
#include "data/IAPProduct.h"
#include "data/QVDateKitHelper.h"
#include "economy/EconomyFixture.h"
#include "engine/base/Log.h"
#include "engine/events/Scheduler.h"
#include "formats/QVCoder.h"
#include "formats/QVJSON.h"
#include "platform/QVJniHelperNative.h"
#include "store/IAPHelper.h"
#include "support/TestCertificates.h"

using namespace std::chrono_literals;

namespace {

// The time server: answers its device-clock reading minus kServerBehind, or fails; over
// https with the test certificate.
class TimeServer {
public:
    TimeServer()
        : server(testsupport::testCertificates().certificateFile.c_str(), testsupport::testCertificates().keyFile.c_str())
    {
        auto answer = [this](const httplib::Request&, httplib::Response& res) {
            if (failing) {
                res.status = 500;
                return;
            }
            res.set_content("{\"servertimestamp\":" + std::to_string(milliseconds.load()) + "}", "application/json");
        };
        server.Get("/timestamp/default.asp", answer);
        server.Get("/adv/ws.do", answer);
        server.set_keep_alive_max_count(1);
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
    }
    ~TimeServer()
    {
        server.stop();
        thread.join();
    }
    std::string url() const { return "https://127.0.0.1:" + std::to_string(port); }

    std::atomic<long long> milliseconds{0};
    std::atomic<bool> failing{false};

private:
    httplib::SSLServer server;
    int port = 0;
    std::thread thread;
};

constexpr double kServerBehind = 600; // the device clock runs ten minutes fast
constexpr int kDailyRewards[] = {50, 100, 175, 250, 350, 500, 750};

class FirstWeekTest : public economytest::EconomyFixture {
protected:
    void SetUp() override
    {
        EconomyFixture::SetUp();
        ASSERT_TRUE(testsupport::trustTestAuthority()) << testsupport::testCertificates().error;
        writeResourcePlist("GameCfg/IAPProductCfg_Android.plist", standardCatalogue());
        quenvale::QVDateKitHelper::sharedDateKitHelper()->setServerUrls(timeServer.url(), timeServer.url());
        // The sandbox store completes every purchase at once, and delivers it twice, as a
        // store does when the app was killed before it confirmed the first delivery.
        engine::InProcessJava::getInstance()->registerMethod(economytest::kHelperClass, "purchaseProduct",
            "(Ljava/lang/String;)V", [this](const std::vector<engine::JavaValue>& arguments) {
                std::string transaction = "sandbox-" + std::to_string(++sandboxTransactions);
                quenvale::QVJniHelperNative::didPurchaseProduct(std::get<std::string>(arguments[0]), transaction);
                quenvale::QVJniHelperNative::didPurchaseProduct(std::get<std::string>(arguments[0]), transaction);
                return engine::JavaValue();
            });
    }

    static GameUser* user() { return DataSource::sharedDataSource()->getGameUser(); }
    static quenvale::QVDateKitHelper* dateKit() { return quenvale::QVDateKitHelper::sharedDateKitHelper(); }

    /// Asks for the server time as the game does on launch and on return to the
    /// foreground; checks the collection rules are closed while it loads.
    void requestServerTime()
    {
        timeServer.milliseconds = std::llround((engine::now() - kServerBehind) * 1000);
        dateKit()->requestServerTime(10);
        EXPECT_TRUE(dateKit()->isLoadingTime());
        EXPECT_FALSE(user()->canCollectFreeCoins());
        EXPECT_FALSE(user()->canCollectDailyBonus());
        // Until the second endpoint's answer has landed as well; the limit only keeps a
        // broken build from hanging.
        auto deadline = std::chrono::steady_clock::now() + 60s;
        while ((dateKit()->isLoadingTime() || dateKit()->hasRequestInFlight())
            && std::chrono::steady_clock::now() < deadline) {
            engine::Scheduler::getInstance()->update(1 / 60.f);
            std::this_thread::sleep_for(2ms);
        }
        ASSERT_FALSE(dateKit()->isLoadingTime());
    }

    /// The main menu's free-coins station.
    bool collectFreeCoins()
    {
        if (!user()->canCollectFreeCoins())
            return false;
        user()->chargeCoins(100);
        user()->setLastGetCoinTime(static_cast<int32_t>(user()->getCurrentServerTime()));
        DataSource::saveDataSource();
        return true;
    }

    /// The daily-bonus alert: normalise the step, then collect when allowed.
    bool collectDailyBonus()
    {
        user()->checkDailyBonusStep();
        if (!user()->canCollectDailyBonus())
            return false;
        int step = user()->getDailyRewardStep();
        user()->chargeCoins(kDailyRewards[step]);
        user()->setDailyRewardStep(step + 1 > 6 ? 0 : step + 1);
        user()->setLastDailyRewardTime(user()->getCurrentServerTime());
        DataSource::saveDataSource();
        return true;
    }

    /// The video alert starting a reward video.
    void watchVideo()
    {
        user()->setLastVideoRewardTime(engine::now());
        user()->setVideoAvailableCount(user()->getVideoAvailableCount() - 1);
        DataSource::saveDataSource();
    }

    /// Moves the device clock to the moment the server clock reads serverTime.
    void advanceServerClockTo(double serverTime) { clock.set(serverTime + kServerBehind); }

    static std::string snapshot()
    {
        DataSource* data = DataSource::sharedDataSource();
        engine::Dictionary* records = engine::Dictionary::create();
        records->setObject(quenvale::QVCoder::getObjectDictionary(data->getAppInfo()), "appInfo");
        records->setObject(quenvale::QVCoder::getObjectDictionary(data->getAppSetting()), "appSetting");
        records->setObject(quenvale::QVCoder::getObjectDictionary(data->getGameUser()), "gameUser");
        records->setObject(quenvale::QVCoder::getObjectDictionary(data->getIAPInfo()), "iapInfo");
        return quenvale::QVJSON::create()->stringWithObject(records)->getString();
    }

    TimeServer timeServer;
    int sandboxTransactions = 0;
    economytest::ZonePin tokyo{"JST-9"}; // local midnight is not UTC midnight
};

} // namespace

TEST_F(FirstWeekTest, APlayersFirstWeek)
{
    engine::LogCapture quiet;
    const double start = economytest::kStartOfWeek; // Monday 21:00 in Tokyo
    int expectedCoins = 100;
    ASSERT_EQ(user()->getCoinsCount(), expectedCoins);

    // Launch: the collection rules stay closed until the server has answered.
    EXPECT_FALSE(user()->canCollectFreeCoins());
    requestServerTime();
    EXPECT_NEAR(user()->getLocalTimeOffset(), kServerBehind, 0.001);
    ASSERT_TRUE(collectFreeCoins());
    ASSERT_TRUE(collectDailyBonus());
    expectedCoins += 100 + 50;
    EXPECT_FALSE(collectFreeCoins());
    EXPECT_FALSE(collectDailyBonus());
    const double firstFreeCoins = user()->getLastGetCoinTime();
    double lastDaily = user()->getLastDailyRewardTime();

    // Ten reward videos use up Monday's allowance; Tuesday (local) brings ten more.
    java.videoCached = true;
    for (int video = 0; video < 10; ++video) {
        ASSERT_TRUE(user()->checkVideoIsAvailable()) << video;
        watchVideo();
    }
    EXPECT_FALSE(user()->checkVideoIsAvailable());
    clock.set(start + 3 * 3600 - 1); // 23:59:59 local
    EXPECT_FALSE(user()->checkVideoIsAvailable());
    clock.set(start + 3 * 3600); // midnight in Tokyo, 15:00 UTC
    EXPECT_TRUE(user()->checkVideoIsAvailable());
    EXPECT_EQ(user()->getVideoAvailableCount(), 10);

    // Free coins come back only after more than four hours on the server's clock.
    advanceServerClockTo(firstFreeCoins + 14400);
    EXPECT_FALSE(collectFreeCoins());
    advanceServerClockTo(firstFreeCoins + 14401);
    // Back from the background: the time request fails, and the station closes again.
    timeServer.failing = true;
    timeServer.milliseconds = 0;
    dateKit()->requestServerTime(10);
    for (auto limit = std::chrono::steady_clock::now() + 60s;
         dateKit()->isLoadingTime() && std::chrono::steady_clock::now() < limit;) {
        engine::Scheduler::getInstance()->update(1 / 60.f);
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_FALSE(user()->getDidLoadServerTime());
    EXPECT_FALSE(collectFreeCoins());
    timeServer.failing = false;
    requestServerTime();
    ASSERT_TRUE(collectFreeCoins());
    expectedCoins += 100;

    // The discount switch opens a one-hour window in the store.
    java.onlineParams["Discount"] = "1";
    user()->updateDiscountType();
    EXPECT_EQ(user()->getDiscountType(), DiscountTypeDiscount);
    EXPECT_EQ(IAPHelper::sharedIAPHelper()->getCoinProduct(1)->getProductId(), "d_coins_1");
    clock.advance(3601);
    user()->updateDiscountType();
    EXPECT_EQ(user()->getDiscountType(), DiscountTypeNone);
    EXPECT_EQ(IAPHelper::sharedIAPHelper()->getCoinProduct(1)->getProductId(), "coins_1");

    // Days two to four, each collected just over a day after the last.
    for (int day = 2; day <= 4; ++day) {
        advanceServerClockTo(lastDaily + 86400);
        EXPECT_FALSE(collectDailyBonus()) << day;
        advanceServerClockTo(lastDaily + 86401);
        ASSERT_TRUE(collectDailyBonus()) << day;
        expectedCoins += kDailyRewards[day - 1];
        lastDaily = user()->getLastDailyRewardTime();
    }
    EXPECT_EQ(user()->getDailyRewardStep(), 4);

    // A missed day: the sequence starts again at day one.
    advanceServerClockTo(lastDaily + 172801);
    requestServerTime();
    ASSERT_TRUE(collectDailyBonus());
    expectedCoins += kDailyRewards[0];
    EXPECT_EQ(user()->getDailyRewardStep(), 1);
    EXPECT_EQ(user()->getCoinsCount(), expectedCoins);

    // A sandbox purchase, delivered twice by the store, pays once.
    IAPHelper::sharedIAPHelper()->purchaseProduct(IAPHelper::sharedIAPHelper()->getCoinProduct(1));
    expectedCoins += 1000;
    EXPECT_EQ(sandboxTransactions, 1);
    EXPECT_EQ(user()->getCoinsCount(), expectedCoins);
    EXPECT_TRUE(user()->getRecharged());
    EXPECT_FALSE(user()->checkVideoIsAvailable()); // a paying player sees no reward videos

    // A restart reloads every record as it was.
    DataSource::saveDataSource();
    const std::string before = snapshot();
    resetSingletons();
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(user()->getCoinsCount(), expectedCoins);
    EXPECT_EQ(user()->getDailyRewardStep(), 1);
    EXPECT_TRUE(user()->getRecharged());
    EXPECT_FALSE(user()->getDidLoadServerTime()); // a new run must ask the server again
    EXPECT_FALSE(collectFreeCoins());
    quenvale::QVJniHelperNative::didPurchaseProduct("coins_1", "sandbox-1"); // redelivered after the restart
    EXPECT_EQ(user()->getCoinsCount(), expectedCoins);
}
