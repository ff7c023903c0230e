/*
 * Runs real loopback servers over https and hands their answers to the game's own parsers, so that
 * server and reader are checked together. The fixture gives each test a fresh, started server with
 * a frozen clock; get() relies on that start, because trustingClient takes the port and the
 * authority's certificate from the server. The last two tests make their own servers, as they stop
 * them or run several at once.
 */
#include "host/server/LoopbackServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include <nlohmann/json.hpp>

#include "ZEVav/QVLanguageHelper.h"
#include "data/QVDateKitHelper.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/String.h"
#include "formats/QVDate.h"
#include "promo/QVAdRequestManager.h"
#include "promo/QVAdUnit.h"
#include "host/server/TrustingClient.h"

namespace {

// 2024-03-04 12:00:00.250 UTC.
constexpr double kServerNow = 1709553600.25;

class LoopbackServerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.start()); }
    // Lets go of the engine objects the parsers left in the autorelease pool, so none carry over
    // into the next test.
    void TearDown() override { engine::AutoreleasePool::getInstance()->drain(); }

    httplib::Result get(const std::string& path) { return trustingClient(server)->Get(path.c_str()); }

    // The clock returns a constant, so a time answer can be compared exactly.
    LoopbackServer server{[] { return kServerNow; }, "store.example"};
};

} // namespace

TEST_F(LoopbackServerTest, BothTimeEndpointsAnswerInTheFormTheGameReads)
{
    // Both paths must give the same number: 1709553600.25 seconds times 1000 is 1709553600250
    // milliseconds, too large for 32 bits, hence the LL. The game's parser must turn it back into
    // seconds with the quarter kept.
    for (const char* path : {"/timestamp/default.asp", "/adv/ws.do?action=getServerTimeStamp"}) {
        auto result = get(path);
        ASSERT_TRUE(result) << path;
        EXPECT_EQ(result->status, 200) << path;
        EXPECT_EQ(nlohmann::json::parse(result->body)["servertimestamp"], 1709553600250LL) << path;
        quenvale::QVDate* date = quenvale::QVDateKitHelper::parseDate(result->body.c_str());
        ASSERT_NE(date, nullptr) << path;
        EXPECT_DOUBLE_EQ(date->getSecondsSince1970(), kServerNow);
    }
    auto other = get("/adv/ws.do?action=somethingElse");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 404);
}

TEST_F(LoopbackServerTest, ThePromotionListGivesTheGameItsSampleGamesInOrder)
{
    auto result = get("/FeaturedGames/Featured-Android.txt");
    ASSERT_TRUE(result);
    ASSERT_EQ(result->status, 200);

    // parseFeatureList filters by the current language, so it is set here rather than left to
    // whatever ran before.
    quenvale::QVLanguageHelper::setCurrentLanguage(quenvale::kQVLanguageEnglish);
    engine::Array* units = quenvale::QVAdRequestManager::parseFeatureList(result->body);
    ASSERT_NE(units, nullptr);
    // New games of this game's kind first, then other new ones, then the rest; the game
    // for Chinese players only is left out in English.
    std::vector<std::string> ids;
    for (size_t i = 0; i < units->count(); ++i)
        ids.push_back(static_cast<quenvale::QVAdUnit*>(units->objectAtIndex(i))->getAppID()->getString());
    EXPECT_EQ(ids, (std::vector<std::string>{"com.quenvale.FruitParty", "com.quenvale.StarTiles",
                       "com.quenvale.LuckyDragon"}));
    auto* first = static_cast<quenvale::QVAdUnit*>(units->objectAtIndex(0));
    EXPECT_FLOAT_EQ(first->getPoints(), 49.5f); // 0.99 at 50 coins per unit of price
    EXPECT_EQ(first->getAppUrl()->getString(),
        "https://store.example/store/apps/details?id=com.quenvale.FruitParty");

    // The same body parsed again: in Chinese the fourth game stays in. The language outlives the
    // fixture, so it goes back to English afterwards.
    quenvale::QVLanguageHelper::setCurrentLanguage(quenvale::kQVLanguageChinese);
    EXPECT_EQ(quenvale::QVAdRequestManager::parseFeatureList(result->body)->count(), 4u);
    quenvale::QVLanguageHelper::setCurrentLanguage(quenvale::kQVLanguageEnglish);
}

TEST_F(LoopbackServerTest, EveryIconTheListNamesIsAPngOnTheServer)
{
    auto list = nlohmann::json::parse(get("/FeaturedGames/Featured-iPhone.txt")->body);
    ASSERT_EQ(list["FeaturedGames"].size(), 4u);
    for (const auto& game : list["FeaturedGames"]) {
        std::string url = game["IconUrl"];
        std::string prefix = server.getBaseUrl();
        // rfind from position 0 can match only at the start, which makes this a starts-with test.
        // The prefix is then cut off because get() takes a path, not a full URL.
        ASSERT_EQ(url.rfind(prefix, 0), 0u) << url;
        auto icon = get(url.substr(prefix.size()));
        ASSERT_TRUE(icon) << url;
        EXPECT_EQ(icon->status, 200) << url;
        // The furthest read below is word(20), which takes bytes 20 to 23, so the length is
        // checked before any of them is touched.
        ASSERT_GT(icon->body.size(), 24u) << url;
        EXPECT_EQ(icon->body.substr(1, 3), "PNG") << url;
        // The width and height of the IHDR chunk, big-endian.
        auto word = [&](size_t at) {
            // Each byte goes through uint8_t because a plain char may be signed, and its sign bits
            // would spill over the other bytes. A width of 96 is stored as 0, 0, 0, 96.
            return (uint8_t(icon->body[at]) << 24) | (uint8_t(icon->body[at + 1]) << 16)
                | (uint8_t(icon->body[at + 2]) << 8) | uint8_t(icon->body[at + 3]);
        };
        EXPECT_EQ(word(16), 96u);
        EXPECT_EQ(word(20), 96u);
    }
    EXPECT_EQ(get("/FeaturedGames/icons/com.other.Game_1.png")->status, 404);
}

// The server speaks https only, with a certificate that only its own authority vouches for:
// neither a plain-http client nor one trusting the system's store alone gets an answer.
TEST_F(LoopbackServerTest, SpeaksHttpsOnlyWithACertificateOfItsOwnAuthority)
{
    EXPECT_TRUE(get("/timestamp/default.asp"));
    httplib::Client plain("http://127.0.0.1:" + std::to_string(server.getPort()));
    plain.set_connection_timeout(2);
    auto plainAnswer = plain.Get("/timestamp/default.asp");
    // No answer at all and an error status both pass; only a 200 fails.
    EXPECT_FALSE(plainAnswer && plainAnswer->status == 200);
    httplib::SSLClient systemStoreOnly("127.0.0.1", server.getPort());
    systemStoreOnly.enable_server_certificate_verification(true);
    EXPECT_FALSE(systemStoreOnly.Get("/timestamp/default.asp"));
    LoopbackServer other([] { return kServerNow; }, "store.example");
    ASSERT_TRUE(other.start());
    EXPECT_NE(other.getAuthorityPem(), server.getAuthorityPem()) << "each server makes its own authority";
}

TEST(LoopbackServer, StopsAndFreesItsPort)
{
    LoopbackServer server([] { return 0.0; }, "store.example");
    ASSERT_TRUE(server.start());
    int port = server.getPort();
    EXPECT_GT(port, 0);
    server.stop();
    EXPECT_FALSE(server.isRunning());
    httplib::SSLClient client("127.0.0.1", port);
    client.set_connection_timeout(1);
    EXPECT_FALSE(client.Get("/timestamp/default.asp"));
}

TEST(LoopbackServer, ListensOnTheFirstFreePreferredPortAndNeverSharesOne)
{
    LoopbackServer first([] { return 1.0; }, "store.example");
    // None of these can be listened on as given: 0 and -5 are not above zero, and 70000 is past
    // 65535, the highest port.
    ASSERT_TRUE(first.start({0, -5, 70000}));
    const int taken = first.getPort();
    ASSERT_GT(taken, 0) << "no usable preference: any free port";

    LoopbackServer second([] { return 2.0; }, "store.example");
    ASSERT_TRUE(second.start({taken}));
    EXPECT_NE(second.getPort(), taken) << "a port another session listens on is left to it";
    const int freed = second.getPort();
    second.stop();

    LoopbackServer third([] { return 3.0; }, "store.example");
    // first still holds taken, so the choice falls to freed. The clocks differ to tell the servers
    // apart: 1.0 from first reads as 1000, while third would answer 3000.
    ASSERT_TRUE(third.start({taken, freed}));
    EXPECT_EQ(third.getPort(), freed) << "the next preference, free again after a stop";
    auto answer = trustingClient(first)->Get("/timestamp/default.asp");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, "{\"servertimestamp\":1000}") << "the first session still answers on its own port";
}
