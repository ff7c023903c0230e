/*
 * Runs the tool's config build and config show commands on the shipped configuration source and on
 * damaged inputs, and checks exit codes, error lines and the tables that come out. Good input goes
 * the whole way round: source to archive, archive back to JSON, and archive into the game's own
 * GameConfig. Faulty tables come from sourceWith(), which changes a parsed copy of the source and
 * writes it into the test's folder. GameConfig and FileUtils are shared by the process, so the
 * test that redirects them puts them back.
 */
#include "ConfigCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "RecordTree.h"
#include "ToolFolder.h"
#include "ToolRun.h"
#include "config/GameConfig.h"
#include "engine/base/Dictionary.h"
#include "engine/platform/FileUtils.h"

using nlohmann::ordered_json;
using tooltest::runTool;
using tooltest::ToolRun;

namespace {

const std::string kShippedSource = std::string(JUBILORA_ASSET_SOURCE_DIR) + "/config/GameCfg.json";

// ordered_json compares members in order, so a result equal to these tables has also kept the
// order of the source.
ordered_json shippedTables()
{
    std::ifstream in(kShippedSource);
    return ordered_json::parse(in)["archive"];
}

class ConfigCommandTest : public tooltest::ToolFolder {
protected:
    /// The shipped source with one change, written beside the test.
    std::string sourceWith(const std::function<void(ordered_json&)>& change)
    {
        // Parsed anew on each call, so the change of one case never adds to that of the case
        // before.
        std::ifstream in(kShippedSource);
        ordered_json document = ordered_json::parse(in);
        // The change gets the Coins table alone, which is why the paths in the tests start at
        // Discount_0 or Discount_1.
        change(document["archive"]["IAPProductCfg_android"]["Coins"]);
        std::string path = pathOf("GameCfg.json");
        // dump(2) gives each member a line of its own, so a reported line number can be checked
        // against one field. The temporary stream closes at the end of the statement, so the file
        // is complete before the tool opens it.
        std::ofstream(path) << document.dump(2);
        return path;
    }
};

} // namespace

TEST_F(ConfigCommandTest, TheShippedSourceBuildsAnArchiveTheGameReads)
{
    std::filesystem::create_directories(folder / "GameCfg");
    std::string archive = pathOf("GameCfg/GameCfg.bin");
    ToolRun build = runTool({"config", "build", kShippedSource, "--out", archive});
    ASSERT_EQ(build.code, 0) << build.err;

    ToolRun show = runTool({"config", "show", archive});
    ASSERT_EQ(show.code, 0) << show.err;
    EXPECT_EQ(ordered_json::parse(show.out), shippedTables());

    // The game's own configuration loads it at launch.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<std::string> searchPaths = files->getSearchPaths();
    // Replaces the whole list instead of adding to it, so an archive under the former paths cannot
    // be loaded in place of the one just built.
    files->setSearchPaths({folder.string() + "/"});
    GameConfig::sharedGameConfig()->decryptGameCfg();
    // Turned into JSON before the second decryptGameCfg(), so the comparison sees what came out of
    // the built archive.
    ordered_json android = RecordTree::toJson(GameConfig::sharedGameConfig()->getIAPProductCfg_android());
    // The paths go back before the reload, or the reload would read this test's archive again and
    // leave it to later tests.
    files->setSearchPaths(searchPaths);
    GameConfig::sharedGameConfig()->decryptGameCfg();
    EXPECT_EQ(android, shippedTables()["IAPProductCfg_android"]);
}

TEST_F(ConfigCommandTest, TheArchiveTheAssetGeneratorShipsShowsTheSameTables)
{
    ToolRun show = runTool({"config", "show", std::string(JUBILORA_ASSET_DIR) + "/GameCfg/GameCfg.bin"});
    ASSERT_EQ(show.code, 0) << show.err;
    EXPECT_EQ(ordered_json::parse(show.out), shippedTables());
}

TEST_F(ConfigCommandTest, EachFaultOfASourceIsALineNamingItsLineAndField)
{
    // Each case breaks one field. The field is a path below IAPProductCfg_android, or its tail,
    // and the reason is a fragment the message must hold. Erasing pack 5 of 6, for example, must
    // be reported as 5 packs against 6.
    const struct {
        std::function<void(ordered_json&)> change;
        std::string field;
        std::string reason;
    } cases[] = {
        {[](ordered_json& coins) { coins["Discount_0"][1]["USDPrice"] = -1; },
         "Discount_0[1].USDPrice", "above 0, not -1"},
        {[](ordered_json& coins) { coins["Discount_0"][0]["USDPrice"] = "0.99"; },
         "Discount_0[0].USDPrice", "not \"0.99\""},
        {[](ordered_json& coins) { coins["Discount_1"][2]["RewardNumber"] = 0; },
         "Discount_1[2].RewardNumber", "above 0, not 0"},
        {[](ordered_json& coins) { coins["Discount_0"][4].erase("RewardNumber"); },
         "Discount_0[4].RewardNumber", "not missing"},
        {[](ordered_json& coins) { coins["Discount_1"][0]["OriginRewardNumber"] = 0; },
         "Discount_1[0].OriginRewardNumber", "before the discount"},
        {[](ordered_json& coins) { coins.erase("Discount_1"); }, "Coins.Discount_1", "missing"},
        {[](ordered_json& coins) { coins["Discount_1"].erase(5); }, "Coins.Discount_1", "holds 5 packs but Discount_0 holds 6"},
        {[](ordered_json& coins) { coins["Discount_1"][3]["ProductID"] = coins["Discount_0"][3]["ProductID"]; },
         "Discount_1[3].ProductID", "already the identifier"},
        {[](ordered_json& coins) { coins["Discount_0"][2]["ProductID"] = ""; }, "Discount_0[2].ProductID", "identifier"},
        {[](ordered_json& coins) { coins["Discount_0"][2]["RemoveAds"] = "yes"; }, "Discount_0[2].RemoveAds", "true or false"},
    };
    for (const auto& c : cases) {
        std::string source = sourceWith(c.change);
        std::string archive = pathOf("out.bin");
        ToolRun run = runTool({"config", "build", source, "--out", archive});
        EXPECT_NE(run.code, 0) << c.field;
        ASSERT_EQ(run.errorLines(), 1u) << run.err;
        EXPECT_NE(run.err.find("archive.IAPProductCfg_android."), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.field + ": "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        // A refused source leaves no archive behind. All cases share this output path, so a
        // leftover would show up in the next case too.
        EXPECT_FALSE(std::filesystem::exists(archive)) << c.field;
        // The line named is the field's own (or, for a missing one, its record's).
        size_t colon = run.err.find(':', run.err.find(".json")), next = run.err.find(':', colon + 1);
        // The number stands between the first two colons after ".json": in "GameCfg.json:12:
        // archive..." the text cut out is "12".
        int line = std::stoi(run.err.substr(colon + 1, next - colon - 1));
        std::ifstream in(source);
        std::string text;
        // Lines count from 1: after as many reads as the number says, text holds the named line.
        for (int i = 0; i < line && std::getline(in, text); ++i) {
        }
        // Keeps what follows the last dot or bracket: "Discount_0[1].USDPrice" gives "USDPrice",
        // and "Coins.Discount_1" gives "Discount_1".
        std::string key = c.field.substr(c.field.find_last_of(".]") + 1);
        // A missing field has no line of its own to hold its key, so those cases skip this check.
        if (c.reason.find("missing") == std::string::npos && !key.empty()) {
            EXPECT_NE(text.find("\"" + key + "\""), std::string::npos) << c.field << " at line " << line << ": " << text;
        }
    }
}

TEST_F(ConfigCommandTest, SeveralFaultsAreAllListedInTheirFilesOrder)
{
    // The repeated identifier is expected at pack 4, the later of the two, since pack 1 is met
    // first.
    std::string source = sourceWith([](ordered_json& coins) {
        coins["Discount_0"][1]["USDPrice"] = 0;
        coins["Discount_0"][3]["RewardNumber"] = -5;
        coins["Discount_1"][4]["ProductID"] = coins["Discount_1"][1]["ProductID"];
    });
    ToolRun run = runTool({"config", "build", source, "--out", pathOf("out.bin")});
    EXPECT_NE(run.code, 0);
    ASSERT_EQ(run.errorLines(), 3u) << run.err;
    size_t price = run.err.find("Discount_0[1].USDPrice"), reward = run.err.find("Discount_0[3].RewardNumber"),
           id = run.err.find("Discount_1[4].ProductID");
    EXPECT_LT(price, reward);
    EXPECT_LT(reward, id);
}

TEST_F(ConfigCommandTest, ASourceThatIsNoJsonOrAnArchiveThatDoesNotOpenIsOneLine)
{
    std::string broken = pathOf("broken.json");
    writeFile(broken, "{\n  \"archive\": {\n    \"RateDic\": [1, 2\n");
    std::string notArchive = pathOf("GameCfg.bin");
    writeFile(notArchive, "plain text");
    // In turn: broken JSON, an absent source, a file that is no archive, an absent archive, and a
    // build without --out.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"config", "build", broken, "--out", pathOf("out.bin")},
          {"config", "build", pathOf("absent.json"), "--out", pathOf("out.bin")},
          {"config", "show", notArchive},
          {"config", "show", pathOf("absent.bin")},
          {"config", "build", kShippedSource}}) {
        ToolRun run = runTool(args);
        EXPECT_NE(run.code, 0) << args[2];
        EXPECT_EQ(run.errorLines(), 1u) << run.err;
    }
    ToolRun run = runTool({"config", "build", broken, "--out", pathOf("out.bin")});
    EXPECT_NE(run.err.find("broken.json:4: not JSON"), std::string::npos) << run.err;
}

// Brackets nested far past any table of the configuration are refused at once, whole
// texts of them included, before any parser builds the tree.
TEST_F(ConfigCommandTest, ASourceNestedFarDeeperThanAnyTableIsRefusedAtItsLine)
{
    std::string deep = pathOf("deep.json");
    writeFile(deep,
        "{\"archive\": {\"RateDic\": \"[[[[\",\n \"x\": " + std::string(200000, '[') + std::string(200000, ']') + "}}");
    ToolRun run = runTool({"config", "build", deep, "--out", pathOf("out.bin")});
    EXPECT_NE(run.code, 0);
    EXPECT_EQ(run.errorLines(), 1u) << run.err;
    EXPECT_NE(run.err.find("deep.json:2: nested more than 64 levels deep"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(pathOf("out.bin")));
}
