#include "data/QVDateKitHelper.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "config/BuildSettings.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Integer.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/events/NotificationCenter.h"
#include "engine/events/Scheduler.h"
#include "engine/network/HttpClient.h"
#include "engine/network/LoopbackHttpServer.h"
#include "formats/QVDate.h"
#include "support/TestCertificates.h"

using namespace std::chrono_literals;
using quenvale::QVDate;
using quenvale::QVDateKitHelper;

namespace {

// How a time server answers.
enum class Mode {
    Good,
    ServerError,
    Garbage,
    NoTimestamp,
    NumberAsText,
    Oversized,
    SlowDrip,
    AFewFramesLate,
    TwoSecondsLate,
    Hang
};
using Scheme = LoopbackHttpServer::Scheme;

// A loopback time server answering on both endpoints' paths, over https with the test
// certificate unless told otherwise.
class TimeServer {
public:
    TimeServer(Mode serverMode, long long millisecondsAnswer, Scheme scheme = Scheme::Https)
        : mode(serverMode), milliseconds(millisecondsAnswer), http(scheme)
    {
        auto handler = [this](const httplib::Request&, httplib::Response& res) { answer(res); };
        http.routes().Get("/timestamp/default.asp", handler);
        http.routes().Get("/adv/ws.do", [this, handler](const httplib::Request& req, httplib::Response& res) {
            if (req.get_param_value("action") == "getServerTimeStamp")
                handler(req, res);
            else
                res.status = 404;
        });
        http.start();
    }

    std::string url() const { return http.url(); }

    // Raised while the server handles a request and read by the test, hence atomic. A request
    // counts before its body is sent, so a hanging or dripping answer is a hit from the start.
    std::atomic<int> hits{0};

private:
    void answer(httplib::Response& res)
    {
        ++hits;
        std::string good = "{\"servertimestamp\":" + std::to_string(milliseconds) + "}";
        switch (mode) {
        case Mode::Good:
            res.set_content(good, "application/json");
            break;
        case Mode::ServerError:
            res.status = 500;
            res.set_content(good, "application/json"); // a good body does not rescue an error
            break;
        case Mode::Garbage:
            res.set_content("<html>\x01\xff not json", "text/html");
            break;
        case Mode::NoTimestamp:
            res.set_content("{\"time\":1709553600000}", "application/json");
            break;
        case Mode::NumberAsText:
            res.set_content("{\"servertimestamp\":\"" + std::to_string(milliseconds) + "\"}", "application/json");
            break;
        case Mode::Oversized:
            res.set_content(good + std::string(9 * 1024 * 1024, ' '), "application/json");
            break;
        case Mode::SlowDrip:
            // The whole good answer, one byte every 20 ms: slow, but within the time-out.
            res.set_chunked_content_provider("application/json", [good](size_t offset, httplib::DataSink& sink) {
                if (offset >= good.size()) {
                    sink.done();
                    return true;
                }
                std::this_thread::sleep_for(20ms);
                return sink.write(good.data() + offset, 1);
            });
            break;
        case Mode::AFewFramesLate:
            std::this_thread::sleep_for(300ms);
            res.set_content(good, "application/json");
            break;
        case Mode::TwoSecondsLate:
            res.set_chunked_content_provider("application/json", [this, good](size_t, httplib::DataSink& sink) {
                for (int tick = 0; tick < 20 && !http.isStopping(); ++tick)
                    std::this_thread::sleep_for(100ms);
                sink.write(good.data(), good.size());
                sink.done();
                return true;
            });
            break;
        case Mode::Hang:
            res.set_chunked_content_provider("application/json", [this](size_t, httplib::DataSink& sink) {
                std::this_thread::sleep_for(100ms);
                return !http.isStopping() && sink.write(" ", 1);
            });
            break;
        }
    }

    Mode mode;
    long long milliseconds;
    // Declared last, so it is destroyed first: the handlers read the members above and must not
    // outlive them.
    LoopbackHttpServer http;
};

// A port that was free a moment ago, so connecting to it is refused.
std::string refusedUrl()
{
    return LoopbackHttpServer::urlOfPort(LoopbackHttpServer::closedPort(), true);
}

constexpr long long kFirstAnswer = 1709553600123;  // 2024-03-04 12:00:00.123 UTC
constexpr long long kSecondAnswer = 1709553602000; // two seconds later: both agree with the device
constexpr double kDeviceNow = 1709553600.0;        // the device clock, pinned
constexpr long long kFourHours = 4 * 3600 * 1000LL;

class QVDateKitHelperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testsupport::trustTestAuthority()) << testsupport::testCertificates().error;
        QVDateKitHelper::purgeSharedDateKitHelper();
        auto* center = engine::NotificationCenter::getInstance();
        center->addObserver(
            observer.get(),
            [this](engine::Ref* object) {
                auto* date = engine::refCast<QVDate>(object);
                loaded.push_back(date ? date->getSecondsSince1970() : -1);
            },
            quenvale::kNotificationQVDateKitDidLoadServerTime);
        center->addObserver(observer.get(), [this](engine::Ref*) { ++failed; },
            quenvale::kNotificationQVDateKitLoadServerTimeFailed);
        helper()->setServerUrls(firstUrl, secondUrl);
    }

    void TearDown() override
    {
        engine::NotificationCenter::getInstance()->removeAllObservers(observer.get());
        QVDateKitHelper::purgeSharedDateKitHelper();
        engine::HttpClient::getInstance()->setExtraCertificateAuthorities("");
        engine::AutoreleasePool::getInstance()->drain();
    }
    void clearOutcomes()
    {
        loaded.clear();
        failed = 0;
    }

    static QVDateKitHelper* helper() { return QVDateKitHelper::sharedDateKitHelper(); }

    /// Runs frames until the helper has stopped loading and the stragglers have answered:
    /// a request may still be travelling after the outcome, and it must land too. The
    /// limit only keeps a broken build from hanging.
    void runUntilAnswered(int expectedAnswers)
    {
        auto deadline = std::chrono::steady_clock::now() + 60s;
        // Loading ends with the accepted answer, but the other endpoint's request may still be
        // out, so both are checked. The expected number is a running total of dates and failures
        // since they were last cleared, not the number of new ones. At the deadline the loop just
        // ends and the caller's expectations report what is missing.
        while (std::chrono::steady_clock::now() < deadline
            && (helper()->isLoadingTime() || helper()->hasRequestInFlight() || answers() < expectedAnswers)) {
            engine::Scheduler::getInstance()->update(1 / 60.f);
            std::this_thread::sleep_for(5ms);
        }
    }
    int answers() const { return static_cast<int>(loaded.size()) + failed; }

    void request(const std::string& first, const std::string& second, float timeout = 2)
    {
        helper()->setServerUrls(first, second);
        helper()->requestServerTime(timeout);
    }

    engine::RefPtr<engine::Integer> observer{engine::Integer::create(0)};
    std::vector<double> loaded;
    int failed = 0;
    std::string firstUrl = "https://127.0.0.1:1";
    std::string secondUrl = "https://127.0.0.1:1";
    engine::ClockPin device{kDeviceNow};
};

} // namespace

TEST(QVDateKitHelperParse, OnlyANumericServerTimestampIsATime)
{
    struct Case {
        const char* body;
        bool isDate;
        double seconds;
    };
    // Answers are in milliseconds and dates in seconds, so 500 gives 0.5 and -1500.5 gives
    // -1.5005; other members are ignored. Among the rejected times, 17e+480000123 is beyond what a
    // double can hold, while 1e20 fits one easily but means 1e17 seconds, over three billion
    // years.
    const Case cases[] = {
        {"{\"servertimestamp\":500}", true, 0.5},
        {"{\"servertimestamp\":1709553600123}", true, 1709553600.123},
        {"{\"servertimestamp\":-1500.5, \"other\":[1,2]}", true, -1.5005},
        {"{\"servertimestamp\":\"500\"}", false, 0},
        {"{\"servertimestamp\":true}", false, 0},
        {"{\"servertimestamp\":null}", false, 0},
        {"{\"time\":500}", false, 0},
        {"[500]", false, 0},
        {"500", false, 0},
        {"{\"servertimestamp\":5", false, 0},
        // Times no calendar holds are garbage, not dates.
        {"{\"servertimestamp\":17e+480000123}", false, 0},
        {"{\"servertimestamp\":-1e300}", false, 0},
        {"{\"servertimestamp\":1e20}", false, 0},
        {"", false, 0},
    };
    engine::LogCapture quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        QVDate* date = QVDateKitHelper::parseDate(c.body);
        ASSERT_EQ(date != nullptr, c.isDate);
        if (date) {
            EXPECT_DOUBLE_EQ(date->getSecondsSince1970(), c.seconds);
        }
    }
    EXPECT_EQ(QVDateKitHelper::parseDate(nullptr), nullptr);
    // This test has no fixture whose TearDown would drain the pool, so it does so itself.
    engine::AutoreleasePool::getInstance()->drain();
}

TEST_F(QVDateKitHelperTest, EveryFaultOfBothServersIsOneFailure)
{
    struct Case {
        const char* what;
        Mode mode;
        long long answer;
        Scheme scheme;
    };
    constexpr long long kYearOne = -62135596800000LL;
    const long long buildDate = std::llround(buildsettings::kBuildDateSeconds * 1000);
    const Case cases[] = {
        {"HTTP 500", Mode::ServerError, kFirstAnswer, Scheme::Https},
        {"garbage", Mode::Garbage, kFirstAnswer, Scheme::Https},
        {"no servertimestamp", Mode::NoTimestamp, kFirstAnswer, Scheme::Https},
        {"number as text", Mode::NumberAsText, kFirstAnswer, Scheme::Https},
        {"8 MiB, refused unread", Mode::Oversized, kFirstAnswer, Scheme::Https},
        {"time-out", Mode::Hang, kFirstAnswer, Scheme::Https},
        // Whoever sits between the game and the server must not be able to answer.
        {"plain http", Mode::Good, kFirstAnswer, Scheme::Http},
        {"a certificate nobody trusts", Mode::Good, kFirstAnswer, Scheme::HttpsSignedByStranger},
        // No player of this build lives before it was built, nor in a century's time.
        {"1970", Mode::Good, 0, Scheme::Https},
        {"year 1", Mode::Good, kYearOne, Scheme::Https},
        {"2001", Mode::Good, 1000000400000LL, Scheme::Https},
        {"the build's date itself", Mode::Good, buildDate, Scheme::Https},
        {"year 9999", Mode::Good, 253402300799000LL, Scheme::Https},
    };
    engine::LogCapture quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearOutcomes();
        // The device agrees with the answer, so that only the answer itself is judged.
        device.set(double(c.answer) / 1000);
        TimeServer first(c.mode, c.answer, c.scheme);
        request(first.url(), refusedUrl(), 1);
        EXPECT_TRUE(helper()->isLoadingTime());
        runUntilAnswered(1);
        // Plain http is never even asked, and a stranger's server is left at the handshake.
        EXPECT_EQ(first.hits, c.scheme == Scheme::Https ? 1 : 0);
        EXPECT_TRUE(loaded.empty());
        EXPECT_EQ(failed, 1);
        EXPECT_FALSE(helper()->isLoadingTime());
    }
}

TEST(QVDateKitHelperTime, OnlyTimesAfterTheBuildAndWithinACenturyOfItArePlausible)
{
    const double build = buildsettings::kBuildDateSeconds;
    EXPECT_FALSE(QVDateKitHelper::isPlausibleTime(0));
    EXPECT_FALSE(QVDateKitHelper::isPlausibleTime(build));
    EXPECT_TRUE(QVDateKitHelper::isPlausibleTime(build + 1));
    EXPECT_TRUE(QVDateKitHelper::isPlausibleTime(build + 99 * 365.25 * 86400));
    EXPECT_FALSE(QVDateKitHelper::isPlausibleTime(build + 101 * 365.25 * 86400));
}

TEST_F(QVDateKitHelperTest, AFailureWaitsForTheOtherServersAnswer)
{
    engine::LogCapture quiet;
    struct Case {
        const char* what;
        Mode firstMode, secondMode;
        double expected;
    };
    const Case cases[] = {
        {"first refused", Mode::Good, Mode::Good, kSecondAnswer / 1000.0}, // first url replaced below
        {"first answers 500", Mode::ServerError, Mode::Good, kSecondAnswer / 1000.0},
        {"second answers garbage", Mode::Good, Mode::Garbage, kFirstAnswer / 1000.0},
        {"both good: whichever lands first wins", Mode::Good, Mode::Good, 0},
        {"a slow drip still counts", Mode::SlowDrip, Mode::ServerError, kFirstAnswer / 1000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearOutcomes();
        TimeServer first(c.firstMode, kFirstAnswer);
        TimeServer second(c.secondMode, kSecondAnswer);
        bool refuseFirst = std::string(c.what) == "first refused";
        request(refuseFirst ? refusedUrl() : first.url(), second.url());
        runUntilAnswered(1);
        EXPECT_EQ(second.hits, 1);
        ASSERT_EQ(loaded.size(), 1u);
        if (c.expected != 0)
            EXPECT_DOUBLE_EQ(loaded[0], c.expected);
        else
            EXPECT_TRUE(loaded[0] == kFirstAnswer / 1000.0 || loaded[0] == kSecondAnswer / 1000.0) << loaded[0];
        EXPECT_EQ(failed, 0);
    }
}

TEST_F(QVDateKitHelperTest, ARequestWhileLoadingSendsNothing)
{
    TimeServer first(Mode::Good, kFirstAnswer);
    TimeServer second(Mode::Good, kSecondAnswer);
    request(first.url(), second.url());
    // Both calls fall into the running round and are dropped, not queued: each server sees one
    // request and one date is announced.
    helper()->requestServerTime(2);
    helper()->requestServerTime(2);
    runUntilAnswered(1);
    EXPECT_EQ(first.hits, 1);
    EXPECT_EQ(second.hits, 1);
    EXPECT_EQ(loaded.size(), 1u);

    // Once the answer is in, a new request asks both again.
    request(first.url(), second.url());
    // Neither loaded nor the hit counters were cleared, so the second round is complete at a total
    // of two.
    runUntilAnswered(2);
    EXPECT_EQ(first.hits, 2);
    EXPECT_EQ(second.hits, 2);
    EXPECT_EQ(loaded.size(), 2u);
}

TEST_F(QVDateKitHelperTest, ARequestStillTravellingIsNotSentAgain)
{
    TimeServer first(Mode::Good, kFirstAnswer);
    TimeServer second(Mode::SlowDrip, kSecondAnswer);
    request(first.url(), second.url());
    // This does not use runUntilAnswered(), which would also wait for the dripping request. The
    // test needs the moment when the round is decided but that request is still out.
    for (auto limit = std::chrono::steady_clock::now() + 60s;
         helper()->isLoadingTime() && std::chrono::steady_clock::now() < limit;) {
        engine::Scheduler::getInstance()->update(1 / 60.f); // until the first answer is accepted
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_TRUE(helper()->hasRequestInFlight());

    // The second endpoint is still dripping its answer: only the first is asked again; its
    // quick answer wins and the late one of the earlier round is ignored when it lands.
    helper()->requestServerTime(2);
    runUntilAnswered(2);
    EXPECT_EQ(first.hits, 2);
    // The endpoint whose request was still out was not asked a second time, although a new round
    // began.
    EXPECT_EQ(second.hits, 1);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_DOUBLE_EQ(loaded[1], kFirstAnswer / 1000.0);
    // Runs on until the client has nothing pending, so that a late answer has had its chance to be
    // announced wrongly. The 4000 frames of at least 1 ms each allow far more than the 660 ms of
    // the drip.
    for (int frame = 0; frame < 4000 && engine::HttpClient::getInstance()->getPendingCount() > 0; ++frame) {
        engine::Scheduler::getInstance()->update(1 / 60.f);
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(loaded.size(), 2u);
    EXPECT_EQ(failed, 0);
    EXPECT_FALSE(helper()->isLoadingTime());
    EXPECT_FALSE(helper()->hasRequestInFlight());
}

// The first endpoint answers late or not at all while the second answers at once: the
// second's answer is announced while the first request is still out.
TEST_F(QVDateKitHelperTest, AQuickSecondAnswerDoesNotWaitForASlowOrSilentFirst)
{
    engine::LogCapture quiet;
    for (Mode slow : {Mode::TwoSecondsLate, Mode::Hang}) {
        SCOPED_TRACE(slow == Mode::Hang ? "silent" : "two seconds late");
        clearOutcomes();
        TimeServer first(slow, kFirstAnswer);
        TimeServer second(Mode::Good, kSecondAnswer);
        request(first.url(), second.url(), 10);
        engine::HttpClient* client = engine::HttpClient::getInstance();
        // Until the quick answer is in and the slow server has the request too: on a busy
        // machine the quick one can answer before the other has even been reached.
        for (auto limit = std::chrono::steady_clock::now() + 60s;
             (loaded.empty() || first.hits < 1) && std::chrono::steady_clock::now() < limit;) {
            engine::Scheduler::getInstance()->update(1 / 60.f);
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_EQ(loaded.size(), 1u);
        EXPECT_DOUBLE_EQ(loaded[0], kSecondAnswer / 1000.0);
        // (The first server may not even have read the request yet: hits are not counted.)
        EXPECT_EQ(client->getPendingCount(), 1u) << "the first endpoint's request is still out";
        EXPECT_FALSE(helper()->isLoadingTime());
        client->shutdown(); // the silent one would otherwise hold the test for its time-out
        runUntilAnswered(1);
        EXPECT_EQ(client->getPendingCount(), 0u);
        EXPECT_EQ(loaded.size(), 1u);
        EXPECT_EQ(failed, 0);
    }
}

// One endpoint lies at once, the other tells the truth a few frames later. Whatever the
// liar says and whether the device clock goes along with it, the truth is taken, or no time
// at all when nothing can tell the two apart; never the lie.
TEST_F(QVDateKitHelperTest, AQuickLiarNeverBeatsTheTruth)
{
    struct Case {
        const char* what;
        bool believedBefore;   // a good round ran first, so the time is known
        double deviceOffset;   // where the device clock stands against the truth
        long long lie;         // the liar's answer against the truth
        bool truthTaken;       // else: no time, a failure
    };
    const Case cases[] = {
        {"first round, four hours ahead", false, 0, kFourHours, true},
        {"first round, five hours behind", false, 0, -5 * 3600 * 1000LL, true},
        {"the device clock set to the lie, the time known", true, kFourHours / 1000.0, kFourHours, true},
        {"the device clock wrong, nothing known yet", false, -86400, kFourHours, false},
    };
    engine::LogCapture quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QVDateKitHelper::purgeSharedDateKitHelper();
        clearOutcomes();
        engine::ElapsedClockPin elapsed(5000);
        device.set(kDeviceNow);
        if (c.believedBefore) {
            TimeServer honest(Mode::Good, kFirstAnswer);
            request(honest.url(), honest.url());
            runUntilAnswered(1);
            ASSERT_EQ(loaded.size(), 1u);
            clearOutcomes();
        }
        // A minute later by the elapsed clock; the device clock is wherever the case puts it.
        elapsed.advance(60);
        device.set(kDeviceNow + 60 + c.deviceOffset);
        const long long truth = kFirstAnswer + 60000;
        TimeServer liar(Mode::Good, truth + c.lie);
        TimeServer honest(Mode::AFewFramesLate, truth);
        request(liar.url(), honest.url());
        runUntilAnswered(1);
        EXPECT_EQ(liar.hits, 1);
        EXPECT_EQ(honest.hits, 1);
        if (c.truthTaken) {
            ASSERT_EQ(loaded.size(), 1u);
            EXPECT_DOUBLE_EQ(loaded[0], truth / 1000.0);
            EXPECT_EQ(failed, 0);
        } else {
            EXPECT_TRUE(loaded.empty());
            EXPECT_EQ(failed, 1);
        }
    }
}

// Both servers say the same new time, far from the time known so far: the servers agree, so
// the time is taken (the known one was wrong, or the world moved on).
TEST_F(QVDateKitHelperTest, ATimeThatJumpsIsTakenOnlyWhenBothServersSayIt)
{
    engine::LogCapture quiet;
    engine::ElapsedClockPin elapsed(5000);
    {
        TimeServer honest(Mode::Good, kFirstAnswer);
        request(honest.url(), honest.url());
        runUntilAnswered(1);
    }
    ASSERT_EQ(loaded.size(), 1u);
    elapsed.advance(60);
    const long long jumped = kFirstAnswer + 60000 + kFourHours;
    TimeServer first(Mode::Good, jumped);
    TimeServer second(Mode::AFewFramesLate, jumped + 1000);
    request(first.url(), second.url());
    runUntilAnswered(2);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_DOUBLE_EQ(loaded[1], (jumped + 1000) / 1000.0) << "the agreeing second answer is the one taken";
    EXPECT_EQ(failed, 0);
}
