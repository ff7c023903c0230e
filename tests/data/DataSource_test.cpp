/*
 * Drives the save file through the shared data source: what a fresh profile holds, what survives a
 * restart, and which save is used when the main file is damaged, incomplete or gone. A restart is
 * imitated by purging the data source, so that the next data() call loads from disk. Inside the
 * encrypted file a record is a marker dictionary with a class name and its fields, which lets the
 * tests forge saves with chosen content. Beside the save itself, the tests watch the .bak file
 * with the previous save and the .unreadable file with a damaged one.
 */
#include "data/DataSource.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include "config/BuildSettings.h"
#include "data/AppInfo.h"
#include "data/AppSetting.h"
#include "data/GameUser.h"
#include "data/IAPInfo.h"
#include "data/IAPProduct.h"
#include "data/IAPPurchasedInfo.h"
#include "economy/EconomyFixture.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "formats/QVCoder.h"
#include "formats/QVKeyedArchiver.h"
#include "formats/QVNumber.h"
#include "support/EndedProcess.h"

namespace {

class DataSourceTest : public economytest::EconomyFixture {
protected:
    static DataSource* data() { return DataSource::sharedDataSource(); }

    // The tests damage the file first and restart afterwards, so they rely on the purge writing
    // nothing. Records fetched before the restart must be fetched again through data().
    static void restart()
    {
        DataSource::purgeDataSource();
        engine::AutoreleasePool::getInstance()->drain();
    }

    /// Writes a save file whose records hold exactly the given fields.
    void writeSave(engine::Dictionary* records, const char* key = buildsettings::kSaveKey)
    {
        // Goes straight to the archiver and past the data source, so no backup is made: a .bak
        // file that a test has put in place stays as it is.
        ASSERT_TRUE(quenvale::QVKeyedArchiver::archiveDictionarytoFile(
            records, engine::String::create(key), engine::String::create(savePath())));
    }

    // Builds by hand the form a coder record takes in the file: the class under CodingClass, the
    // fields under CodingValue. Loading turns it into a QVCoder, which storedVersion further down
    // depends on.
    static engine::Dictionary* marker(engine::Dictionary* fields)
    {
        engine::Dictionary* record = engine::Dictionary::create();
        record->setObject(engine::String::create("QVCoder"), "CodingClass");
        record->setObject(fields, "CodingValue");
        return record;
    }

    // A file that can't be opened reads as an empty string, so callers that need it to exist have
    // to check that separately.
    std::string readFile(const std::string& path) const
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Truncation matters when a shorter text replaces a longer one, as in the cuts below. The
    // temporary stream closes at the end of the statement, so the bytes are written out before the
    // next load.
    void writeFile(const std::string& path, const std::string& bytes) const
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    /// The four records, the profile's entry being user.
    static engine::Dictionary* everyRecordWith(engine::Ref* user)
    {
        engine::Dictionary* records = engine::Dictionary::create();
        records->setObject(marker(engine::Dictionary::create()), "appInfo");
        records->setObject(marker(engine::Dictionary::create()), "appSetting");
        records->setObject(user, "gameUser");
        records->setObject(marker(engine::Dictionary::create()), "iapInfo");
        return records;
    }

    // The smallest profile that loads: the balance is required, other fields may be missing.
    static engine::Dictionary* balanceOnly(int coins)
    {
        engine::Dictionary* fields = engine::Dictionary::create();
        fields->setObject(quenvale::QVNumber::create(coins), "CoinsCount");
        return fields;
    }

    // Makes a new product on each call. Two calls with the same transaction id stand for the same
    // purchase, so a test can look up or remove an entry without keeping the object it added.
    static IAPProduct* purchase(const std::string& transactionId)
    {
        IAPProduct* product = IAPProduct::create();
        IAPPurchasedInfo* info = IAPPurchasedInfo::create();
        info->setTransactionId(engine::String::create(transactionId));
        product->setPurchasedInfo(info);
        return product;
    }
};

} // namespace

TEST_F(DataSourceTest, WithoutASaveFileEveryRecordStartsFreshAndNothingIsWritten)
{
    // Creating the data source and reading it must not create the file. The 100 coins and the
    // first-launch flag checked here are the signs by which later tests recognise a fresh profile.
    DataSource* fresh = data();
    EXPECT_EQ(fresh->getGameUser()->getCoinsCount(), 100);
    EXPECT_TRUE(fresh->getAppSetting()->getIsBackgroundSoundOn());
    EXPECT_TRUE(fresh->getAppSetting()->getIsEffectSoundOn());
    EXPECT_TRUE(fresh->getAppSetting()->getIsLocalNotificationOn());
    EXPECT_TRUE(fresh->getAppInfo()->getIsFirstLaunch());
    EXPECT_TRUE(fresh->getAppInfo()->getShouldGuide());
    EXPECT_EQ(fresh->getAppInfo()->getShowRatePlayTimes(), 5);
    EXPECT_EQ(fresh->getAppInfo()->getLocalAppVersion(), "1.0.0"); // from the platform
    EXPECT_EQ(fresh->getIAPInfo()->getPurchasedProducts(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(savePath()));
}

TEST_F(DataSourceTest, EveryRecordSurvivesARestart)
{
    DataSource* before = data();
    AppInfo* info = before->getAppInfo();
    info->setDidRate(true);
    // Within the limit of 20 that the setter applies, and different from the fresh value of 5, so
    // reading 15 later proves that it came from the file.
    info->setShowRatePlayTimes(15);
    info->setPlayGameTimes(7);
    info->setDidRemoveAd(true);
    info->setRemindRateReward(true);
    info->setIsFirstLaunch(false);
    info->setShouldGuide(false);
    before->getAppSetting()->setIsBackgroundSoundOn(false);
    before->getAppSetting()->setIsLocalNotificationOn(false);
    before->getAppSetting()->setShowAD(true);
    // 0.5 and 0.25 are exact in binary, so they can be compared for equality after the round trip.
    before->getAppSetting()->setMusicVolume(0.5f);
    before->getAppSetting()->setEffectVolume(0.25f);
    before->getAppSetting()->setIsReduceFlashingOn(true);
    before->getGameUser()->setCoinsCount(4321);
    before->getGameUser()->setDailyRewardStep(3);
    before->getIAPInfo()->addPurchasedProduct(purchase("GPA.1"));
    before->getIAPInfo()->addPurchasedProduct(purchase("GPA.2"));
    ASSERT_TRUE(before->save());

    restart();
    DataSource* after = data();
    EXPECT_TRUE(after->getAppInfo()->getDidRate());
    EXPECT_EQ(after->getAppInfo()->getShowRatePlayTimes(), 15);
    EXPECT_EQ(after->getAppInfo()->getPlayGameTimes(), 7);
    EXPECT_TRUE(after->getAppInfo()->getDidRemoveAd());
    EXPECT_TRUE(after->getAppInfo()->getRemindRateReward());
    EXPECT_FALSE(after->getAppInfo()->getIsFirstLaunch());
    EXPECT_FALSE(after->getAppInfo()->getShouldGuide());
    EXPECT_FALSE(after->getAppSetting()->getIsBackgroundSoundOn());
    EXPECT_TRUE(after->getAppSetting()->getIsEffectSoundOn());
    EXPECT_FALSE(after->getAppSetting()->getIsLocalNotificationOn());
    EXPECT_FALSE(after->getAppSetting()->getShowAD()); // not persisted
    EXPECT_EQ(after->getAppSetting()->getMusicVolume(), 0.5f);
    EXPECT_EQ(after->getAppSetting()->getEffectVolume(), 0.25f);
    EXPECT_TRUE(after->getAppSetting()->getIsReduceFlashingOn());
    EXPECT_EQ(after->getGameUser()->getCoinsCount(), 4321);
    EXPECT_EQ(after->getGameUser()->getDailyRewardStep(), 3);
    ASSERT_NE(after->getIAPInfo()->getPurchasedProducts(), nullptr);
    EXPECT_EQ(after->getIAPInfo()->getPurchasedProducts()->count(), 2u);
    EXPECT_TRUE(after->getIAPInfo()->isAlreadyGivenReward(purchase("GPA.2")));
    // The counterpart to the check before it: an id that was not bought must not be reported as
    // rewarded.
    EXPECT_FALSE(after->getIAPInfo()->isAlreadyGivenReward(purchase("GPA.3")));
}

// Each way a file can be damaged, with and without an earlier save behind it: the
// profile comes back from the earlier save when there is one, fresh otherwise, and the
// damaged file is kept aside rather than becoming the next save's backup.
TEST_F(DataSourceTest, AnUnreadableSaveFallsBackOnThePreviousSaveAndIsKeptAside)
{
    struct Case {
        const char* what;
        std::function<void()> damage;
        // True where the archiver is expected to report that it found no dictionary. False means
        // that the message is not checked, not that it must be absent.
        bool logsNoDic;
    };
    const Case cases[] = {
        {"another key", [this] { writeSave(engine::Dictionary::create(), "SomeOtherKeyEntirely"); }, true},
        {"tampered cipher text",
            [this] {
                std::string bytes = readFile(savePath());
                // The tag <string> is 8 characters long, so an offset of 20 from its start lands
                // on the 13th character of the text behind it.
                size_t at = bytes.find("<string>") + 20;
                // Swaps one letter for another, so the file is still a well-formed property list
                // and the damage shows up in the decrypted content alone.
                bytes[at] = bytes[at] == 'A' ? 'B' : 'A';
                writeFile(savePath(), bytes);
            },
            true},
        {"cut short", [this] { writeFile(savePath(), readFile(savePath()).substr(0, 150)); }, false},
        {"not a property list", [this] { writeFile(savePath(), "\x89PNG garbage"); }, false},
    };
    for (const Case& c : cases) {
        for (bool earlierSave : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (earlierSave ? ", with an earlier save" : ", first save"));
            // No data source is loaded at this point, so after the removal the next data() call
            // starts from nothing. Without this, the backup of the previous pass would serve the
            // case that must have none.
            for (const char* suffix : {"", ".bak"})
                std::filesystem::remove(savePath() + suffix);
            // Saving 555 and then 777 makes 555 the backup. Without the first save, 777 is the
            // sole save and damage to it leaves no profile to return to.
            if (earlierSave) {
                data()->getGameUser()->setCoinsCount(555);
                ASSERT_TRUE(data()->saveAndWait());
            }
            data()->getGameUser()->setCoinsCount(777);
            ASSERT_TRUE(data()->saveAndWait());
            c.damage();
            // Read before the restart, because loading moves the damaged file to its .unreadable
            // name.
            std::string damaged = readFile(savePath());
            restart();

            // Has to exist before the next data() call, since the load and its messages happen
            // inside that call.
            engine::LogCapture log;
            EXPECT_EQ(data()->getGameUser()->getCoinsCount(), earlierSave ? 555 : 100);
            EXPECT_EQ(data()->isLoadedFromBackup(), earlierSave);
            if (c.logsNoDic) {
                EXPECT_TRUE(log.contains("QVKeyedArchiver::unarchiveFromFile no dic found"));
            }
            EXPECT_TRUE(log.contains("could not be read"));
            EXPECT_EQ(readFile(savePath() + ".unreadable"), damaged);
            // With the damaged file out of the way, the next save has nothing under the main name
            // that it could turn into the backup.
            EXPECT_FALSE(std::filesystem::exists(savePath()));

            // The next save writes a readable file again and leaves the earlier save as it was.
            data()->getGameUser()->setCoinsCount(101);
            ASSERT_TRUE(data()->saveAndWait());
            if (earlierSave) {
                EXPECT_NE(readFile(savePath() + ".bak").find("<string>"), std::string::npos);
            }
            restart();
            EXPECT_EQ(data()->getGameUser()->getCoinsCount(), 101);
            EXPECT_FALSE(data()->isLoadedFromBackup());
            // Ends the pass without a loaded data source, as the next one deletes the files and
            // expects a new load.
            restart();
        }
    }
}

TEST_F(DataSourceTest, AFileLackingARecordOrTheBalanceIsUnreadableNotAnEmptyProfile)
{
    data()->getGameUser()->setCoinsCount(4321);
    ASSERT_TRUE(data()->saveAndWait());
    // Holds 4321 coins, while the forged profiles hold 9s. The balance after a load therefore
    // shows whether the backup or the forged file was used.
    const std::string good = readFile(savePath());
    // Fills in the number 9 for the three fields except the one named by key. Passing "TotalBet"
    // gives a profile with CoinsCount and TotalBonus at 9.
    auto userWithout = [](const char* key) {
        engine::Dictionary* fields = engine::Dictionary::create();
        for (const char* name : {"CoinsCount", "TotalBet", "TotalBonus"})
            if (std::string(name) != key)
                fields->setObject(quenvale::QVNumber::create(9), name);
        return fields;
    };
    struct Case {
        const char* what;
        std::function<engine::Dictionary*()> records;
    };
    const Case cases[] = {
        {"no balance", [&] { return everyRecordWith(marker(userWithout("CoinsCount"))); }},
        {"the balance as text",
            [&] {
                engine::Dictionary* fields = userWithout("CoinsCount");
                // The text "9" is not converted: a balance that is no number makes the file
                // unreadable, just as a missing one does.
                fields->setObject(engine::String::create("9"), "CoinsCount");
                return everyRecordWith(marker(fields));
            }},
        {"the profile not a record", [&] { return everyRecordWith(engine::String::create("not a record")); }},
        {"no purchase record",
            [&] {
                // This profile has its balance and would load, so the rejection is due to the
                // missing iapInfo record.
                engine::Dictionary* records = everyRecordWith(marker(userWithout("TotalBet")));
                records->removeObjectForKey("iapInfo");
                return records;
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The backup is written anew for each case, so that no case depends on what the load or
        // the restart before it did to the files.
        writeFile(savePath() + ".bak", good);
        writeSave(c.records());
        restart();
        EXPECT_EQ(data()->getGameUser()->getCoinsCount(), 4321);
        EXPECT_TRUE(data()->isLoadedFromBackup());
        restart();
    }
    // A profile that has its balance may miss other keys: they read as 0.
    writeSave(everyRecordWith(marker(userWithout("TotalBet"))));
    restart();
    EXPECT_FALSE(data()->isLoadedFromBackup());
    EXPECT_EQ(data()->getGameUser()->getCoinsCount(), 9);
    EXPECT_EQ(data()->getGameUser()->getTotalBet(), 0);
}

// What a kill between the two renames of an older rotation left: no file, the previous
// save as the backup and the whole newer one under its temporary name. The newer one wins;
// an unfinished temporary does not.
TEST_F(DataSourceTest, AKillBetweenTheRenamesOfASaveNeverLosesTheNewerWholeSave)
{
    data()->getGameUser()->setCoinsCount(600);
    ASSERT_TRUE(data()->saveAndWait());
    data()->getGameUser()->setCoinsCount(700);
    ASSERT_TRUE(data()->saveAndWait());
    // The temporary name carries the id of the process that wrote it. An id whose process has
    // ended marks the file as a leftover and not as a save still being written.
    const pid_t ended = endedProcess();
    const std::string newer = savePath() + "." + std::to_string(ended) + ".a1B2c3";
    const std::string unfinished = savePath() + "." + std::to_string(ended) + ".z9Y8x7";
    const struct {
        const char* what;
        std::string leftover;
        int coins;
    } cases[] = {{"whole", newer, 700}, {"cut short", unfinished, 600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // At this point the save holds 700 and the backup 600. The copy turns the save into the
        // leftover, and for the second case it is then cut to half its size.
        std::filesystem::copy_file(savePath(), c.leftover);
        if (c.leftover == unfinished)
            std::filesystem::resize_file(c.leftover, std::filesystem::file_size(c.leftover) / 2);
        // Must come after the copy. What remains is the backup with 600 and the leftover: a whole
        // leftover gives 700, a halved one is passed over and the backup gives 600.
        std::filesystem::remove(savePath());
        restart();
        EXPECT_EQ(data()->getGameUser()->getCoinsCount(), c.coins);
        // Recovering the balance once is not enough: a save and another restart must give the same
        // coins, so the leftover or the backup must not come back over the new file.
        ASSERT_TRUE(data()->saveAndWait());
        restart();
        EXPECT_EQ(data()->getGameUser()->getCoinsCount(), c.coins) << "the next save keeps it";
        // Back to the two saves for the next case.
        data()->getGameUser()->setCoinsCount(600);
        ASSERT_TRUE(data()->saveAndWait());
        data()->getGameUser()->setCoinsCount(700);
        ASSERT_TRUE(data()->saveAndWait());
    }
}

// A save keeps the file under its name at every instant: the old file is linked as the
// backup before the new one replaces it, so the two never share a moment of absence.
TEST_F(DataSourceTest, ASaveKeepsAWholeFileUnderItsNameThroughout)
{
    // The first save comes before the watcher starts, otherwise the time before the file exists
    // would count as missing.
    data()->getGameUser()->setCoinsCount(600);
    ASSERT_TRUE(data()->saveAndWait());
    // The flag and the counters are shared by both threads and are therefore atomic.
    std::atomic<bool> saving{true};
    std::atomic<long> missing{0}, looks{0};
    std::thread watcher([&] {
        while (saving) {
            struct stat info;
            // Adds 1 for each look at which the name can't be found. This checks that the file is
            // present, not what it contains.
            missing += ::stat(savePath().c_str(), &info) != 0;
            ++looks;
        }
    });
    // Each round replaces the file while the watcher polls without a pause, which gives 200
    // chances to catch a gap between the backup step and the replacement.
    for (int i = 0; i < 200; ++i) {
        data()->getGameUser()->setCoinsCount(700 + i);
        ASSERT_TRUE(data()->saveAndWait());
    }
    // Cleared before the join, since the watcher loops until it sees the flag and the join would
    // otherwise not return.
    saving = false;
    watcher.join();
    EXPECT_EQ(missing, 0) << "of " << looks << " looks";
}

TEST_F(DataSourceTest, FieldsMissingInsideARecordUseTheRecordsFallBacks)
{
    engine::Dictionary* appInfo = engine::Dictionary::create();
    appInfo->setObject(quenvale::QVNumber::create(30), "showRatePlayTimes");
    engine::Dictionary* records = everyRecordWith(marker(balanceOnly(250)));
    // Replaces the empty appInfo that everyRecordWith put there. Apart from showRatePlayTimes its
    // fields are missing, so the checks below show the values used in their place.
    records->setObject(marker(appInfo), "appInfo");
    // A volume out of its range (a hand-edited file) is held to it.
    engine::Dictionary* appSetting = engine::Dictionary::create();
    // The stored 7 comes back as 1, the upper end of the range.
    appSetting->setObject(quenvale::QVNumber::create(7), "effectVolume");
    records->setObject(marker(appSetting), "appSetting");
    writeSave(records);

    DataSource* loaded = data();
    // A missing flag reads as false in an existing save, although a profile without any file
    // starts with true.
    EXPECT_FALSE(loaded->getAppInfo()->getIsFirstLaunch()); // an old file: no first launch again
    EXPECT_FALSE(loaded->getAppInfo()->getShouldGuide());
    EXPECT_EQ(loaded->getAppInfo()->getShowRatePlayTimes(), 30); // read as stored, not capped
    EXPECT_TRUE(loaded->getAppSetting()->getIsBackgroundSoundOn());
    EXPECT_TRUE(loaded->getAppSetting()->getIsEffectSoundOn());
    // A save from before the volumes and calm lights plays as it did: full volume, lights as ever.
    EXPECT_EQ(loaded->getAppSetting()->getMusicVolume(), 1.f);
    EXPECT_EQ(loaded->getAppSetting()->getEffectVolume(), 1.f);
    EXPECT_FALSE(loaded->getAppSetting()->getIsReduceFlashingOn());
    EXPECT_EQ(loaded->getGameUser()->getCoinsCount(), 250);

    // Loading leaves 30 as it is, and setting the same 30 again does not apply the limit either.
    // Setting 25 is a real change, so it is limited to 20.
    loaded->getAppInfo()->setShowRatePlayTimes(30);
    EXPECT_EQ(loaded->getAppInfo()->getShowRatePlayTimes(), 30); // unchanged value: not stored
    loaded->getAppInfo()->setShowRatePlayTimes(25);
    EXPECT_EQ(loaded->getAppInfo()->getShowRatePlayTimes(), 20);
}

// The history is encoded once and reused: every change to it must still reach the file.
TEST_F(DataSourceTest, EveryChangeOfThePurchaseHistoryReachesTheNextSave)
{
    // Restarts first, so the ids come from the file and not from memory. The history is keyed by
    // transaction id, so its keys are the ids; no history at all gives an empty list.
    auto storedIds = [this] {
        restart();
        std::vector<std::string> ids;
        if (const engine::Dictionary* products = data()->getIAPInfo()->getPurchasedProducts())
            for (const auto& element : *products)
                ids.push_back(element.textKey);
        return ids;
    };
    data()->getIAPInfo()->addPurchasedProduct(purchase("GPA.1"));
    ASSERT_TRUE(data()->save());
    // Changes just the balance, so the second save can reuse the encoded history. GPA.1 must still
    // be in the file afterwards.
    data()->getGameUser()->setCoinsCount(1);
    ASSERT_TRUE(data()->save());
    EXPECT_EQ(storedIds(), std::vector<std::string>{"GPA.1"});

    // The restart inside storedIds means that this adds to a history loaded from disk, which must
    // be encoded again just like one built in memory.
    data()->getIAPInfo()->addPurchasedProduct(purchase("GPA.2"));
    ASSERT_TRUE(data()->save());
    EXPECT_EQ(storedIds(), (std::vector<std::string>{"GPA.1", "GPA.2"}));

    // The product passed in is a new object; the entry is found by its transaction id. A stale
    // encoding would bring GPA.1 back here.
    data()->getIAPInfo()->removePurchasedProduct(purchase("GPA.1"));
    ASSERT_TRUE(data()->save());
    EXPECT_EQ(storedIds(), std::vector<std::string>{"GPA.2"});
}

TEST_F(DataSourceTest, AnAppUpdateReplacesTheStoredVersionOnFirstLoad)
{
    auto storedVersion = [this] {
        engine::Dictionary* saved = quenvale::QVKeyedArchiver::unarchiveFromFile(
            engine::String::create(buildsettings::kSaveKey), engine::String::create(savePath()));
        auto* appInfo = saved ? engine::refCast<quenvale::QVCoder>(saved->objectForKey("appInfo")) : nullptr;
        engine::String* version = appInfo ? appInfo->decodeStringForKey("localAppVersion") : nullptr;
        return version ? version->getString() : std::string("<none>");
    };
    data()->saveAndWait();
    EXPECT_EQ(storedVersion(), "1.0.0");
    restart();

    // Changed while no data source is loaded: the load in the next line is what takes over the
    // platform's version.
    java.appVersion = "1.1.0";
    EXPECT_EQ(data()->getAppInfo()->getLocalAppVersion(), "1.1.0");
    // False because the load has already brought the version up to date and nothing is left to
    // change.
    EXPECT_FALSE(data()->getAppInfo()->updateVersion());
    EXPECT_EQ(storedVersion(), "1.0.0"); // loading writes nothing
    data()->saveAndWait();
    EXPECT_EQ(storedVersion(), "1.1.0");
}

TEST(IAPInfo, PurchasesNeedATransactionIdAndAreKeyedByIt)
{
    // Works on a record of its own, without the shared data source or a save file.
    IAPInfo* info = IAPInfo::create();
    IAPProduct* anonymous = IAPProduct::create(); // purchased info without a transaction id
    info->addPurchasedProduct(anonymous);
    info->addPurchasedProduct(nullptr);
    // Rejected purchases do not even create the history, so it is still null and not an empty
    // dictionary.
    EXPECT_EQ(info->getPurchasedProducts(), nullptr);
    EXPECT_FALSE(info->isAlreadyGivenReward(anonymous));

    IAPProduct* first = IAPProduct::create();
    IAPPurchasedInfo* paid = IAPPurchasedInfo::create();
    paid->setTransactionId(engine::String::create("T-1"));
    first->setPurchasedInfo(paid);
    info->addPurchasedProduct(first);
    // A second product with the same purchase information counts as already rewarded, and removing
    // it also removes the entry that the first one added.
    IAPProduct* again = IAPProduct::create();
    again->setPurchasedInfo(paid);
    EXPECT_TRUE(info->isAlreadyGivenReward(again));
    info->removePurchasedProduct(again);
    EXPECT_FALSE(info->isAlreadyGivenReward(first));
    // This test has no fixture, so it drains the pool itself to release the objects it created.
    engine::AutoreleasePool::getInstance()->drain();
}

namespace {

// What a restart made of a damaged file, told apart by the fields each save holds.
struct SweepCounts {
    int previous = 0; // the backup's profile
    int same = 0;     // the damaged file still read as the save it was
    int other = 0;    // a profile that is neither: values changed by the damage
    int fresh = 0;    // nothing left of either
};

} // namespace

// Every single-bit flip and every cut of a real save: with the previous save kept, no
// damage may leave a fresh profile, and most bring the previous one back.
TEST_F(DataSourceTest, EveryBitFlipAndEveryCutOfASaveLeavesThisSaveOrThePreviousOne)
{
    // Gives each save its own numbers: a bet of 9100 stores a bonus of 4550. Clearing the
    // first-launch flag matters too, since a fresh profile is recognised by having it set.
    auto fill = [this](int coins, int bet) {
        data()->getGameUser()->setCoinsCount(coins);
        data()->getGameUser()->setTotalBet(bet);
        data()->getGameUser()->setTotalBonus(bet / 2);
        data()->getAppInfo()->setIsFirstLaunch(false);
        ASSERT_TRUE(data()->saveAndWait());
    };
    // Added before the first fill, so that the purchase history is part of both the save and its
    // backup.
    data()->getIAPInfo()->addPurchasedProduct(purchase("GPA.1"));
    // The order decides the roles: the second call turns the save with 4321 coins into the backup
    // and leaves 5678 in the main file.
    fill(4321, 9000);
    fill(5678, 9100);
    const std::string save = readFile(savePath());
    const std::string backup = readFile(savePath() + ".bak");
    // Loads one damaged version and adds 1 to exactly one counter. Both files are written again
    // each time, because a load may move the damaged one away and must find the same backup.
    auto loadDamaged = [&](const std::string& bytes, SweepCounts& counts) {
        writeFile(savePath(), bytes);
        writeFile(savePath() + ".bak", backup);
        restart();
        GameUser* user = data()->getGameUser();
        const bool fromBackup = data()->isLoadedFromBackup();
        // Coming from the backup is not sufficient: the values must match as well, otherwise the
        // load counts as other.
        if (fromBackup && user->getCoinsCount() == 4321 && user->getTotalBet() == 9000)
            counts.previous += 1;
        else if (!fromBackup && user->getCoinsCount() == 5678 && user->getTotalBet() == 9100 &&
                 user->getTotalBonus() == 4550 && !data()->getAppInfo()->getIsFirstLaunch())
            counts.same += 1;
        else if (!fromBackup && user->getCoinsCount() == 100 && data()->getAppInfo()->getIsFirstLaunch())
            counts.fresh += 1;
        else
            counts.other += 1;
    };
    engine::LogCapture quiet;
    SweepCounts flips, cuts;
    for (size_t i = 0; i < save.size(); ++i) {
        std::string flipped = save;
        // Toggles the lowest bit of one byte, so 'A' (0x41) becomes '@' (0x40). Each byte gets a
        // damaged file of its own, which makes as many loads as the save has bytes.
        flipped[i] = static_cast<char>(flipped[i] ^ 1);
        loadDamaged(flipped, flips);
    }
    // Runs from an empty file up to a file that lacks just its last byte.
    for (size_t length = 0; length < save.size(); ++length)
        loadDamaged(save.substr(0, length), cuts);
    std::printf("bit flips of a %zu-byte save: %d the previous save, %d this save's balance and totals, %d other values, %d fresh\n"
                "cuts at every length: %d the previous save, %d this save, %d other values, %d fresh\n",
        save.size(), flips.previous, flips.same, flips.other, flips.fresh, cuts.previous, cuts.same, cuts.other,
        cuts.fresh);
    // A flip may change a value and still leave a readable file, so other values are printed but
    // not ruled out here. A fresh profile is, because a good backup was there on each load.
    EXPECT_EQ(flips.fresh, 0);
    EXPECT_GT(flips.previous, static_cast<int>(save.size()) / 2);
    EXPECT_EQ(cuts.fresh, 0);
    EXPECT_EQ(cuts.other, 0);
    // Stricter than for the flips: a shortened file must give one of the two saves in full, as
    // values from a partly read file would count as other.
    EXPECT_EQ(cuts.previous + cuts.same, static_cast<int>(save.size()));
}
