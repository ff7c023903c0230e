/*
 * Runs promo check on promotion lists from files and from loopback servers, and compares its
 * report with what the game would do: which entries are kept, their ranking and pay, and whether
 * their icons decode. Most tests start from kList, written out by listFile() or served after
 * withServer() has pointed its icons at the server; check() runs the tool and parses its JSON
 * report. The HTTP client is shared by the process, so tests that change its cap or its
 * authorities set them back. For damaged lists the game's own parser decides the expected result.
 */
#include "PromoCommand.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cairo.h>
#include <chrono>

#include <nlohmann/json.hpp>
#include <string>
#include <sys/stat.h>
#include <thread>

#include "ToolFolder.h"
#include "ToolRun.h"
#include "engine/network/HttpClient.h"
#include "engine/network/LoopbackHttpServer.h"
#include "support/TestCertificates.h"
#include "promo/QVAdRequestManager.h"

using nlohmann::json;
using tooltest::runTool;
using tooltest::ToolRun;

namespace {

// Eight entries, known in the tests by their index from 0. They cover a price above the cap (1),
// the game's own id (2), a non-object (3), a price that is a number and not a text (4), a
// Chinese-only game (5), an app that can be named as installed (6) and a repeated id (7). ICON is
// a placeholder that withServer() replaces.
constexpr const char* kList = R"({"FeaturedGames": [
    {"AppID": "com.a", "Name": "A", "IsNew": "1", "AppType": "1", "Price": "0.99", "IconUrl": "ICON/a.png", "IconVersion": "3", "AppUrl": "market://a"},
    {"AppID": "com.b", "Name": "B", "IsNew": "0", "AppType": "2", "Price": "12.5", "IconUrl": "ICON/b.png", "AppUrl": "market://b"},
    {"AppID": "com.quenvale.Jubilora", "Name": "Own", "IsNew": "1", "AppType": "2", "IconUrl": "ICON/own.png", "AppUrl": "x"},
    "not an entry",
    {"AppID": "com.c", "Name": "C", "IsNew": "1", "AppType": "2", "Price": 3, "IconUrl": "ICON/c.png", "AppUrl": "market://c"},
    {"AppID": "com.zh", "Name": "Zh", "IsOnlyChinese": "1", "IconUrl": "ICON/zh.png", "AppUrl": "market://zh"},
    {"AppID": "com.installed", "Name": "I", "IconUrl": "ICON/i.png", "AppUrl": "market://i"},
    {"AppID": "com.a", "Name": "A again", "IconUrl": "ICON/a.png", "AppUrl": "market://a"}
]})";

// A small picture (3 x 2), so a fetched icon decodes as the game would decode it.
std::string pngPicture()
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 3, 2);
    std::string bytes;
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            // Cairo takes a plain function pointer, so the lambda can capture nothing and the
            // string comes in through closure. The data may arrive in several pieces, hence
            // append.
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    cairo_surface_destroy(surface);
    return bytes;
}

class PromoCommandTest : public tooltest::ToolFolder {
protected:
    std::string listFile(const std::string& body)
    {
        // One fixed path, so a second call in the same test writes over the list of the first.
        std::string path = pathOf("Featured-Android.txt");
        writeFile(path, body);
        return path;
    }

    json check(const std::vector<std::string>& args)
    {
        std::vector<std::string> line = {"promo", "check"};
        line.insert(line.end(), args.begin(), args.end());
        line.insert(line.end(), {"--format", "json"});
        ToolRun run = runTool(line);
        // An ASSERT cannot stand in a function that returns a value, so a failed run is recorded
        // here and gives null JSON, in which the callers find no entries.
        EXPECT_EQ(run.code, 0) << run.err;
        return run.code == 0 ? json::parse(run.out) : json();
    }

    static std::string withServer(std::string body, const std::string& url)
    {
        // "ICON/a.png" becomes the server's url followed by "/icons/a.png". The search minds case,
        // so the IconUrl keys and the new "/icons" do not match. The body is a copy, and kList
        // keeps its placeholders.
        for (size_t at = body.find("ICON"); at != std::string::npos; at = body.find("ICON", at))
            body.replace(at, 4, url + "/icons");
        return body;
    }
};

} // namespace

TEST_F(PromoCommandTest, SaysForEachEntryWhetherTheGameKeepsItAndWhy)
{
    json report = check({listFile(kList), "--installed", "com.installed"});
    // The reason is a fragment to look for. For kept entries it is empty, which is found in any
    // text, so only the kept flag counts there. Entry 7 is kept although it repeats the id of
    // entry 0.
    const struct {
        size_t index;
        bool kept;
        const char* reason;
    } expected[] = {{0, true, ""},           {1, true, ""},          {2, false, "own game"}, {3, false, "not an object"},
                    {4, true, ""},           {5, false, "language"}, {6, false, "installed"}, {7, true, ""}};
    // Stops here on a wrong count, before the loop reads entries by index.
    ASSERT_EQ(report["entries"].size(), 8u);
    for (const auto& e : expected) {
        const json& entry = report["entries"][e.index];
        EXPECT_EQ(entry["kept"], e.kept) << e.index;
        EXPECT_NE(entry["reason"].get<std::string>().find(e.reason), std::string::npos) << e.index << ": " << entry;
    }
    // A Chinese reader keeps the Chinese-only game; an uninstalled app stays.
    json chinese = check({listFile(kList), "--language", "zh"});
    EXPECT_EQ(chinese["entries"][5]["kept"], true);
    EXPECT_EQ(chinese["entries"][6]["kept"], true);
}

TEST_F(PromoCommandTest, RanksNewGamesAndGamesOfThisKindFirstWithWhatEachPays)
{
    json report = check({listFile(kList), "--installed", "com.installed"});
    std::vector<std::string> order;
    for (const json& unit : report["ranking"])
        order.push_back(unit["app_id"]);
    // New and of kind 2 (C), new (A), then old of kind 2 (B), then the rest (A again).
    EXPECT_EQ(order, (std::vector<std::string>{"com.c", "com.a", "com.b", "com.a"}));
    const json& c = report["ranking"][0];
    const json& a = report["ranking"][1];
    const json& b = report["ranking"][2];
    // Price given as a JSON number reads as absent: no points.
    EXPECT_EQ(c["points"], 0);
    // Both prices fit 50 points for each unit of price: 0.99 gives 49.5, and 12.5, lowered to 10,
    // gives 500. The coins drop the fraction, so 49.5 points pay 49.
    EXPECT_NEAR(a["points"].get<double>(), 49.5, 1e-4);
    EXPECT_EQ(a["coins"], 49);
    // A price above 10 is lowered to 10.
    EXPECT_EQ(b["points"], 500);
    EXPECT_EQ(b["coins"], 500);
    EXPECT_EQ(a["icon_url"], "ICON/a.png");
    // The file name joins the app id and the entry's IconVersion, here com.a and 3.
    EXPECT_EQ(a["icon_file"], "<kit>/com.a_3.png");
    // All warnings go into one string, so each fragment is found whichever warning holds it and in
    // whatever order they come.
    std::string warnings = report["warnings"].dump();
    for (const char* warning : {"entry 3 is not an object", "entry 4 (com.c): Price is 3, not a text",
                                "entry 1 (com.b): Price 12.5 is above 10", "entry 7 (com.a) repeats entry 0",
                                "the game's own id"})
        EXPECT_NE(warnings.find(warning), std::string::npos) << warning << " in " << warnings;
}

TEST_F(PromoCommandTest, WhatTheGameWouldNotTakeAsAListIsOneClearLine)
{
    // In turn: an array at the top, an object without FeaturedGames, a list cut short, an empty
    // file, and bytes that are not UTF-8.
    for (const char* body : {"[{\"AppID\": \"com.a\"}]", "{\"Games\": []}", "{\"FeaturedGames\": [", "", "\xff\xfe"}) {
        ToolRun run = runTool({"promo", "check", listFile(body)});
        EXPECT_NE(run.code, 0) << body;
        EXPECT_EQ(run.errorLines(), 1u) << run.err;
        EXPECT_NE(run.err.find("is not a promotion list"), std::string::npos) << run.err;
    }
    // Here the list is absent, the language or the format is not a supported one, or no list is
    // given at all.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"promo", "check", pathOf("absent.txt")},
          {"promo", "check", listFile(kList), "--language", "fr"},
          {"promo", "check", listFile(kList), "--format", "xml"},
          {"promo", "check"}}) {
        ToolRun run = runTool(args);
        EXPECT_NE(run.code, 0) << args.back();
        EXPECT_EQ(run.errorLines(), 1u) << run.err;
    }
}

TEST_F(PromoCommandTest, AUrlIsFetchedWithItsIconsThroughTheGamesClient)
{
    LoopbackHttpServer server;
    std::string body;
    // The handler holds body by reference and reads it at each request. It has to, because the
    // icon URLs need the server's address, which is put in only after start().
    server.routes().Get("/FeaturedGames/Featured-Android.txt",
                        [&body](const httplib::Request&, httplib::Response& res) { res.set_content(body, "text/plain"); });
    server.routes().Get("/icons/a.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(pngPicture(), "image/png");
    });
    server.routes().Get("/icons/b.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("not a picture", "image/png");
    });
    server.routes().Get("/missing.txt", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    server.start();
    body = withServer(kList, server.url());

    json report = check({server.url() + "/FeaturedGames/Featured-Android.txt"});
    ASSERT_EQ(report["ranking"].size(), 5u);
    std::map<std::string, std::string> fetched;
    // Keyed by name and not by id, since both entries of com.a are in the ranking and one would
    // replace the other.
    for (const json& unit : report["ranking"])
        fetched[unit["name"]] = unit["icon_fetch"];
    EXPECT_EQ(fetched["A"], "fetched, a 3 x 2 picture");
    EXPECT_NE(fetched["B"].find("no picture"), std::string::npos) << fetched["B"];
    // No route serves c.png, so the server has no such icon. One icon that decodes is enough for
    // the check to succeed, as check() expects.
    EXPECT_NE(fetched["C"].find("not fetched"), std::string::npos) << fetched["C"];

    ToolRun missing = runTool({"promo", "check", server.url() + "/missing.txt"});
    EXPECT_NE(missing.code, 0);
    EXPECT_EQ(missing.errorLines(), 1u) << missing.err;
    EXPECT_NE(missing.err.find("cannot fetch"), std::string::npos) << missing.err;
}

// Over https the server's certificate is checked: one signed by an authority only the
// command line names is believed only with --trust-ca.
TEST_F(PromoCommandTest, AnHttpsListIsBelievedOnlyThroughTheSystemStoreOrTheGivenAuthority)
{
    // The certificates are made with the openssl command line; if that failed, its own output is
    // shown here in place of puzzling TLS errors later.
    ASSERT_TRUE(testsupport::testCertificates().ok()) << testsupport::testCertificates().error;
    LoopbackHttpServer server(LoopbackHttpServer::Scheme::Https);
    std::string body;
    server.routes().Get("/list.txt", [&body](const httplib::Request&, httplib::Response& res) {
        res.set_content(body, "text/plain");
    });
    server.routes().Get("/icons/a.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(pngPicture(), "image/png");
    });
    server.start();
    body = withServer(kList, server.url());
    // Runs before the command with --trust-ca, which adds the authority to the shared client and
    // would make this one succeed.
    ToolRun untrusted = runTool({"promo", "check", server.url() + "/list.txt"});
    EXPECT_NE(untrusted.code, 0);
    EXPECT_NE(untrusted.err.find("certificate"), std::string::npos) << untrusted.err;
    ToolRun trusted =
        runTool({"promo", "check", server.url() + "/list.txt", "--trust-ca", testsupport::testCertificates().authorityFile});
    // Takes the test authority out of the shared client again, so neither the next command nor a
    // later test trusts it.
    engine::HttpClient::getInstance()->setExtraCertificateAuthorities("");
    EXPECT_EQ(trusted.code, 0) << trusted.err;
    EXPECT_NE(trusted.out.find("fetched, a 3 x 2 picture"), std::string::npos) << trusted.out;
    // The promotion list serves as a file that exists but holds no certificate.
    ToolRun noCertificate = runTool({"promo", "check", server.url() + "/list.txt", "--trust-ca", listFile(kList)});
    EXPECT_NE(noCertificate.code, 0);
    EXPECT_NE(noCertificate.err.find("--trust-ca: no certificate"), std::string::npos) << noCertificate.err;
}

TEST_F(PromoCommandTest, AnAnswerBeyondTheClientsCapIsRefusedAsTheGameRefusesIt)
{
    LoopbackHttpServer server;
    server.routes().Get("/big.txt", [](const httplib::Request&, httplib::Response& res) {
        // Spaces after the closing brace are valid JSON, so the list itself is acceptable and only
        // its size, over 4096 bytes against a cap of 1024, gets it refused.
        res.set_content(std::string(kList) + std::string(4096, ' '), "text/plain");
    });
    server.start();
    engine::HttpClient* client = engine::HttpClient::getInstance();
    size_t cap = client->getMaxBodySize();
    client->setMaxBodySize(1024);
    ToolRun run = runTool({"promo", "check", server.url() + "/big.txt"});
    // The old cap returns before the checks, so later fetches in this process are not held to 1024
    // bytes.
    client->setMaxBodySize(cap);
    EXPECT_NE(run.code, 0);
    EXPECT_EQ(run.errorLines(), 1u) << run.err;
    EXPECT_NE(run.err.find("cannot fetch"), std::string::npos) << run.err;
}

TEST_F(PromoCommandTest, EveryDamagedListIsReadAsTheGameReadsItOrRefusedWithOneLine)
{
    // The fuzz targets run this for hours (scripts/fuzz-game); here, the list with single
    // characters dropped or changed, and the fuzz seeds.
    const std::string list = kList;
    std::vector<std::string> bodies;
    // Every third character is damaged in two ways: left out, and replaced by a quote. At 0 the
    // first body lacks its opening brace and the second starts with a quote in its place.
    for (size_t at = 0; at < list.size(); at += 3) {
        bodies.push_back(list.substr(0, at) + list.substr(at + 1));
        bodies.push_back(list.substr(0, at) + "\"" + list.substr(at + 1));
    }
    for (const char* seed : {"/fuzz/seeds/fuzz_json/promotion-entry.json", "/fuzz/seeds/fuzz_json/escapes.json",
                             "/fuzz/seeds/fuzz_json/save.json"})
        bodies.push_back(readFile(std::string(JUBILORA_SOURCE_DIR) + seed));
    int read = 0;
    for (const std::string& body : bodies) {
        ToolRun run = runTool({"promo", "check", listFile(body), "--format", "json"});
        // Success, or code 1 with exactly one error line, are the only endings allowed; any other
        // code stops the test.
        ASSERT_TRUE(run.code == 0 || (run.code == 1 && run.errorLines() == 1)) << run.code << ": " << run.err;
        // The game's parser is the measure: the tool must accept a body exactly when the parser
        // returns a list.
        bool gameTakesIt = quenvale::QVAdRequestManager::parseFeatureList(body) != nullptr;
        EXPECT_EQ(run.code == 0, gameTakesIt) << body;
        if (run.code == 0) {
            // With exceptions turned off, parse() marks bad text as discarded, so a broken report
            // fails the check instead of throwing out of the test.
            EXPECT_FALSE(json::parse(run.out, nullptr, false).is_discarded());
        }
        read += run.code == 0;
    }
    // Without this the test would also pass if the tool and the game refused every body.
    EXPECT_GT(read, 10);
}

TEST_F(PromoCommandTest, ANameThatIsNotUtf8IsShownNotRefused)
{
    // Found by fuzz_tool_promo_check: the game's reader takes bytes that are not UTF-8 in a
    // text, and JSON output must show them rather than fail on a list the game accepts.
    std::string body = R"({"FeaturedGames": [{"AppID": "com.a", "Name": "Fruit )" + std::string("\xff\xfe") +
                       R"( Party", "IconUrl": "u", "AppUrl": "a"}]})";
    // Confirms the premise first: the game does accept this list, so the tool has no ground to
    // refuse it.
    ASSERT_TRUE(quenvale::QVAdRequestManager::parseFeatureList(body));
    for (const char* format : {"json", "table"}) {
        ToolRun run = runTool({"promo", "check", listFile(body), "--format", format});
        EXPECT_EQ(run.code, 0) << format << ": " << run.err;
    }
    json report = check({listFile(body)});
    // Each of the two stray bytes becomes one U+FFFD, which is EF BF BD in UTF-8, so the name
    // shows two of them.
    EXPECT_EQ(report["ranking"][0]["name"], "Fruit \xEF\xBF\xBD\xEF\xBF\xBD Party");
}

// A list the tool cannot read at once, a server that never answers and a list whose alert
// could show no icon each end the check with one line and a failure, never a wait.
TEST_F(PromoCommandTest, AFifoAHangingServerAndAListWithoutAShowableIconFail)
{
    std::string fifo = pathOf("Featured-Android.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Nobody writes to the fifo, so an ordinary open for reading would block; the tool has to see
    // that it is no regular file before it reads.
    ToolRun pipe = runTool({"promo", "check", fifo});
    EXPECT_NE(pipe.code, 0);
    EXPECT_EQ(pipe.errorLines(), 1u) << pipe.err;
    EXPECT_NE(pipe.err.find("not a file"), std::string::npos) << pipe.err;

    // Declared before the server, so it is destroyed after it and the handler's reference stays
    // valid while the server lives.
    std::atomic<bool> released{false};
    LoopbackHttpServer server;
    server.routes().Get("/hangs.txt", [&released](const httplib::Request&, httplib::Response& res) {
        // Holds the answer for at most 500 waits of 10 ms, about 5 seconds, and checks the flag
        // between waits so that it can end early.
        for (int wait = 0; wait < 500 && !released; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        res.set_content("{}", "text/plain");
    });
    std::string body;
    server.routes().Get("/FeaturedGames/Featured-Android.txt",
        [&body](const httplib::Request&, httplib::Response& res) { res.set_content(body, "text/plain"); });
    server.routes().Get("/icons/b.png",
        [](const httplib::Request&, httplib::Response& res) { res.set_content("not a picture", "image/png"); });
    server.start();
    ToolRun hung = runTool({"promo", "check", server.url() + "/hangs.txt", "--timeout", "1"});
    // Lets the handler return at once, so it does not keep the server busy for the rest of its
    // wait.
    released = true;
    EXPECT_NE(hung.code, 0);
    EXPECT_EQ(hung.errorLines(), 1u) << hung.err;
    EXPECT_NE(hung.err.find("cannot fetch"), std::string::npos) << hung.err;

    // Every icon is missing or no picture: the report is written, then the check fails.
    body = withServer(kList, server.url());
    // b.png is served but does not decode, and the other icons have no route, so not one can be
    // shown.
    ToolRun blind = runTool({"promo", "check", server.url() + "/FeaturedGames/Featured-Android.txt"});
    EXPECT_NE(blind.code, 0);
    EXPECT_EQ(blind.errorLines(), 1u) << blind.err;
    EXPECT_NE(blind.err.find("no icon of"), std::string::npos) << blind.err;
    EXPECT_NE(blind.out.find("no picture"), std::string::npos) << blind.out;

    // A list naming no icon at all fails from a file too.
    ToolRun none = runTool({"promo", "check", listFile(R"({"FeaturedGames": [{"AppID": "com.a", "AppUrl": "x"}]})")});
    EXPECT_NE(none.code, 0);
    EXPECT_NE(none.err.find("names an icon"), std::string::npos) << none.err;
}
