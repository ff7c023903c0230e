/*
 * Saves a dictionary holding a Profile through QVKeyedArchiver into a temporary folder, reads it
 * back and checks both the result and the log lines. On disk a save is a property list with one
 * entry under kQVKeyedArchiverKey; once read, the Profile appears as a QVCoder, from which a new
 * Profile can fill its fields. The tests on refused and failed writes first store a good save and
 * then check that it is still there. Objects are shared through the autorelease pool, which is
 * drained after each test.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>
#include <sys/resource.h>

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/platform/PropertyList.h"
#include "engine/platform/TemporaryFolder.h"
#include "formats/QVCoder.h"
#include "formats/QVCoding.h"
#include "formats/QVEncryptRC4.h"
#include "formats/QVKeyedArchiver.h"
#include "formats/QVNumber.h"

using namespace engine;
using namespace quenvale;

namespace {

// A record shaped like the player profile: numbers, a time, a flag and a name.
class Profile : public QVCoding {
public:
    // The pool owns the new object, so callers keep a plain pointer and must not delete it. It
    // stays valid until TearDown drains the pool.
    static Profile* create()
    {
        auto* profile = new Profile();
        profile->autorelease();
        return profile;
    }
    // The key strings are the contract with initWithCoder and with coinsIn, which asks for
    // CoinsCount by name. Renaming one means changing it in each place that reads it.
    void encodeWithCoder(QVCoder* coder) override
    {
        coder->encodeIntForKey(coins, "CoinsCount");
        coder->encodeDoubleForKey(lastGetCoinTime, "LastGetCoinTime");
        coder->encodeBoolForKey(saved, "Saved");
        coder->encodeInt64ForKey(totalBet, "TotalBet");
        coder->encodeStringForKey(name, "Name");
    }
    void initWithCoder(QVCoder* coder) override
    {
        coins = coder->decodeIntForKey("CoinsCount");
        lastGetCoinTime = coder->decodeDoubleForKey("LastGetCoinTime");
        saved = coder->decodeBoolForKey("Saved");
        totalBet = coder->decodeInt64ForKey("TotalBet");
        // The default String gives getString an object to run on when the record has no Name.
        name = coder->decodeStringForKey("Name", String::create(""))->getString();
    }

    int coins = 0;
    double lastGetCoinTime = 0;
    bool saved = false;
    long long totalBet = 0;
    std::string name;
};

class QVKeyedArchiverTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::getInstance()->drain(); }

    // The name is appended with no separator in between, so folder.path has to end with one.
    String* path(const std::string& name) { return String::create(folder.path + name); }

    Dictionary* saveWithCoins(int coins)
    {
        Profile* profile = Profile::create();
        profile->coins = coins;
        // The half second is exact in a double, which lets the test compare with EXPECT_EQ. A
        // float near 1.7 billion moves in steps of 128 and would lose it.
        profile->lastGetCoinTime = 1700000123.5;
        profile->saved = true;
        // Larger than the 32-bit maximum of 2147483647, so a path that narrows the value to an int
        // would show up.
        profile->totalBet = 6000000000LL;
        // The escaped bytes are one three-byte UTF-8 character, so the name also checks text
        // outside ASCII.
        profile->name = "Spieler \xe6\xb0\xb4";
        Dictionary* save = Dictionary::create();
        save->setObject(profile, "gameUser");
        return save;
    }

    // Reads the count straight from the coder without building a Profile. An unreadable file, an
    // entry that is no coder and a missing count all give -1, a value that no test stores.
    int coinsIn(const std::string& name)
    {
        Dictionary* read = QVKeyedArchiver::unarchiveFromFile(key, path(name));
        QVCoder* coder = read ? refCast<QVCoder>(read->objectForKey("gameUser")) : nullptr;
        return coder ? coder->decodeIntForKey("CoinsCount", -1) : -1;
    }

    // Builds a file by hand so that a test can choose what lies under the archive key. A null
    // entry leaves the key out altogether.
    void writePlist(const std::string& name, Ref* entry)
    {
        Dictionary* file = Dictionary::create();
        if (entry)
            file->setObject(entry, "kQVKeyedArchiverKey");
        // A fatal assertion needs a void function and leaves only this helper; the calling test
        // runs on, already marked as failed.
        ASSERT_TRUE(PropertyList::writeDictionary(file, folder.path + name));
    }

    TemporaryFolder folder;
    String* key = String::create("QuenvaleTestSaveKey");
};

} // namespace

// Checks the file itself first and then the values read from it. The archiver does not return a
// Profile: the test gets a coder and has to call initWithCoder to rebuild one.
TEST_F(QVKeyedArchiverTest, RecordsComeBackAsCodersThatRebuildEqualFields)
{
    Dictionary* save = saveWithCoins(1250);
    Array* history = Array::create();
    // The number lies in a plain array outside any record, and has to come back as a QVNumber.
    history->addObject(QVNumber::create(static_cast<int32_t>(3)));
    save->setObject(history, "history");
    ASSERT_TRUE(QVKeyedArchiver::archiveDictionarytoFile(save, key, path("userdata.bin")));

    // The file holds one Base64 entry and nothing readable.
    std::string raw = folder.read("userdata.bin");
    // A key name is searched for because it would stand unchanged in the file if the text were
    // stored without the cipher.
    EXPECT_EQ(raw.find("CoinsCount"), std::string::npos);
    Dictionary* file = PropertyList::readDictionary(folder.path + "userdata.bin");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->count(), 1u);
    EXPECT_NE(refCast<String>(file->objectForKey("kQVKeyedArchiverKey")), nullptr);

    Dictionary* read = QVKeyedArchiver::unarchiveFromFile(key, path("userdata.bin"));
    ASSERT_NE(read, nullptr);
    auto* coder = refCast<QVCoder>(read->objectForKey("gameUser"));
    ASSERT_NE(coder, nullptr);
    Profile* rebuilt = Profile::create();
    rebuilt->initWithCoder(coder);
    EXPECT_EQ(rebuilt->coins, 1250);
    EXPECT_EQ(rebuilt->lastGetCoinTime, 1700000123.5);
    EXPECT_TRUE(rebuilt->saved);
    EXPECT_EQ(rebuilt->totalBet, 6000000000LL);
    EXPECT_EQ(rebuilt->name, "Spieler \xe6\xb0\xb4");
    auto* readHistory = refCast<Array>(read->objectForKey("history"));
    ASSERT_NE(readHistory, nullptr);
    EXPECT_EQ(refCast<QVNumber>(readHistory->objectAtIndex(0))->intValue(), 3);
}

// Each file or key is bad in a different way and each read gives null. The logs flag says whether
// the read got far enough to report that no dictionary was found.
TEST_F(QVKeyedArchiverTest, UnreadableFilesGiveNullWithALineOnlyWhenDeciphered)
{
    ASSERT_TRUE(QVKeyedArchiver::archiveDictionarytoFile(saveWithCoins(5), key, path("save.bin")));
    writePlist("empty.bin", String::create(""));
    writePlist("noentry.bin", nullptr);
    writePlist("number.bin", Integer::create(4));
    // Encrypted with the right key, so it deciphers properly and fails only because the text is an
    // array and not a dictionary.
    writePlist("array.bin", QVEncryptRC4::encrypt(String::create("[1,2]"), key));
    writePlist("garbage.bin", String::create("!!not base64 at all!!"));

    struct Case {
        const char* name;
        String* key;
        bool logs;
    };
    const Case cases[] = {
        {"missing.bin", key, false},
        {"empty.bin", key, false},
        {"noentry.bin", key, false},
        {"number.bin", key, false},
        {"save.bin", String::create("AnotherKey"), true},
        {"array.bin", key, true},
        {"garbage.bin", key, true},
    };
    for (const Case& entry : cases) {
        // A new capture for each case keeps the lines of one read from being counted in the next.
        LogCapture capture;
        EXPECT_EQ(QVKeyedArchiver::unarchiveFromFile(entry.key, path(entry.name)), nullptr)
            << entry.name;
        EXPECT_EQ(capture.countContaining("QVKeyedArchiver::unarchiveFromFile no dic found"),
                  entry.logs ? 1u : 0u)
            << entry.name;
        // Together with the check above, this proves that the expected line is the only one
        // logged.
        EXPECT_EQ(capture.getLines().size(), entry.logs ? 1u : 0u) << entry.name;
    }
    // The file is the good save from the start of the test, so the null result comes from the
    // missing key alone.
    EXPECT_EQ(QVKeyedArchiver::unarchiveFromFile(nullptr, path("save.bin")), nullptr);
}

// The good save holds 77 coins and the refused saves hold other data, so reading 77 at the end
// shows that none of them reached the file.
TEST_F(QVKeyedArchiverTest, RefusedWritesLeaveTheOldFile)
{
    ASSERT_TRUE(QVKeyedArchiver::archiveDictionarytoFile(saveWithCoins(77), key, path("u.bin")));
    {
        LogCapture capture;
        EXPECT_FALSE(QVKeyedArchiver::archiveDictionarytoFile(nullptr, key, path("u.bin")));
        EXPECT_FALSE(QVKeyedArchiver::archiveDictionarytoFile(saveWithCoins(1), nullptr, path("u.bin")));
        EXPECT_FALSE(QVKeyedArchiver::archiveDictionarytoFile(saveWithCoins(1), key, nullptr));
        // Each call above passes null for a different argument, and each has to log its own line.
        EXPECT_EQ(capture.countContaining("QVKeyedArchiver::archiveDictionarytoFile param can't be NULL"), 3u);
    }
    {
        // Deeper than JSON's nesting limit: the text cannot be made.
        Dictionary* deep = Dictionary::create();
        // The variable deep stays on the outermost dictionary while inner walks down, so 600
        // passes build a chain of 601 dictionaries.
        Dictionary* inner = deep;
        for (int i = 0; i < 600; ++i) {
            Dictionary* next = Dictionary::create();
            inner->setObject(next, "d");
            inner = next;
        }
        LogCapture capture;
        EXPECT_FALSE(QVKeyedArchiver::archiveDictionarytoFile(deep, key, path("u.bin")));
        EXPECT_EQ(capture.getLines(), std::vector<std::string>{"Json encode error"});
    }
    EXPECT_EQ(coinsIn("u.bin"), 77);
}

// Covers writes that fail in the file system, after the arguments were accepted: first a folder
// that does not exist, then a write cut short.
TEST_F(QVKeyedArchiverTest, FailedWritesReportFalseAndKeepTheOldSave)
{
    ASSERT_TRUE(QVKeyedArchiver::archiveDictionarytoFile(saveWithCoins(900), key, path("u.bin")));
    std::string before = folder.read("u.bin");
    {
        LogCapture capture;
        EXPECT_FALSE(QVKeyedArchiver::archiveDictionarytoFile(saveWithCoins(1), key,
                                                               path("no/such/folder/u.bin")));
        EXPECT_EQ(capture.getLines().size(), 1u);
    }
    {
        // A disk that fills up in the middle of the save (the file size limit stands in
        // for it, and holds even for root).
        auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit previous{};
        getrlimit(RLIMIT_FSIZE, &previous);
        // Copying the old limits keeps the hard limit as it was. Only the soft one is lowered, so
        // it can be raised again without special rights.
        rlimit tiny = previous;
        tiny.rlim_cur = 64;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
        LogCapture capture;
        bool written = QVKeyedArchiver::archiveDictionarytoFile(saveWithCoins(2), key, path("u.bin"));
        // The limit and the handler are put back before the result is checked. A failed assertion
        // would leave the test early, and the limit applies to the whole process, including later
        // writes by the test runner.
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
        EXPECT_FALSE(written);
        ASSERT_EQ(capture.getLines().size(), 1u);
        EXPECT_NE(capture.getLines()[0].find("u.bin"), std::string::npos);
    }
    EXPECT_EQ(folder.read("u.bin"), before);
    EXPECT_EQ(coinsIn("u.bin"), 900);
    EXPECT_EQ(folder.entryCount(""), 1u);  // no temporary file left behind
}

// The background writer builds the file on its own thread from the JSON pieces: the bytes
// must be exactly those of the synchronous writer, whatever the split of the pieces.
TEST_F(QVKeyedArchiverTest, ABackgroundArchiveIsTheSameFileAsADirectOne)
{
    Dictionary* save = saveWithCoins(987654);
    ASSERT_TRUE(QVKeyedArchiver::archiveDictionarytoFile(save, key, path("direct.bin")));
    std::string json;
    ASSERT_TRUE(QVKeyedArchiver::jsonOfDictionary(save, json));
    // The cuts at 0 and at the full size make one piece empty, the cut at 1 splits after the first
    // character, and the last one falls in the middle.
    const size_t cuts[] = {0, 1, json.size() / 2, json.size()};
    for (size_t cut : cuts) {
        SCOPED_TRACE(cut);
        QVKeyedArchiver::JsonPieces pieces = {std::make_shared<const std::string>(json.substr(0, cut)),
            std::make_shared<const std::string>(json.substr(cut))};
        auto ticket = QVKeyedArchiver::archiveJsonInBackground(pieces, key->getString(), folder.path + "later.bin");
        // The file is written on another thread, so reading it before this wait ends could find it
        // absent or still from the pass before.
        ASSERT_TRUE(engine::BackgroundFileWriter::getInstance()->waitUntilWritten(ticket));
        EXPECT_EQ(folder.read("later.bin"), folder.read("direct.bin"));
    }
    // The four passes write the same path, so from the second on each replaces a file; the backup
    // therefore holds an equally readable save.
    EXPECT_EQ(coinsIn("later.bin.bak"), 987654) << "the replaced file is kept";
    LogCapture log;
    // A refused request returns ticket number 0 and logs one line.
    EXPECT_EQ(QVKeyedArchiver::archiveJsonInBackground({}, "", folder.path + "nokey.bin").number, 0u);
    EXPECT_EQ(log.getLines().size(), 1u);
}
