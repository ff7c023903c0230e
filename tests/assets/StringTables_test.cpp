// Every key any screen reads is in its string table with a text in both languages, read the
// way the game reads it.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "AssetTree.h"
#include "ZEVav/QVLanguageHelper.h"
#include "ZEVav/QVLocalizedString.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"

using namespace quenvale;

namespace {

// Each text is filed under table name plus key, so two tables sharing a key stay apart. The cached
// tables are dropped before the language changes, so that the second call cannot answer with texts
// loaded by the first.
std::map<std::string, std::string> textsIn(QVLanguageType language, const std::vector<assettest::ManifestEntry>& keys)
{
    QVLocalizedString::releaseCache();
    QVLanguageHelper::setCurrentLanguage(language);
    std::map<std::string, std::string> texts;
    for (const auto& e : keys)
        texts[e.name + " " + e.extra] = QVLocalizedString::sharedInstance()->getLocalizedString(e.extra.c_str(), e.name.c_str())->getCString();
    return texts;
}

} // namespace

TEST(StringTables, EveryKeyHasATextInBothLanguages)
{
    assettest::useGeneratedTree();
    const auto keys = assettest::entriesOfKind(assettest::readManifest(), "text");
    // Guards the loop below: with an empty manifest it would pass without checking a text.
    ASSERT_GT(keys.size(), 70u);
    engine::LogCapture capture;
    const auto english = textsIn(kQVLanguageEnglish, keys);
    const auto chinese = textsIn(kQVLanguageChinese, keys);
    for (const auto& [key, text] : english) {
        EXPECT_FALSE(text.empty()) << "no English text: " << key;
        // Both maps are built from the same keys, so at() finds every entry and does not throw.
        EXPECT_FALSE(chinese.at(key).empty()) << "no Chinese text: " << key;
        EXPECT_NE(text, chinese.at(key)) << "the same text in both languages: " << key;
    }
    EXPECT_TRUE(capture.getLines().empty());
    // Leaves no Chinese table cached for whichever test runs next.
    QVLocalizedString::releaseCache();
    engine::AutoreleasePool::getInstance()->drain();
}
