/*
 * Writes engine values to property list XML and reads them back, then feeds the reader foreign,
 * damaged and overly deep documents and goes through real files. The fixture points the FileUtils
 * singleton at a temporary folder for each test, so relative names resolve there, and restores it
 * afterwards. Failures show as a null, false or empty result, and several tests also count the log
 * lines. Objects are held by raw pointers until TearDown drains the autorelease pool.
 */
#include <gtest/gtest.h>

#include "TemporaryFolder.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Double.h"
#include "engine/base/Float.h"
#include "engine/base/Integer.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"

using namespace engine;

namespace {

class PropertyListTest : public ::testing::Test {
protected:
    // The singleton outlives the test, so its state is saved before it is replaced. Emptying the
    // search paths keeps folders set elsewhere out of the lookup.
    void SetUp() override
    {
        savedRoot = FileUtils::getInstance()->getResourceRoot();
        savedPaths = FileUtils::getInstance()->getSearchPaths();
        FileUtils::getInstance()->setResourceRoot(folder.path);
        FileUtils::getInstance()->setSearchPaths({});
    }
    // Runs even when an ASSERT ends the test early. The folder member is destroyed only after
    // this, when FileUtils no longer points at it.
    void TearDown() override
    {
        FileUtils::getInstance()->setResourceRoot(savedRoot);
        FileUtils::getInstance()->setSearchPaths(savedPaths);
        AutoreleasePool::getInstance()->drain();
    }

    TemporaryFolder folder;
    std::string savedRoot;
    std::vector<std::string> savedPaths;
};

// A missing key or a value of another type is recorded as a non-fatal failure and gives null, so a
// caller that dereferences the result counts on the value being there.
template <typename T>
T* at(const Dictionary* dictionary, const std::string& key)
{
    T* value = refCast<T>(dictionary->objectForKey(key));
    EXPECT_NE(value, nullptr) << key;
    return value;
}

std::string wrap(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>";
}

// Has no property list form, which lets a test make a write fail deep inside a tree.
class Unwritable : public Ref {};

} // namespace

TEST_F(PropertyListTest, EveryValueKindSurvivesAWriteAndARead)
{
    Dictionary* root = Dictionary::create();
    root->setObject(String::create("a & b < c > \"d\" \xe5\x85\x83"), "text");
    // XML parsers turn a bare carriage return into a line feed, so this text comes back intact
    // only if the writer escapes it.
    root->setObject(String::create("  spaced\n\ttext\r "), "spaces");
    root->setObject(String::create(" "), "blank");
    // XML 1.0 does not allow the bell character, yet the value has to come back unchanged.
    root->setObject(String::create(std::string("bell\x07", 5)), "control");
    root->setObject(String::create(""), "empty");
    root->setObject(Integer::create(-2147483647 - 1), "integer");
    root->setObject(Double::create(0.1), "tenth");
    // Needs 16 significant digits: output at six would come back as 1714000000 and fail the exact
    // comparison below.
    root->setObject(Double::create(1714000000.123456), "seconds");
    root->setObject(Float::create(2.5f), "float");
    root->setObject(Bool::create(true), "yes");
    root->setObject(Bool::create(false), "no");
    Array* list = Array::create();
    list->addObject(Integer::create(7));
    list->addObject(Array::create());
    list->addObject(Dictionary::create());
    root->setObject(list, "list");
    Dictionary* byNumber = Dictionary::create();
    // Goes in as 3 before 1, and the reader gives text keys. Finding "1" at index 1 of allKeys
    // below shows that insertion order was kept; sorting would put it first.
    byNumber->setObject(String::create("three"), 3);
    byNumber->setObject(String::create("one"), 1);
    root->setObject(byNumber, "byNumber");

    auto read = refCast<Dictionary>(PropertyList::readFromString(PropertyList::toXml(root)));
    ASSERT_NE(read, nullptr);
    std::vector<std::string> keys;
    for (const auto& element : *read)
        keys.push_back(element.textKey);
    EXPECT_EQ(keys, (std::vector<std::string>{"text", "spaces", "blank", "control", "empty", "integer",
                                              "tenth", "seconds", "float", "yes", "no", "list", "byNumber"}));
    for (const char* key : {"text", "spaces", "blank", "control", "empty"})
        EXPECT_EQ(at<String>(read, key)->getString(), refCast<String>(root->objectForKey(key))->getString()) << key;
    EXPECT_EQ(at<Integer>(read, "integer")->getValue(), -2147483647 - 1);
    EXPECT_EQ(at<Double>(read, "tenth")->getValue(), 0.1);
    EXPECT_EQ(at<Double>(read, "seconds")->getValue(), 1714000000.123456);
    EXPECT_EQ(at<Double>(read, "float")->getValue(), 2.5);
    EXPECT_TRUE(at<Bool>(read, "yes")->getValue());
    EXPECT_FALSE(at<Bool>(read, "no")->getValue());
    Array* readList = at<Array>(read, "list");
    ASSERT_EQ(readList->count(), 3u);
    EXPECT_EQ(refCast<Integer>(readList->objectAtIndex(0))->getValue(), 7);
    EXPECT_NE(refCast<Array>(readList->objectAtIndex(1)), nullptr);
    EXPECT_NE(refCast<Dictionary>(readList->objectAtIndex(2)), nullptr);
    Dictionary* readByNumber = at<Dictionary>(read, "byNumber");
    EXPECT_EQ(readByNumber->getKeyType(), Dictionary::KeyType::Text);
    EXPECT_EQ(refCast<String>(readByNumber->objectForKey("3"))->getString(), "three");
    EXPECT_EQ(refCast<String>(readByNumber->allKeys()->objectAtIndex(1))->getString(), "1");
}

TEST_F(PropertyListTest, ReadsWhatOtherToolsWrite)
{
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n"
        "  <!-- a comment -->\n"
        "  <key>frames</key>\n  <dict/>\n"
        "  <key>blob</key> <data>\n  AAEC\n  </data>\n"
        "  <key>when</key><date>2024-05-01T10:00:00Z</date>\n"
        "  <key>big</key><integer> 1714000000000 </integer>\n"
        "  <key>cdata</key><string><![CDATA[<b>bold</b>]]></string>\n"
        "  <key>exp</key><real>-1.5e3</real>\n"
        "  <key>dup</key><integer>1</integer><key>dup</key><integer>2</integer>\n"
        "</dict>\n</plist>\n";
    auto read = refCast<Dictionary>(PropertyList::readFromString(xml));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(at<Dictionary>(read, "frames")->count(), 0u);
    EXPECT_NE(at<String>(read, "blob")->getString().find("AAEC"), std::string::npos);
    EXPECT_EQ(at<String>(read, "when")->getString(), "2024-05-01T10:00:00Z");
    // 1714000000000 exceeds the int maximum of 2147483647 but is well under 2^53, so a double
    // holds it exactly.
    EXPECT_EQ(at<Double>(read, "big")->getValue(), 1714000000000.0) << "too big for int, kept whole";
    EXPECT_EQ(at<String>(read, "cdata")->getString(), "<b>bold</b>");
    EXPECT_EQ(at<Double>(read, "exp")->getValue(), -1500.0);
    // A repeated key keeps its later value and counts once, which gives seven entries.
    EXPECT_EQ(at<Integer>(read, "dup")->getValue(), 2);
    EXPECT_EQ(read->count(), 7u);
}

TEST_F(PropertyListTest, DamagedDocumentsGiveNullAndOneLineNamingTheSource)
{
    // Each text breaks one thing: cut input, a key without a value, two keys in a row, a value
    // without a key, trailing letters, a number beyond 64 bits, an empty real, an unknown element,
    // no root value, and input that is empty or not XML.
    const char* damaged[] = {
        "<plist><dict><key>a</key><string>cut",
        "<plist><dict><key>a</key></dict></plist>",
        "<plist><dict><key>a</key><key>b</key><true/></dict></plist>",
        "<plist><dict><string>no key</string></dict></plist>",
        "<plist><dict><key>a</key><integer>12abc</integer></dict></plist>",
        "<plist><dict><key>a</key><integer>99999999999999999999</integer></dict></plist>",
        "<plist><dict><key>a</key><real></real></dict></plist>",
        "<plist><array><widget/></array></plist>",
        "<plist version=\"1.0\"></plist>",
        "",
        "not xml at all",
    };
    for (const char* text : damaged) {
        LogCapture capture;
        EXPECT_EQ(PropertyList::readFromString(text, "broken.plist"), nullptr) << text;
        ASSERT_EQ(capture.getLines().size(), 1u) << text;
        EXPECT_TRUE(capture.contains("broken.plist")) << text;
    }
}

TEST_F(PropertyListTest, DeepNestingIsRefusedNotACrash)
{
    std::string xml;
    // A reader that recursed once for each element without a limit could run out of stack here.
    for (int i = 0; i < 100000; ++i)
        xml += "<array>";
    LogCapture capture;
    EXPECT_EQ(PropertyList::readFromString(wrap(xml)), nullptr);
    EXPECT_EQ(capture.getLines().size(), 1u);

    Array* loop = Array::create();
    loop->addObject(loop);
    EXPECT_EQ(PropertyList::toXml(loop), "");
    // The array holds a reference to itself, so draining the pool alone would not free it.
    loop->removeAllObjects();
}

TEST_F(PropertyListTest, FilesResolveThroughSearchPathsAndKeepTheirRootKind)
{
    folder.write("480x800/Text/UIText.plist", wrap("<dict><key>OK</key><string>OK</string></dict>"));
    folder.write("GameCfg/list.plist", wrap("<array><string>x</string></array>"));
    folder.write("GameCfg/broken.plist", "<plist><dict>");
    FileUtils::getInstance()->setSearchPaths({"480x800"});

    // Found under the 480x800 search path, while GameCfg/list.plist below lies directly under the
    // root.
    Dictionary* strings = PropertyList::readDictionary("Text/UIText.plist");
    ASSERT_NE(strings, nullptr);
    EXPECT_EQ(at<String>(strings, "OK")->getString(), "OK");
    EXPECT_EQ(PropertyList::readArray("GameCfg/list.plist")->count(), 1u);

    struct Case {
        const char* name;
        const char* logged;
    };
    // The first file is well formed but has an array as its root, the second is cut off and the
    // third does not exist.
    const Case failures[] = {
        {"GameCfg/list.plist", "GameCfg/list.plist"},
        {"GameCfg/broken.plist", "GameCfg/broken.plist"},
        {"GameCfg/missing.plist", "GameCfg/missing.plist"},
    };
    for (const Case& c : failures) {
        LogCapture capture;
        EXPECT_EQ(PropertyList::readDictionary(c.name), nullptr) << c.name;
        EXPECT_EQ(capture.getLines().size(), 1u) << c.name;
        EXPECT_TRUE(capture.contains(c.logged)) << c.name;
    }
}

TEST_F(PropertyListTest, WritingReplacesTheFileOnlyWhenEverythingCanBeWritten)
{
    std::string path = folder.path + "userdata.bin";
    Dictionary* good = Dictionary::create();
    good->setObject(String::create("saved"), "kQVKeyedArchiverKey");
    ASSERT_TRUE(PropertyList::writeDictionary(good, path));

    Dictionary* bad = Dictionary::create();
    Dictionary* inner = Dictionary::create();
    inner->setObject(new Unwritable, "record");
    // The dictionary now holds its own reference, so the one from new is given up here.
    static_cast<Ref*>(inner->objectForKey("record"))->release();
    bad->setObject(inner, "user");
    LogCapture capture;
    EXPECT_FALSE(PropertyList::writeDictionary(bad, path));
    ASSERT_EQ(capture.getLines().size(), 1u);
    EXPECT_TRUE(capture.contains("user.record"));

    // The failed write went to the same path, so the earlier content proves that the file was not
    // truncated first.
    Dictionary* reread = PropertyList::readDictionary(path);
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(at<String>(reread, "kQVKeyedArchiverKey")->getString(), "saved");
}
