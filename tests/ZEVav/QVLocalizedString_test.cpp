/*
 * Checks the lookup of translated texts in plist files and the choice of language behind it. A
 * lookup loads its file on first use, keeps just the texts of the language current at that moment,
 * and answers from this cache until releaseCache is called. Cache and language are shared by the
 * whole process, so the fixture resets both before and after a test. Several tests rewrite a file
 * between two lookups: the text that comes back tells whether the cache or the file was read.
 */
#include <gtest/gtest.h>

#include "ZEVav/QVLanguageHelper.h"
#include "ZEVav/QVLocalizedString.h"
#include "ZEVav/StringTableFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/platform/Device.h"

using namespace quenvale;

namespace {

constexpr const char* kTable = "Text/UIText.plist";

class QVLocalizedStringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The cache goes first, since a table left from an earlier test would hide the one written
        // below.
        QVLocalizedString::releaseCache();
        QVLanguageHelper::setCurrentLanguage(kQVLanguageEnglish);
        // One entry for each shape the loader must cope with: both languages, English alone, no
        // dictionary at all, a Chinese value of the wrong type, and a language that is not used.
        folder.writeTable(kTable, {
            {"OK", StringTableFolder::both("OK", "好")},
            {"OnlyEnglish", "<dict><key>En</key><string>English only</string></dict>"},
            {"NotATranslation", "<string>loose text</string>"},
            {"NumberInChinese", "<dict><key>En</key><string>Five</string><key>Zh</key><integer>5</integer></dict>"},
            {"ExtraLanguage", "<dict><key>Fr</key><string>Bonjour</string><key>En</key><string>Hello</string></dict>"},
        });
    }
    void TearDown() override
    {
        QVLocalizedString::releaseCache();
        QVLanguageHelper::setCurrentLanguage(kQVLanguageEnglish);
        engine::AutoreleasePool::getInstance()->drain();
    }

    // Reads the result without a null check, relying on the rule that an unknown key or file gives
    // an empty string object and not null.
    std::string lookup(const char* key, const char* file = kTable)
    {
        return QVLocalizedString::sharedInstance()->getLocalizedString(key, file)->getString();
    }

    StringTableFolder folder;
};

} // namespace

TEST_F(QVLocalizedStringTest, EnglishTableHoldsOnlyEnglishTexts)
{
    EXPECT_EQ(lookup("OK"), "OK");
    EXPECT_EQ(lookup("OnlyEnglish"), "English only");
    EXPECT_EQ(lookup("ExtraLanguage"), "Hello");
    EXPECT_EQ(lookup("NumberInChinese"), "Five");
    // The value is a bare string where a dictionary of languages is expected, so the entry is left
    // out although it has a text.
    EXPECT_EQ(lookup("NotATranslation"), "");
    EXPECT_EQ(lookup("Missing"), "");
}

TEST_F(QVLocalizedStringTest, ChineseTableLeavesOutEntriesWithoutAChineseText)
{
    QVLanguageHelper::setCurrentLanguage(kQVLanguageChinese);
    engine::Dictionary* table = QVLocalizedString::sharedInstance()->loadLocalziedStringFile(kTable);
    ASSERT_NE(table, nullptr);
    // Of the five entries OK alone has a Zh string: three have no Zh value, and that of
    // NumberInChinese is an integer.
    EXPECT_EQ(table->count(), 1u);
    EXPECT_EQ(lookup("OK"), "好");
    EXPECT_EQ(lookup("OnlyEnglish"), "");   // no fall-back to English
    EXPECT_EQ(lookup("NumberInChinese"), ""); // not a string
}

TEST_F(QVLocalizedStringTest, AnyLanguageOtherThanChineseReadsEnglish)
{
    // 7 is not the value for Chinese, so the lookup takes the En texts.
    QVLanguageHelper::setCurrentLanguage(static_cast<QVLanguageType>(7));
    EXPECT_EQ(lookup("OK"), "OK");
}

TEST_F(QVLocalizedStringTest, ReadsAFileOnceAndKeepsItsLanguageUntilReleased)
{
    EXPECT_EQ(lookup("OK"), "OK");
    // From here the file has neither the key OnlyEnglish nor the old text for OK, and the language
    // differs too, so the two old answers below can come from the cache alone.
    folder.writeTable(kTable, {{"OK", StringTableFolder::both("Changed", "变")}});
    QVLanguageHelper::setCurrentLanguage(kQVLanguageChinese);
    EXPECT_EQ(lookup("OnlyEnglish"), "English only"); // still the English table first read
    EXPECT_EQ(lookup("OK"), "OK");

    // The release makes the next lookup read the file again, now with the Chinese texts.
    QVLocalizedString::releaseCache();
    EXPECT_EQ(lookup("OK"), "变");
}

TEST_F(QVLocalizedStringTest, FoundTextIsTheCachedObject)
{
    QVLocalizedString* strings = QVLocalizedString::sharedInstance();
    // Pointers are compared, not texts: a found text is the same object each time, whereas a
    // missing one gets a new empty string per call.
    EXPECT_EQ(strings->getLocalizedString("OK", kTable), strings->getLocalizedString("OK", kTable));
    EXPECT_NE(strings->getLocalizedString("Missing", kTable), strings->getLocalizedString("Missing", kTable));
}

TEST_F(QVLocalizedStringTest, TwoSpellingsOfOneFileAreTwoCacheEntries)
{
    EXPECT_EQ(lookup("OK"), "OK");
    folder.writeTable(kTable, {{"OK", StringTableFolder::both("Second", "二")}});
    // The cache goes by the name as given, without resolving the path. The new spelling therefore
    // reads the rewritten file, while the old one still answers from its first table.
    EXPECT_EQ(lookup("OK", "./Text/UIText.plist"), "Second");
    EXPECT_EQ(lookup("OK"), "OK");
}

TEST_F(QVLocalizedStringTest, MissingFileIsTriedAgainAtEveryLookup)
{
    const char* later = "Text/Later.plist";
    {
        engine::LogCapture capture;
        EXPECT_EQ(lookup("OK", later), "");
        EXPECT_EQ(lookup("OK", later), "");
        // A missing file is no error to the lookup, which leaves nothing in the log.
        EXPECT_TRUE(capture.getLines().empty());
    }
    // A failed load is not remembered, so a file that appears later is found without releasing the
    // cache.
    folder.writeTable(later, {{"OK", StringTableFolder::both("Arrived", "到")}});
    EXPECT_EQ(lookup("OK", later), "Arrived");
}

TEST_F(QVLocalizedStringTest, NullKeyLoadsNothing)
{
    QVLocalizedString* strings = QVLocalizedString::sharedInstance();
    engine::String* empty = strings->getLocalizedString(nullptr, kTable);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getString(), "");
    // Had the null key loaded the table, the old text would be in the cache by now; reading Fresh
    // proves that the file had not been touched.
    folder.writeTable(kTable, {{"OK", StringTableFolder::both("Fresh", "新")}});
    EXPECT_EQ(lookup("OK"), "Fresh");
}

TEST_F(QVLocalizedStringTest, NoFileNameMeansTheDefaultTable)
{
    folder.writeTable(kQVLocalizedDefaultPlist, {{"Notice", StringTableFolder::both("Notice", "提示")}});
    QVLocalizedString* strings = QVLocalizedString::sharedInstance();
    // Leaving the file name out and passing null must both lead to the default table.
    EXPECT_EQ(strings->getLocalizedString("Notice")->getString(), "Notice");
    EXPECT_EQ(strings->getLocalizedString("Notice", nullptr)->getString(), "Notice");
    EXPECT_EQ(std::string(kQVLocalizedDefaultPlist), "Text/QVLocalizedText.plist");
}

TEST_F(QVLocalizedStringTest, LoadingRefusesNullNamesAndNonDictionaries)
{
    QVLocalizedString* strings = QVLocalizedString::sharedInstance();
    EXPECT_EQ(strings->loadLocalziedStringFile(nullptr), nullptr);
    // This is well-formed, but its root is an array; the next file breaks off in the middle.
    // Neither yields a table, and a lookup in the broken one still gives an empty string.
    folder.writeFile("Text/List.plist",
                     "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>a</string></array></plist>");
    folder.writeFile("Text/Broken.plist", "<plist><dict><key>OK</key>");
    EXPECT_EQ(strings->loadLocalziedStringFile("Text/List.plist"), nullptr);
    EXPECT_EQ(strings->loadLocalziedStringFile("Text/Broken.plist"), nullptr);
    EXPECT_EQ(lookup("OK", "Text/Broken.plist"), "");
}

// The device language is consulted once, at the first question after the language was None, and an
// explicit setting takes precedence over it. A code with region and encoding such as zh_CN.UTF-8
// counts as Chinese, and fr falls to English like other unsupported languages here.
TEST(QVLanguageHelper, FirstUseFollowsTheDeviceLanguageUnlessSet)
{
    engine::Device* device = engine::Device::getInstance();
    const struct {
        const char* deviceLanguage;
        QVLanguageType expected;
    } cases[] = {{"zh_CN.UTF-8", kQVLanguageChinese}, {"zh", kQVLanguageChinese},
                 {"en_US", kQVLanguageEnglish},       {"fr", kQVLanguageEnglish}};
    for (const auto& c : cases) {
        device->setLanguageCode(c.deviceLanguage);
        // None puts the helper back into its undetermined state, so that every round starts as on
        // first use.
        QVLanguageHelper::setCurrentLanguage(kQVLanguageNone);
        EXPECT_EQ(QVLanguageHelper::getCurrentLanguage(), c.expected) << c.deviceLanguage;
        // Changing the device afterwards shows that the answer was kept; for the Chinese cases a
        // second look at the device would give English.
        device->setLanguageCode("en");
        EXPECT_EQ(QVLanguageHelper::getCurrentLanguage(), c.expected) << "kept once determined";
    }
    device->setLanguageCode("en");
    QVLanguageHelper::setCurrentLanguage(kQVLanguageChinese);
    EXPECT_EQ(QVLanguageHelper::getCurrentLanguage(), kQVLanguageChinese);
    // The language outlives this test, so it is left at English.
    QVLanguageHelper::setCurrentLanguage(kQVLanguageEnglish);
}
