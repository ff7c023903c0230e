/*
 * Runs the tool's save commands on archives that the game's DataSource wrote or that a test built
 * by hand, then reads the result back through the tool, through the game's classes, or both.
 * DataSource is shared and keeps its profile in memory, so restart() has to come between writing a
 * save and expecting the game to load it from disk. Refused commands are held to a non-zero exit
 * code and a single error line with the expected reason; where a command could have written, the
 * save is also compared byte for byte.
 */
#include "SaveCommand.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include "ArchiveFile.h"
#include "RecordTree.h"
#include "ToolFolder.h"
#include "ToolRun.h"
#include "config/BuildSettings.h"
#include "data/AppInfo.h"
#include "data/AppSetting.h"
#include "data/DataSource.h"
#include "data/GameUser.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/platform/FolderLock.h"
#include "formats/QVCoder.h"
#include "formats/QVKeyedArchiver.h"
#include "formats/QVNumber.h"

using tooltest::runTool;
using tooltest::ToolRun;

namespace {

// Adds save-file helpers to ToolFolder, which supplies the folder and its path, file and restart
// helpers. gameSave goes through the game's setters and storeFields past them, so a test can start
// from a state of play or from values that play would not produce.
class SaveCommandTest : public tooltest::ToolFolder {
protected:
    /// Lets the game write its save with a few fields set, and returns the file's path.
    std::string gameSave(int coins, int rateModify)
    {
        GameUser* user = DataSource::sharedDataSource()->getGameUser();
        user->setCoinsCount(coins);
        user->setRateModify(rateModify);
        // No test here edits this field, so finding 321 again after an edit shows that the rest of
        // the profile came through.
        user->setTotalBet(321);
        DataSource::sharedDataSource()->getAppInfo()->setShouldGuide(false);
        EXPECT_TRUE(DataSource::sharedDataSource()->save());
        // Drops the profile held in memory. The next sharedDataSource() call then reads the file,
        // including whatever a test has changed in it by that time.
        restart();
        return DataSource::savePath();
    }

    /// Writes numbers into the profile record of a save as a damaged or hand-made file
    /// might hold them, past the game's own setters.
    static void storeFields(const std::string& path, const std::vector<std::pair<const char*, int>>& fields)
    {
        engine::String* key = engine::String::create(buildsettings::kSaveKey);
        engine::Dictionary* tree = quenvale::QVKeyedArchiver::unarchiveFromFile(key, engine::String::create(path));
        // A failed ASSERT returns from this helper alone, and the calling test runs on with the
        // file as it was. The macro also needs a function returning void, which is why nothing is
        // handed back.
        ASSERT_NE(tree, nullptr);
        auto* user = engine::refCast<quenvale::QVCoder>(tree->objectForKey("gameUser"));
        ASSERT_NE(user, nullptr);
        for (const auto& [field, value] : fields)
            user->getEncodeDic()->setObject(quenvale::QVNumber::create(int32_t(value)), field);
        // Unarchiving leaves each record as a QVCoder object, so the tree is turned back into its
        // archivable form before it is written over the same path.
        auto* archivable = engine::refCast<engine::Dictionary>(RecordTree::toArchivable(tree));
        ASSERT_TRUE(quenvale::QVKeyedArchiver::archiveDictionarytoFile(archivable, key, engine::String::create(path)));
    }

    // Returns the output of `save show` as JSON. When the tool fails, the failure is recorded and
    // a null value comes back, because parsing output that is not JSON would throw; looking up a
    // field in that null value gives null again, so the caller's comparisons fail without ending
    // the test.
    nlohmann::json show(const std::string& path, std::vector<std::string> extra = {})
    {
        std::vector<std::string> args = {"save", "show", path};
        args.insert(args.end(), extra.begin(), extra.end());
        ToolRun run = runTool(args);
        EXPECT_EQ(run.code, 0) << run.err;
        return run.code == 0 ? nlohmann::json::parse(run.out) : nlohmann::json();
    }
};

} // namespace

TEST_F(SaveCommandTest, AGameSaveRoundTripsThroughShowAndSetAndLoadsWithTheChangedValue)
{
    std::string save = gameSave(120, 17);
    nlohmann::json before = show(save);
    EXPECT_EQ(before["kind"], "save file");
    EXPECT_EQ(before["records"]["gameUser"]["CoinsCount"], 120);
    EXPECT_EQ(before["records"]["gameUser"]["RateModify"], 17);
    EXPECT_EQ(before["records"]["appInfo"]["shouldGuide"], false);

    ToolRun set = runTool({"save", "set", save, "gameUser.CoinsCount", "5000"});
    ASSERT_EQ(set.code, 0) << set.err;
    // The whole message is compared, not a part of it, because it tells the user where the
    // previous file went and that the game's .bak was not touched.
    EXPECT_EQ(set.out,
        "set gameUser.CoinsCount from 120 to 5000 in " + save + "\nthe file as it was is kept as " + save
            + ".before-edit-1; the game's own backup " + save + ".bak is left as it was\n");
    EXPECT_EQ(show(save + ".before-edit-1")["records"]["gameUser"]["CoinsCount"], 120);

    // Only that field changed, and the game itself loads it.
    nlohmann::json after = show(save);
    // The earlier JSON is patched with the one intended change and compared as a whole, so a field
    // that was lost, added or altered on the way would show up, whichever record it sits in.
    before["records"]["gameUser"]["CoinsCount"] = 5000;
    EXPECT_EQ(after, before);
    // This is the first use of the shared data since gameSave restarted it, so the values come
    // from the edited file.
    GameUser* user = DataSource::sharedDataSource()->getGameUser();
    EXPECT_EQ(user->getCoinsCount(), 5000);
    EXPECT_EQ(user->getRateModify(), 17);
    EXPECT_EQ(user->getTotalBet(), 321);
    EXPECT_FALSE(DataSource::sharedDataSource()->getAppInfo()->getShouldGuide());
}

TEST_F(SaveCommandTest, SetKeepsTheKindOfValueTheGameStored)
{
    std::string save = gameSave(100, 0);
    // The cases cover a truth value, a fraction, a whole number and a text. All are applied to the
    // same file in turn, so each edit also has to keep the ones before it.
    const struct {
        const char* path;
        const char* value;
    } accepted[] = {
        {"gameUser.Saved", "true"},
        {"gameUser.LastDailyRewardTime", "1709553600.5"},
        {"gameUser.DailyRewardStep", "4"},
        {"appInfo.localAppVersion", "2.0.1"},
        {"appSetting.isEffectSoundOn", "false"},
    };
    for (const auto& c : accepted) {
        ToolRun run = runTool({"save", "set", save, c.path, c.value});
        EXPECT_EQ(run.code, 0) << c.path << ": " << run.err;
    }
    // The game puts its own version in when it loads; the file holds the one written.
    EXPECT_EQ(show(save)["records"]["appInfo"]["localAppVersion"], "2.0.1");
    restart();
    DataSource* data = DataSource::sharedDataSource();
    EXPECT_TRUE(data->getGameUser()->getSaved());
    // The half is there to catch a narrower type on the way through tool, file and game: an
    // integer would drop it, and a float of this size moves in steps of 128.
    EXPECT_DOUBLE_EQ(data->getGameUser()->getLastDailyRewardTime(), 1709553600.5);
    EXPECT_EQ(data->getGameUser()->getDailyRewardStep(), 4);
    EXPECT_FALSE(data->getAppSetting()->getIsEffectSoundOn());
}

TEST_F(SaveCommandTest, AFieldTheFileLacksIsWrittenAsItsRecordWritesIt)
{
    // An old save without "VideoAvailableCount": the game would read 0 videos left. (A save
    // holds all four records; one that lacks any is unreadable.)
    engine::Dictionary* fields = engine::Dictionary::create();
    fields->setObject(quenvale::QVNumber::create(int32_t(250)), "CoinsCount");
    engine::Dictionary* plain = engine::Dictionary::create();
    for (const char* record : {"appInfo", "appSetting", "gameUser", "iapInfo"}) {
        engine::Dictionary* marker = engine::Dictionary::create();
        // In the archive a record is a dictionary naming its class under CodingClass and holding
        // its fields under CodingValue. The three records other than gameUser get no fields at
        // all.
        marker->setObject(engine::String::create("QVCoder"), "CodingClass");
        marker->setObject(std::string(record) == "gameUser" ? fields : engine::Dictionary::create(), "CodingValue");
        plain->setObject(marker, record);
    }
    // The name has to be the one the game loads from, since the last two checks read this file
    // through DataSource.
    std::string save = pathOf("userdata.bin");
    ASSERT_TRUE(quenvale::QVKeyedArchiver::archiveDictionarytoFile(plain, engine::String::create(buildsettings::kSaveKey),
                                                                   engine::String::create(save)));
    ToolRun check = runTool({"save", "check", save});
    EXPECT_NE(check.out.find("gameUser.VideoAvailableCount"), std::string::npos) << check.out;

    ToolRun set = runTool({"save", "set", save, "gameUser.VideoAvailableCount", "10"});
    ASSERT_EQ(set.code, 0) << set.err;
    EXPECT_NE(set.out.find("from absent to 10"), std::string::npos) << set.out;
    EXPECT_EQ(show(save)["records"]["gameUser"]["VideoAvailableCount"], 10);
    EXPECT_EQ(DataSource::sharedDataSource()->getGameUser()->getVideoAvailableCount(), 10);
    // The coins were not part of the edit, so 250 shows that the game loaded this file and did not
    // start a fresh profile, which would hold 100.
    EXPECT_EQ(DataSource::sharedDataSource()->getGameUser()->getCoinsCount(), 250);
}

TEST_F(SaveCommandTest, OutWritesTheChangedCopyAndLeavesTheOriginal)
{
    std::string save = gameSave(42, 3);
    std::string original = readFile(save);
    std::string copy = pathOf("restored.bin");
    ToolRun run = runTool({"save", "set", save, "gameUser.CoinsCount", "1000", "--out", copy});
    ASSERT_EQ(run.code, 0) << run.err;
    // Bytes are compared, not parsed values, so even a rewrite of the original with the same
    // content but another encoding would fail.
    EXPECT_EQ(readFile(save), original);
    EXPECT_EQ(show(copy)["records"]["gameUser"]["CoinsCount"], 1000);
}

TEST_F(SaveCommandTest, BadInputIsOneClearLineAndTheFileIsLeftAsItWas)
{
    std::string save = gameSave(77, 5);
    std::string original = readFile(save);
    std::string damaged = pathOf("damaged.bin");
    // Half of a real save followed by plain text: it begins as the game's file does, yet the
    // property list is never closed.
    writeFile(damaged, original.substr(0, original.size() / 2) + "tail");
    std::string garbage = pathOf("garbage.bin");
    // The space after \x02 ends the escape. A hexadecimal digit in its place would be read as part
    // of the number.
    writeFile(garbage, "\x01\x02 not a property list");
    std::string wrongCipher = pathOf("wrong.bin");
    // A well-formed property list with an entry under the archiver's key, so parsing succeeds and
    // the refusal has to come from the deciphering step.
    writeFile(wrongCipher, "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>kQVKeyedArchiverKey</key>"
                           "<string>AAAAAAAAAAAA</string></dict></plist>");
    // Each case stops at a different point: opening the file, finding the path, reading the value
    // or writing the result. "lots" is no number at all, while 2147483648 is a number one above
    // the largest signed 32-bit integer, so the two give different reasons. A truth value takes
    // the words true and false, not 1, and a path has to end at a field, not at a record.
    const struct {
        std::vector<std::string> args;
        const char* reason;
    } cases[] = {
        {{"save", "show", pathOf("absent.bin")}, "there is no such file"},
        {{"save", "check", garbage}, "not a property list"},
        {{"save", "check", damaged}, "does not open"},
        {{"save", "show", wrongCipher}, "does not decipher"},
        {{"save", "show", save, "--key", "NotTheKey"}, "with the given key"},
        {{"save", "set", save, "gameUser.NoSuchField", "1"}, "unknown path"},
        {{"save", "set", save, "nothing.CoinsCount", "1"}, "unknown path"},
        {{"save", "set", save, "gameUser.CoinsCount", "lots"}, "bad value"},
        {{"save", "set", save, "gameUser.CoinsCount", "2147483648"}, "cannot set"},
        {{"save", "set", save, "gameUser.Saved", "1"}, "give true or false"},
        {{"save", "set", save, "gameUser", "1"}, "holds a record"},
        {{"save", "set", save, "gameUser.CoinsCount", "1", "--out", pathOf("no/such/folder.bin")}, "cannot write"},
        {{"save", "set", save, "gameUser.CoinsCount"}, "VALUE"},
        {{"save", "frobnicate", save}, ""},
    };
    for (const auto& c : cases) {
        ToolRun run = runTool(c.args);
        EXPECT_NE(run.code, 0) << c.args[1] << " " << c.args.back();
        EXPECT_EQ(run.errorLines(), 1u) << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    }
    // One comparison after the loop is enough: a write by any of the cases would still show here,
    // since none of them should have changed the file.
    EXPECT_EQ(readFile(save), original);
}

TEST_F(SaveCommandTest, CheckSaysWhatTheGameWouldDoWithTheFile)
{
    std::string save = gameSave(15, 20);
    ToolRun run = runTool({"save", "check", save});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("opens with the build's save key: a save file"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("entries: appInfo (record) appSetting (record) gameUser (record) iapInfo (record)"),
              std::string::npos);
    EXPECT_NE(run.out.find("go on with this profile"), std::string::npos);
    EXPECT_NE(run.out.find("coins 15, odds modifier 20, rescue round still due"), std::string::npos) << run.out;
    // The game writes every field that its records know, so a fresh save must not be reported as
    // lacking one.
    EXPECT_EQ(run.out.find("missing"), std::string::npos) << run.out;

    // A stored modifier above the cap is read as it is; a damaged bonus day starts the week
    // again; each value no play reaches is named.
    storeFields(save, {{"RateModify", 25}, {"DailyRewardStep", -3}, {"CoinsCount", -5}});
    ToolRun damaged = runTool({"save", "check", save});
    EXPECT_NE(damaged.out.find("above 20"), std::string::npos) << damaged.out;
    EXPECT_NE(damaged.out.find("daily bonus day 1 next"), std::string::npos) << damaged.out;
    for (const char* outside : {"gameUser.RateModify is 25, outside the game's 0 to 20",
             "gameUser.DailyRewardStep is -3, outside the game's 0 to 6",
             "gameUser.CoinsCount is -5, outside the game's 0 to 2147483647"})
        EXPECT_NE(damaged.out.find(outside), std::string::npos) << damaged.out;

    // An archive without a profile record: the game starts afresh.
    engine::Dictionary* plain = engine::Dictionary::create();
    // The archive opens with the save key, so check succeeds; what is missing is the gameUser
    // record, and the verdict must be about that, not about a file that cannot be read.
    plain->setObject(engine::String::create("x"), "appSetting");
    std::string bare = pathOf("bare.bin");
    ASSERT_TRUE(quenvale::QVKeyedArchiver::archiveDictionarytoFile(plain, engine::String::create(buildsettings::kSaveKey),
                                                                   engine::String::create(bare)));
    ToolRun fresh = runTool({"save", "check", bare});
    EXPECT_NE(fresh.out.find("fresh profile"), std::string::npos) << fresh.out;
    EXPECT_NE(fresh.out.find("coins 100"), std::string::npos) << fresh.out;
}

TEST_F(SaveCommandTest, ThePromotionKitsFileOpensWithItsOwnKey)
{
    engine::Dictionary* plain = engine::Dictionary::create();
    // This file holds plain values directly at the top, an array and a number, with no record
    // markers around them.
    engine::Array* rewarded = engine::Array::create();
    rewarded->addObject(engine::String::create("com.example.one"));
    plain->setObject(rewarded, "rewardedUnitIDs");
    plain->setObject(quenvale::QVNumber::create(int32_t(2)), "featureGameIndex");
    std::string kit = pathOf("qvadkitdata.bin");
    ASSERT_TRUE(quenvale::QVKeyedArchiver::archiveDictionarytoFile(plain, engine::String::create(buildsettings::kAdKitKey),
                                                                   engine::String::create(kit)));
    // No --key is given, so the tool itself has to find out which of the game's keys opens the
    // file; the kind it reports follows from that.
    nlohmann::json shown = show(kit);
    EXPECT_EQ(shown["kind"], "promotion kit's file");
    EXPECT_EQ(shown["records"]["featureGameIndex"], 2);
    ToolRun check = runTool({"save", "check", kit});
    EXPECT_NE(check.out.find("1 games already rewarded"), std::string::npos) << check.out;
    // A number in the path picks an element of an array, counted from 0. The next show also proves
    // that the file was written back with the key it was opened with.
    ASSERT_EQ(runTool({"save", "set", kit, "rewardedUnitIDs.0", "com.example.two"}).code, 0);
    EXPECT_EQ(show(kit)["records"]["rewardedUnitIDs"][0], "com.example.two");
}

TEST_F(SaveCommandTest, EveryDamagedCopyOfAGameSaveOpensAsTheGameWouldOrFailsWithOneLine)
{
    // The fuzz targets run this for hours (scripts/fuzz-game); here, a few hundred damaged
    // copies of a real save and the fuzz seeds, with the same oracle.
    std::string save = gameSave(1234, 9);
    std::string original = readFile(save);
    std::vector<std::string> copies;
    // Flips one bit in every fifth byte and keeps the length. As 5 and 8 share no factor, the bit
    // number at % 8 runs through 0, 5, 2, 7, 4, 1, 6, 3, so eight copies in a row touch each bit
    // position once.
    for (size_t at = 0; at < original.size(); at += 5)
        copies.push_back(original.substr(0, at) + char(original[at] ^ (1 << (at % 8))) + original.substr(at + 1));
    // Adds at most 25 shortened copies, beginning with an empty file. For a save of 1000 bytes the
    // step is 41 and the lengths run 0, 41, up to 984. The + 1 keeps the step above zero for a
    // file under 25 bytes, where the loop would otherwise not end.
    for (size_t length = 0; length < original.size(); length += original.size() / 25 + 1)
        copies.push_back(original.substr(0, length));
    for (const char* seed : {"/fuzz/seeds/fuzz_archive/save.bin", "/fuzz/seeds/fuzz_archive/small.bin"})
        copies.push_back(readFile(std::string(JUBILORA_SOURCE_DIR) + seed));
    std::string damaged = pathOf("damaged.bin");
    int opened = 0;
    for (const std::string& bytes : copies) {
        writeFile(damaged, bytes);
        // The game's own archiver is the oracle: whether it gets a tree from these bytes decides
        // what the tool must answer, so no copy needs an expected result of its own.
        bool gameOpens = quenvale::QVKeyedArchiver::unarchiveFromFile(engine::String::create(buildsettings::kSaveKey),
                                                                      engine::String::create(damaged)) != nullptr;
        ToolRun run = runTool({"save", "check", damaged});
        // Success or a plain refusal with exit code 1 and one line are the two permitted outcomes.
        // Any other code, or a second error line, stops the test at that copy.
        ASSERT_TRUE(run.code == 0 || (run.code == 1 && run.errorLines() == 1)) << run.code << ": " << run.err;
        EXPECT_EQ(run.code == 0, gameOpens) << run.out << run.err;
        opened += run.code == 0;
    }
    // Base64 and the property list shrug off some flips; most copies do not open.
    EXPECT_GT(opened, 0);
    EXPECT_LT(opened, int(copies.size()) / 2);
}

TEST_F(SaveCommandTest, CheckTellsWhatTheGamesOwnLoadThenDoes)
{
    // The coins tell which profile was loaded: 640 is the save itself, 555 the backup and 100 a
    // fresh start. A save without its iapInfo record is given up whole, so its 640 coins are lost
    // although its profile record is intact.
    const struct {
        const char* name;
        const char* dropRecord;
        bool backup;
        int coins;
        const char* verdict;
    } cases[] = {
        {"complete", nullptr, false, 640, "go on with this profile"},
        {"no purchases record", "iapInfo", false, 100, "lacks the iapInfo record"},
        {"no purchases record, a backup beside it", "iapInfo", true, 555, "go on with the backup beside it"},
        {"no profile", "gameUser", false, 100, "start a fresh profile"},
    };
    for (const auto& c : cases) {
        // Clears the profile in memory first and the folder after it, so that neither the save nor
        // the backup of the previous case can be picked up in this one.
        restart();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::string save = DataSource::savePath();
        if (c.backup) {
            gameSave(555, 1);
            // Moving the file away leaves nothing at the save's own path, so the 640-coin save
            // that follows has no earlier file to turn into a backup and the one with 555 coins
            // stays in place.
            std::filesystem::rename(save, quenvale::QVKeyedArchiver::backupPath(save));
        }
        gameSave(640, 2);
        if (c.dropRecord) {
            engine::Dictionary* tree = quenvale::QVKeyedArchiver::unarchiveFromFile(
                engine::String::create(buildsettings::kSaveKey), engine::String::create(save));
            ASSERT_TRUE(tree);
            tree->removeObjectForKey(c.dropRecord);
            engine::Dictionary* plain = engine::Dictionary::create();
            // Wraps each remaining record by hand in the marker form that the archive stores,
            // since the tree read back holds QVCoder objects. Going through the tree keeps the
            // remaining records as the game wrote them.
            for (const engine::Dictionary::Element& element : *tree) {
                auto* coder = engine::refCast<quenvale::QVCoder>(element.value.get());
                engine::Dictionary* marker = engine::Dictionary::create();
                marker->setObject(engine::String::create("QVCoder"), "CodingClass");
                marker->setObject(coder->getEncodeDic(), "CodingValue");
                plain->setObject(marker, element.textKey);
            }
            ASSERT_TRUE(quenvale::QVKeyedArchiver::archiveDictionarytoFile(
                plain, engine::String::create(buildsettings::kSaveKey), engine::String::create(save)));
        }
        ToolRun check = runTool({"save", "check", save});
        ASSERT_EQ(check.code, 0) << c.name << ": " << check.err;
        EXPECT_NE(check.out.find(c.verdict), std::string::npos) << c.name << "\n" << check.out;
        // The comma closes the number: without it, "coins 100" would also be found in "coins
        // 1000".
        EXPECT_NE(check.out.find("coins " + std::to_string(c.coins) + ","), std::string::npos) << c.name << "\n"
                                                                                               << check.out;
        restart();
        // The tool's prediction was taken before this load. After the restart the game reads the
        // same folder, and both have to arrive at the same coins.
        EXPECT_EQ(DataSource::sharedDataSource()->getGameUser()->getCoinsCount(), c.coins) << c.name;
    }
}

// The tool edits files the game owns: it must never leave the game without its own saves,
// nor write what no play can reach, nor write under a running game.
TEST_F(SaveCommandTest, TwoEditsInPlaceKeepTheGamesBackupAndEachFileTheyReplaced)
{
    std::string save = gameSave(120, 5);
    // The game's second save makes its backup: the first save, at 120 coins.
    DataSource::sharedDataSource()->getGameUser()->setCoinsCount(130);
    // After this save the .bak holds 120 coins and the save itself 130. The two files differ, so
    // the checks below can tell which of them was kept where.
    ASSERT_TRUE(DataSource::sharedDataSource()->save());
    restart();
    std::string gameBackup = readFile(save + ".bak");
    ASSERT_FALSE(gameBackup.empty());
    std::string gameSaved = readFile(save);

    // The first edit sets aside the game's file with 130 coins as .before-edit-1 and writes 5000;
    // the second sets aside that result as .before-edit-2 and writes 6000. The number goes up with
    // each edit, so a later one never replaces the game's own file, and .bak stays at 120
    // throughout.
    ASSERT_EQ(runTool({"save", "set", save, "gameUser.CoinsCount", "5000"}).code, 0);
    ASSERT_EQ(runTool({"save", "set", save, "gameUser.CoinsCount", "6000"}).code, 0);
    EXPECT_EQ(readFile(save + ".bak"), gameBackup);
    EXPECT_EQ(readFile(save + ".before-edit-1"), gameSaved);
    EXPECT_EQ(show(save + ".before-edit-2")["records"]["gameUser"]["CoinsCount"], 5000);
    EXPECT_EQ(show(save)["records"]["gameUser"]["CoinsCount"], 6000);
}

TEST_F(SaveCommandTest, RefusesValuesNoPlayReachesAndTargetsThatAreNoFile)
{
    std::string save = gameSave(120, 5);
    std::string original = readFile(save);
    std::filesystem::create_directories(folder / "a-folder");
    // A negative value has to reach the range check and not be mistaken for an option. Every
    // number here fits the field's type, so it is the range of play that refuses it: 7 is one past
    // the last daily step, as the steps count from 0 to 6.
    const struct {
        std::vector<std::string> args;
        const char* reason;
    } cases[] = {
        {{"save", "set", save, "gameUser.CoinsCount", "-5"}, "the game plays with 0 to 2147483647"},
        {{"save", "set", save, "gameUser.RateModify", "70"}, "the game plays with 0 to 20"},
        {{"save", "set", save, "gameUser.RateModify", "-3"}, "the game plays with 0 to 20"},
        {{"save", "set", save, "gameUser.DailyRewardStep", "7"}, "the game plays with 0 to 6"},
        {{"save", "set", save, "gameUser.CoinsCount", "1", "--out", pathOf("a-folder")}, "it is a directory"},
    };
    for (const auto& c : cases) {
        ToolRun run = runTool(c.args);
        EXPECT_NE(run.code, 0) << c.args[3] << " " << c.args[4];
        EXPECT_EQ(run.errorLines(), 1u) << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    }
    EXPECT_EQ(readFile(save), original);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "a-folder"));
    // The refusal has to come before anything is moved aside; otherwise the folder would turn up
    // under a backup name.
    EXPECT_FALSE(std::filesystem::exists(pathOf("a-folder.bak")));
    // The edges of the range are the game's own values.
    EXPECT_EQ(runTool({"save", "set", save, "gameUser.RateModify", "20"}).code, 0);
    EXPECT_EQ(runTool({"save", "set", save, "gameUser.CoinsCount", "0"}).code, 0);
}

TEST_F(SaveCommandTest, AFolderTheGameHoldsIsRefusedWithTheGamesMessage)
{
    std::string save = gameSave(120, 5);
    std::string original = readFile(save);
    engine::FolderLock game;
    // The test holds the lock in the game's place, on the folder that contains the save. It can be
    // taken here because gameSave ended with a restart and left the folder free.
    ASSERT_EQ(game.lock(folder.string()), engine::FolderLock::Result::Locked);
    ToolRun run = runTool({"save", "set", save, "gameUser.CoinsCount", "5000"});
    EXPECT_NE(run.code, 0);
    EXPECT_EQ(run.errorLines(), 1u) << run.err;
    EXPECT_NE(run.err.find("the data folder " + folder.string() + " is in use by another jubilora"), std::string::npos)
        << run.err;
    EXPECT_EQ(readFile(save), original);
    // The lock held by the tool while it writes is the game's: once the game is gone the edit goes through.
    game.unlock();
    // The command is the one refused above, word for word, so the lock is the sole difference
    // between the two results.
    EXPECT_EQ(runTool({"save", "set", save, "gameUser.CoinsCount", "5000"}).code, 0);
}

TEST_F(SaveCommandTest, WhatIsNoFileIsNamedAndNeverReadWhole)
{
    std::string save = gameSave(120, 5);
    std::string fifo = pathOf("pipe");
    // Opening a FIFO for reading waits until someone opens it for writing, which nobody does here.
    // The tool has to look at the kind of file before it opens it, or this test would hang.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string huge = pathOf("huge.bin");
    {
        // Seeking to the limit and writing a single byte gives a file of kLargestArchive + 1 bytes
        // without writing the rest. The inner block closes the stream, so the full size is on disk
        // before the tool looks.
        std::ofstream out(huge, std::ios::binary);
        out.seekp(std::streamoff(ArchiveFile::kLargestArchive));
        out.put('x');
    }
    // /dev/zero never reaches an end, so reading it whole would not finish. The last case is a
    // readable archive of the wrong kind: it opens, and `config show` has to turn it down for what
    // it is.
    const struct {
        std::vector<std::string> args;
        const char* reason;
    } cases[] = {
        {{"save", "check", folder.string()}, "it is a directory"},
        {{"save", "check", fifo}, "it is a FIFO"},
        {{"save", "show", "/dev/zero"}, "it is a device"},
        {{"save", "check", huge}, "bytes, far more than any of the game's archives"},
        {{"save", "check", pathOf("absent.bin")}, "there is no such file"},
        {{"config", "show", save}, "is a save file, not the configuration archive"},
    };
    for (const auto& c : cases) {
        ToolRun run = runTool(c.args);
        EXPECT_NE(run.code, 0) << c.args.back();
        EXPECT_EQ(run.errorLines(), 1u) << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    }
}
