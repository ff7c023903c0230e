// The profile and the server-time helper together, against time servers that lie in the
// ways a proxy or a broken server would: whatever they answer, round after round (each a
// return to the foreground), the free coins and the daily bonus are paid once, as the real
// time that passed allows, and never again within their intervals.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>

#include "data/DataSource.h"
#include "data/GameUser.h"
#include "data/QVDateKitHelper.h"
#include "economy/EconomyFixture.h"
#include "engine/base/Log.h"
#include "engine/events/Scheduler.h"
#include "engine/network/HttpClient.h"
#include "engine/network/LoopbackHttpServer.h"
#include "support/TestCertificates.h"

using namespace std::chrono_literals;

namespace {

// The answer to the n-th request (from 0; two a round, one per endpoint) of the given round,
// in seconds against the truth; NaN: answer this absolute time instead.
struct Lie {
    double againstTruth = 0;
    double absolute = std::nan("");
};
using Behaviour = std::function<Lie(int request, int round)>;

class LyingServer {
public:
    explicit LyingServer(Behaviour lies) : behaviour(std::move(lies))
    {
        auto answer = [this](const httplib::Request&, httplib::Response& res) {
            const Lie lie = behaviour(requests++, round.load());
            const double seconds = std::isnan(lie.absolute) ? truth.load() + lie.againstTruth : lie.absolute;
            res.set_content("{\"servertimestamp\":" + std::to_string(std::llround(seconds * 1000)) + "}",
                "application/json");
        };
        http.routes().Get("/timestamp/default.asp", answer);
        http.routes().Get("/adv/ws.do", answer);
        http.start();
    }
    std::string url() const { return http.url(); }

    std::atomic<double> truth{0};
    std::atomic<int> round{0};

private:
    Behaviour behaviour;
    std::atomic<int> requests{0};
    LoopbackHttpServer http{LoopbackHttpServer::Scheme::Https};
};

class LyingTimeServerTest : public economytest::EconomyFixture {
protected:
    void SetUp() override
    {
        EconomyFixture::SetUp();
        ASSERT_TRUE(testsupport::trustTestAuthority()) << testsupport::testCertificates().error;
    }
    void TearDown() override
    {
        engine::HttpClient::getInstance()->setExtraCertificateAuthorities("");
        EconomyFixture::TearDown();
    }

    static GameUser* user() { return DataSource::sharedDataSource()->getGameUser(); }
    static quenvale::QVDateKitHelper* dateKit() { return quenvale::QVDateKitHelper::sharedDateKitHelper(); }

    void askForTheTime(LyingServer& server)
    {
        server.truth = engine::now(); // the pinned clock is the true time in these tests
        dateKit()->requestServerTime(10);
        const auto limit = std::chrono::steady_clock::now() + 60s;
        while ((dateKit()->isLoadingTime() || dateKit()->hasRequestInFlight()) && std::chrono::steady_clock::now() < limit) {
            engine::Scheduler::getInstance()->update(1 / 60.f);
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_FALSE(dateKit()->isLoadingTime());
    }
};

constexpr double kHours = 3600;

} // namespace

TEST_F(LyingTimeServerTest, NoAnswerPaysMoreOftenThanTheRealTimeThatPassed)
{
    const auto inTurn = [](Lie lie) { return [lie](int, int round) { return round % 2 ? lie : Lie{}; }; };
    struct Case {
        const char* what;
        Behaviour behaviour;
    };
    const Case cases[] = {
        {"the truth and 1970 in turn", inTurn(Lie{0, 0})},
        {"the truth and year 1 in turn", inTurn(Lie{0, -62135596800.0})},
        {"the truth and 2001 in turn", inTurn(Lie{0, 1000000400})},
        {"the truth and year 9999 in turn", inTurn(Lie{0, 253402300799.0})},
        {"the truth and five hours behind in turn", inTurn(Lie{-5 * kHours})},
        {"four hours further ahead at every request", [](int request, int) { return Lie{4 * kHours * request}; }},
        {"four hours further ahead at every round", [](int, int round) { return Lie{4 * kHours * round}; }},
    };
    engine::LogCapture quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetSingletons();
        quenvale::QVDateKitHelper::purgeSharedDateKitHelper();
        clock.set(economytest::kStartOfWeek);
        LyingServer server(c.behaviour);
        dateKit()->setServerUrls(server.url(), server.url());
        user()->setLastGetCoinTime(0);
        user()->setLastDailyRewardTime(0);
        int freeCoins = 0, dailyBonuses = 0;
        // Ten returns to the foreground, 26 s apart.
        for (int round = 0; round < 10; ++round) {
            server.round = round;
            clock.advance(26);
            askForTheTime(server);
            freeCoins += user()->collectFreeCoins() ? 1 : 0;
            dailyBonuses += user()->collectDailyBonus() > 0 ? 1 : 0;
        }
        EXPECT_EQ(freeCoins, 1);
        EXPECT_EQ(dailyBonuses, 1);
    }
}
