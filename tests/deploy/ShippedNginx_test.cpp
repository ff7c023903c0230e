// The web server configuration a maker ships (deploy/nginx/), run by a real nginx on
// loopback and read by the game's own clients: the time helper, the promotion list
// download and the HTTP client, over https with a certificate this test run made. nginx
// missing is a failure here, never a skip: scripts/deps installs it.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "NginxServer.h"
#include "ZEVav/QVLanguageHelper.h"
#include "config/BuildSettings.h"
#include "data/QVDateKitHelper.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/base/String.h"
#include "engine/events/NotificationCenter.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "formats/QVDate.h"
#include "host/server/PromotionCatalog.h"
#include "promo/QVAdRequestManager.h"
#include "promo/QVAdRequestManagerDelegate.h"
#include "promo/QVAdUnit.h"
#include "support/RunProgram.h"
#include "support/TestCertificates.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// Applies to one wait, not to a whole test: a test that waits eleven times may take eleven times
// as long. A wait that runs out fails its EXPECT_TRUE at the call, and the test goes on with
// whatever was recorded.
constexpr auto kWaitLimit = std::chrono::seconds(15);
// Nothing listens on port 1: a request there fails at once.
constexpr const char* kNoServer = "https://127.0.0.1:1";

// Counts announcements instead of setting flags, so a time announced twice, or a success followed
// by a failure, shows up in the tests that expect exactly 1 and 0.
struct TimeRecorder : engine::Ref {
    int loaded = 0;
    int failed = 0;
    double seconds = 0;
    void didLoad(engine::Ref* date)
    {
        loaded += 1;
        // The cast is unchecked: the notification must carry a QVDate. A second announcement would
        // overwrite the first one's seconds, which is why the tests check loaded as well.
        seconds = static_cast<quenvale::QVDate*>(date)->getSecondsSince1970();
    }
    void didFail(engine::Ref*) { failed += 1; }
};

// Records what the manager reports for the feature list. The recorder is a plain stack object with
// no reference count, so it has to be detached from the manager before it goes out of scope;
// loadList does that. The wall callbacks do nothing because these tests load only the feature
// list.
struct ListRecorder : quenvale::QVAdRequestManagerDelegate {
    int failed = 0;
    // Stays null until a list arrives, so a failed download can be told apart from a list with no
    // games. It holds a reference because the tests read the units after loadList has let its
    // manager go.
    engine::RefPtr<engine::Array> units;
    void didLoadFeatureListFailed(const std::string&) override { failed += 1; }
    void didLoadFeatureList(engine::Array* list) override { units.reset(list); }
    void didLoadWallListFailed(const std::string&) override {}
    void didLoadWallList(engine::Array*) override {}
};

// What fetch learned from one request. The defaults describe a request that never got a response:
// code 0 and an empty body, which no HTTP status can be mistaken for.
struct Answer {
    bool done = false;
    bool succeeded = false;
    long code = 0;
    std::vector<char> body;
};

/// {"servertimestamp": 13 digits}: milliseconds since 1970, as nginx writes them until 2286.
bool isTimeBody(const std::string& body)
{
    const std::string start = "{\"servertimestamp\": ";
    // The 14 are the 13 digits and the closing brace; with the 20 characters of the start, a valid
    // body has exactly 34. One trailing newline makes 35 and is refused. The size is tested first,
    // so back() is never called on an empty body.
    if (body.size() != start.size() + 14 || body.compare(0, start.size(), start) != 0 || body.back() != '}')
        return false;
    // The range stops before the closing brace, which was checked above.
    return std::all_of(body.begin() + start.size(), body.end() - 1, [](char c) { return c >= '0' && c <= '9'; });
}

double secondsNow()
{
    // Uses the system clock because the result is compared with seconds since 1970; the steady
    // Clock used for the wait limit has no such starting point.
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Gives each test an nginx of its own, while the game's helpers and HTTP client are shared by the
// whole process. Whatever a test changes in those has to be put back in TearDown, or it leaks into
// the tests that run after it.
class ShippedNginx : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT here makes GoogleTest skip the test body but still run TearDown, so the
        // shared state is restored even when nginx did not start.
        ASSERT_TRUE(testsupport::trustTestAuthority()) << testsupport::testCertificates().error;
        ASSERT_TRUE(nginx.start()) << nginx.getError();
    }
    void TearDown() override
    {
        // The addresses set by a test hold the port of its own nginx, which ends with the test, so
        // the built-in ones are restored.
        dateKit()->setServerUrls(buildsettings::kTimeServerUrl, buildsettings::kPromoTimeServerUrl);
        quenvale::QVAdRequestManager::setServerUrl(buildsettings::kPromoServerUrl);
        quenvale::QVLanguageHelper::setCurrentLanguage(quenvale::kQVLanguageEnglish);
        engine::HttpClient::getInstance()->setExtraCertificateAuthorities("");
        // Comes last, to let go of the autoreleased objects left over since the last frame before
        // the next test begins.
        engine::AutoreleasePool::getInstance()->drain();
    }

    /// An https client that checks nginx's certificate against the test run's authority.
    std::unique_ptr<httplib::SSLClient> client() const
    {
        // Connects by address, so the certificate has to be valid for 127.0.0.1. With verification
        // on, a certificate that does not check out gives no result at all, so each ASSERT_TRUE on
        // a result also tests the certificate.
        auto https = std::make_unique<httplib::SSLClient>("127.0.0.1", nginx.port());
        https->set_ca_cert_path(testsupport::testCertificates().authorityFile.c_str());
        https->enable_server_certificate_verification(true);
        return https;
    }

    static quenvale::QVDateKitHelper* dateKit() { return quenvale::QVDateKitHelper::sharedDateKitHelper(); }

    /// Runs frames, as the game does, until done() holds; false after kWaitLimit.
    static bool runFramesUntil(const std::function<bool()>& done)
    {
        // The limit is real time, while each step adds 1/60 s of game time and sleeps at least 5
        // ms. Game time can therefore run ahead of the clock: 15 s allow about 3000 steps at most,
        // or 50 s of game time.
        const auto end = Clock::now() + kWaitLimit;
        // The condition is tested before the limit, so one that already holds costs no frame, and
        // one met by the last step still counts even if the time has just run out.
        while (!done()) {
            if (Clock::now() > end)
                return false;
            engine::Director::getInstance()->step(1 / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    /// A GET through the game's HTTP client.
    static Answer fetch(const std::string& url)
    {
        Answer answer;
        engine::HttpRequest* request = engine::HttpRequest::create();
        request->setRequestType(engine::HttpRequest::Type::Get);
        request->setUrl(url);
        request->setResponseCallback([&answer](engine::HttpClient*, engine::HttpResponse* response) {
            // Set whatever the outcome, even without a response, so a refused connection ends the
            // wait at once instead of using up the limit.
            answer.done = true;
            answer.succeeded = response && response->isSucceed();
            answer.code = response ? response->getResponseCode() : 0;
            if (response)
                answer.body = response->getResponseData();
        });
        engine::HttpClient::getInstance()->send(request);
        EXPECT_TRUE(runFramesUntil([&answer] { return answer.done; })) << url;
        return answer;
    }

    /// Asks both time endpoints as the game does and records what it announces.
    engine::RefPtr<TimeRecorder> requestTime(const std::string& firstUrl, const std::string& secondUrl)
    {
        engine::RefPtr<TimeRecorder> recorder(new TimeRecorder());
        // new leaves the recorder with one reference and the RefPtr adds its own; dropping the
        // first makes the RefPtr the only owner, so the recorder is freed with it.
        recorder->release();
        auto* center = engine::NotificationCenter::getInstance();
        // Both observers are registered before the request starts, so an announcement cannot come
        // too early to be counted.
        center->addObserver(recorder.get(), &TimeRecorder::didLoad, quenvale::kNotificationQVDateKitDidLoadServerTime);
        center->addObserver(recorder.get(), &TimeRecorder::didFail,
            quenvale::kNotificationQVDateKitLoadServerTimeFailed);
        dateKit()->setServerUrls(firstUrl, secondUrl);
        dateKit()->requestServerTime(10);
        // Waits for the helper to finish, not for an announcement, so a load that ends without
        // announcing anything leaves both counts at 0 and fails the caller's checks.
        EXPECT_TRUE(runFramesUntil([] { return !dateKit()->isLoadingTime(); }));
        // The helper and the notification center are shared, so a recorder left registered would
        // also count the announcements of the next requestTime in the same test.
        center->removeAllObservers(recorder.get());
        return recorder;
    }

    /// Downloads the promotion list from serverUrl as the game does.
    static void loadList(const std::string& serverUrl, ListRecorder& recorder)
    {
        // The address belongs to the class, not to one manager, so it is set before the load
        // begins.
        quenvale::QVAdRequestManager::setServerUrl(serverUrl);
        // The RefPtr keeps the manager alive through the frames run below, across which an object
        // held only by the autorelease pool could be freed.
        engine::RefPtr<quenvale::QVAdRequestManager> manager(quenvale::QVAdRequestManager::create());
        manager->setDelegate(&recorder);
        manager->loadFeatureList();
        EXPECT_TRUE(runFramesUntil([&manager] { return !manager->isLoading(); }));
        // The recorder belongs to the caller and may go out of scope before the manager does if
        // something else still holds it.
        manager->setDelegate(nullptr);
    }

    static std::vector<std::string> appIds(engine::Array* units)
    {
        std::vector<std::string> ids;
        // A null list gives no ids, so the caller sees a mismatch instead of a crash. The order is
        // kept, since the ranking is what gets compared.
        for (size_t i = 0; units && i < units->count(); ++i)
            ids.push_back(static_cast<quenvale::QVAdUnit*>(units->objectAtIndex(i))->getAppID()->getString());
        return ids;
    }

    void writeStrayFile(const std::string& relativePath)
    {
        fs::path path = fs::path(nginx.getPrefix()) / "promo" / relativePath;
        fs::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk before any request asks for it.
        std::ofstream(path) << "not for the game\n";
    }

    NginxServer nginx;
};

} // namespace

TEST_F(ShippedNginx, EachTimeEndpointGivesTheGameTheTimeOfTheLocalClock)
{
    // One endpoint at a time: the other points where nothing answers, so the time the game
    // announces can only have come from the endpoint under test.
    struct Case {
        const char* endpoint;
        std::string first;
        std::string second;
    };
    const Case cases[] = {
        {"/timestamp/default.asp", nginx.url(), kNoServer},
        {"/adv/ws.do?action=getServerTimeStamp", kNoServer, nginx.url()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endpoint);
        // The two readings bracket the request, with a second of slack on each side. A request
        // made from 100.0 to 100.4 accepts times above 99.0 and below 101.4.
        double before = secondsNow();
        engine::RefPtr<TimeRecorder> time = requestTime(c.first, c.second);
        double after = secondsNow();
        // The other endpoint fails in each case, yet the game must announce one success and no
        // failure: one working endpoint is enough.
        EXPECT_EQ(time->loaded, 1);
        EXPECT_EQ(time->failed, 0);
        EXPECT_GT(time->seconds, before - 1.0);
        EXPECT_LT(time->seconds, after + 1.0);
    }
}

// nginx speaks only TLS, and the game believes it only through the authority it trusts: with
// that authority withdrawn, or asked in plain http, no time comes.
TEST_F(ShippedNginx, TheTimeComesOnlyOverHttpsFromACertificateTheGameTrusts)
{
    engine::LogCapture quiet;
    // The same port as nginx.url(), so only the scheme differs.
    const std::string plain = "http://127.0.0.1:" + std::to_string(nginx.port());
    engine::RefPtr<TimeRecorder> overPlainHttp = requestTime(plain, plain);
    EXPECT_EQ(overPlainHttp->loaded, 0);
    // Two endpoints fail, but the game announces the failure once.
    EXPECT_EQ(overPlainHttp->failed, 1);
    // An ASSERT, because with the authority still in place the second request would succeed and
    // the checks below would say nothing about trust.
    ASSERT_TRUE(engine::HttpClient::getInstance()->setExtraCertificateAuthorities(""));
    engine::RefPtr<TimeRecorder> untrusted = requestTime(nginx.url(), nginx.url());
    EXPECT_EQ(untrusted->loaded, 0);
    EXPECT_EQ(untrusted->failed, 1);
    // The log is written out when nginx stops. Searched earlier, it could lack a line still held
    // in memory, and this check for absence would pass without proving anything.
    nginx.stop();
    EXPECT_EQ(nginx.accessLog().find("/timestamp/default.asp"), std::string::npos)
        << "neither request got past the handshake:\n" << nginx.accessLog();
}

TEST_F(ShippedNginx, TheListDownloadsAndRanksAsTheGameRanksIt)
{
    // New games of this game's kind, other new ones, old ones of this kind, the rest; the
    // game for Chinese players only is left out in English.
    struct Case {
        quenvale::QVLanguageType language;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {quenvale::kQVLanguageEnglish, {"com.quenvale.FruitParty", "com.quenvale.StarTiles", "com.quenvale.LuckyDragon"}},
        {quenvale::kQVLanguageChinese, {"com.quenvale.FruitParty", "com.quenvale.StarTiles", "com.quenvale.LuckyDragon",
                                           "com.quenvale.PandaPuzzle"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Set before the load, because the list arrives already filtered for the current language;
        // appIds leaves nothing out.
        quenvale::QVLanguageHelper::setCurrentLanguage(c.language);
        ListRecorder list;
        loadList(nginx.url(), list);
        EXPECT_EQ(list.failed, 0);
        // appIds copes with a null list, but objectAtIndex below needs a real one.
        ASSERT_NE(list.units.get(), nullptr);
        EXPECT_EQ(appIds(list.units.get()), c.ids);
        auto* first = static_cast<quenvale::QVAdUnit*>(list.units->objectAtIndex(0));
        EXPECT_FLOAT_EQ(first->getPoints(), 49.5f); // 0.99 at 50 coins per unit of price
    }
}

TEST_F(ShippedNginx, EveryIconTheListNamesDownloadsAndDecodes)
{
    // In English one game is left out, and the count below could not equal the whole catalog.
    quenvale::QVLanguageHelper::setCurrentLanguage(quenvale::kQVLanguageChinese);
    ListRecorder list;
    loadList(nginx.url(), list);
    ASSERT_NE(list.units.get(), nullptr);
    // Without this a short or empty list would pass, with fewer icons checked or none.
    ASSERT_EQ(list.units->count(), PromotionCatalog::games().size());
    for (size_t i = 0; i < list.units->count(); ++i) {
        std::string url = static_cast<quenvale::QVAdUnit*>(list.units->objectAtIndex(i))->getIconUrl()->getString();
        SCOPED_TRACE(url);
        // rfind with position 0 looks only at the start, so 0 means the address begins with this
        // nginx's icon folder; any other address gives npos.
        EXPECT_EQ(url.rfind(nginx.url() + "/FeaturedGames/icons/", 0), 0u);
        Answer icon = fetch(url);
        ASSERT_TRUE(icon.succeeded);
        engine::Image* image = engine::Image::create();
        ASSERT_TRUE(image->initWithImageData(reinterpret_cast<const uint8_t*>(icon.body.data()), icon.body.size()));
        EXPECT_EQ(image->getWidth(), PromotionCatalog::kIconSize);
        EXPECT_EQ(image->getHeight(), PromotionCatalog::kIconSize);
        // The tile's middle is drawn, not left transparent.
        size_t middle = (size_t(image->getHeight() / 2) * image->getWidth() + image->getWidth() / 2) * 4;
        // Pixels are stored row by row, four bytes each, with alpha as the fourth. In a 4 x 4
        // image the middle pixel is (2 * 4 + 2) * 4 = byte 40, and its alpha is byte 43.
        EXPECT_EQ(image->getData()[middle + 3], 255);
    }
}

TEST_F(ShippedNginx, AnythingElseIsANotFoundThatTheGameTreatsAsAFailure)
{
    // Files that happen to sit among the served ones are not served.
    writeStrayFile("notes.txt");
    writeStrayFile("FeaturedGames/notes.txt");
    writeStrayFile("FeaturedGames/icons/notes.txt");
    // Besides the stray files, these are folders, which nginx by default answers with 403, and
    // near misses of served addresses: an unknown platform, an unlisted icon, a missing or
    // shortened action, and one letter too many.
    const char* paths[] = {"/", "/notes.txt", "/FeaturedGames/", "/FeaturedGames/notes.txt",
        "/FeaturedGames/icons/notes.txt", "/FeaturedGames/Featured-Linux.txt", "/FeaturedGames/icons/com.other.Game_1.png",
        "/adv/ws.do", "/adv/ws.do?action=getServerTime", "/timestamp/", "/timestamp/default.aspx"};
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        Answer answer = fetch(nginx.url() + path);
        EXPECT_FALSE(answer.succeeded);
        EXPECT_EQ(answer.code, 404);
    }

    // The game's own clients pointed at a folder nginx does not serve.
    const std::string elsewhere = nginx.url() + "/elsewhere";
    // These are base addresses: the clients append their own paths, so the requests go to places
    // such as /elsewhere/timestamp/default.asp.
    engine::RefPtr<TimeRecorder> time = requestTime(elsewhere, elsewhere);
    EXPECT_EQ(time->loaded, 0);
    EXPECT_EQ(time->failed, 1);
    ListRecorder list;
    loadList(elsewhere, list);
    EXPECT_EQ(list.failed, 1);
    // Null rather than empty: a failed download must not also deliver a list.
    EXPECT_EQ(list.units.get(), nullptr);
}

TEST_F(ShippedNginx, AnswersCarryTheirTypeLifetimeAndSecurityHeaders)
{
    const std::string icon = PromotionCatalog::iconPath(PromotionCatalog::games().front());
    struct Case {
        const char* method;
        std::string path;
        int status;
        const char* type; // the Content-Type's start; empty for any
        const char* cacheControl;
    };
    const Case cases[] = {
        {"GET", "/timestamp/default.asp", 200, "application/json", "no-store"},
        {"GET", "/adv/ws.do?action=getServerTimeStamp", 200, "application/json", "no-store"},
        {"GET", "/FeaturedGames/Featured-Android.txt", 200, "text/plain", "public, max-age=300"},
        {"GET", icon, 200, "image/png", "public, max-age=31536000, immutable"},
        // A list or icon that is not there yet must not stay in a cache as missing.
        {"GET", "/FeaturedGames/icons/com.other.Game_1.png", 404, "", "no-store"},
        {"GET", "/FeaturedGames/Featured-Linux.txt", 404, "", "no-store"},
        {"POST", "/timestamp/default.asp", 405, "", "no-store"},
        {"DELETE", "/FeaturedGames/Featured-Android.txt", 405, "", "no-store"},
    };
    auto https = client();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.path);
        httplib::Request request;
        request.method = c.method;
        request.path = c.path;
        // send takes the method from the table, so one loop covers GET, POST and DELETE. A 404 or
        // 405 still counts as a result; only a failed connection or handshake gives none.
        httplib::Result result = https->send(request);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, c.status);
        // Only the start has to match, so a charset may follow the type.
        EXPECT_EQ(result->get_header_value("Content-Type").rfind(c.type, 0), 0u) << result->get_header_value("Content-Type");
        EXPECT_EQ(result->get_header_value("Cache-Control"), c.cacheControl);
        // These are checked on the 404 and 405 rows too, because nginx's add_header leaves such
        // answers out unless it is told to apply always.
        EXPECT_EQ(result->get_header_value("X-Content-Type-Options"), "nosniff");
        EXPECT_EQ(result->get_header_value("X-Frame-Options"), "DENY");
        EXPECT_EQ(result->get_header_value("Content-Security-Policy"), "default-src 'none'; frame-ancestors 'none'");
        EXPECT_EQ(result->get_header_value("Referrer-Policy"), "no-referrer");
        EXPECT_EQ(result->get_header_value("Server"), "nginx") << "no version given away";
        if (c.status == 200 && std::string(c.type) == "application/json") {
            EXPECT_TRUE(isTimeBody(result->body)) << result->body;
        }
    }
}

TEST_F(ShippedNginx, ListsAreCompressedForClientsThatAskAndIconsAreNot)
{
    auto https = client();
    httplib::Headers gzip = {{"Accept-Encoding", "gzip"}};
    httplib::Result list = https->Get("/FeaturedGames/Featured-iPhone.txt", gzip);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->get_header_value("Content-Encoding"), "gzip");
    // Tells caches to keep the compressed and the plain answer apart; otherwise a client that
    // cannot unpack gzip might be handed the compressed one.
    EXPECT_EQ(list->get_header_value("Vary"), "Accept-Encoding");
    httplib::Result plain = https->Get("/FeaturedGames/Featured-iPhone.txt");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->get_header_value("Content-Encoding"), "");
    // The expected document is built with this nginx's address, so the comparison covers the icon
    // links, port included, byte for byte.
    EXPECT_EQ(plain->body, PromotionCatalog::listDocument(nginx.url(), "store.example"));
    // Asks for gzip as well, so an uncompressed answer is nginx's choice and not the client's.
    httplib::Result icon = https->Get(PromotionCatalog::iconPath(PromotionCatalog::games().front()).c_str(), gzip);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->get_header_value("Content-Encoding"), "") << "a PNG is compressed already";
}

TEST_F(ShippedNginx, TheDesktopGamePlaysAgainstIt)
{
    // The daily bonus opens only on a server time; "more games" shows the first promoted
    // game, whose icon the alert downloads. nginx answers in real time: the script waits for
    // each answer's state, game time standing still meanwhile.
    const fs::path folder = fs::path(nginx.getPrefix()) / "game";
    // Created before the script is written, because ofstream does not make folders.
    fs::create_directories(folder);
    // The taps use the same points as tests/e2e/FirstLaunchScript.h: 240 100 collects the daily
    // bonus and 69 157 opens the feature alert. If the layout moves them, both scripts have to
    // change.
    std::ofstream(folder / "script.txt") << "at 4 wait timers.canCollectDailyBonus true\n"
                                            "tap 240 100\n"
                                            "at 6 tap 69 157\n"
                                            "at 7 wait promotion.iconShown true\n"
                                            "after 0.1 quit\n";
    // The game runs as a process of its own, so nothing the fixture set reaches it; the servers
    // and the trusted authority have to be passed as arguments.
    int code = runProgram({JUBILORA_BINARY, "--headless", "--data-dir", (folder / "data").string(), "--time-server",
                              nginx.url(), "--promo-server", nginx.url(), "--trust-ca",
                              testsupport::testCertificates().authorityFile, "--script", (folder / "script.txt").string(),
                              "--dump-state", (folder / "state.json").string()},
        (folder / "output.txt").string());
    std::ifstream output(folder / "output.txt");
    std::string outputText((std::istreambuf_iterator<char>(output)), std::istreambuf_iterator<char>());
    // Stops here on a failed run, with the game's output as the message, since the state file may
    // then be missing and parsing it would throw.
    ASSERT_EQ(code, 0) << outputText;
    nlohmann::json state = nlohmann::json::parse(std::ifstream(folder / "state.json"));
    EXPECT_EQ(state["user"]["didLoadServerTime"], true);
    // The game and nginx read the same machine's clock, so the offset should be close to zero.
    EXPECT_LT(std::fabs(state["user"]["localTimeOffset"].get<double>()), 1.0);

    nginx.stop(); // writes the access log out
    const std::string log = nginx.accessLog();
    const std::string icon = PromotionCatalog::iconPath(PromotionCatalog::games().front());
    // Matches the whole request line and the status, as in "GET /timestamp/default.asp HTTP/1.1"
    // 200, so neither a longer path nor an answer other than 200 can pass. Both time endpoints
    // must have been asked, not just the first to answer.
    for (std::string request : {std::string("/timestamp/default.asp"), std::string("/adv/ws.do?action=getServerTimeStamp"),
             std::string("/FeaturedGames/Featured-Android.txt"), icon})
        EXPECT_NE(log.find("\"GET " + request + " HTTP/1.1\" 200 "), std::string::npos) << request << "\n" << log;
}

// A plain TEST without the fixture, since the check needs neither a running nginx nor the game's
// clients.
TEST(ShippedNginxConfiguration, PassesNginxsOwnCheckAsShipped)
{
    NginxServer nginx;
    std::string output;
    EXPECT_TRUE(nginx.checkShippedConfiguration(output)) << output;
}
