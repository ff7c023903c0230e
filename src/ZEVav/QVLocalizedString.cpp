/*
 * Finds a text in two steps: the shared instance looks for the table in its cache by file name,
 * reading the property list on a miss, then looks for the key in that table. Loading reduces each
 * entry's translations to the one text of the language current at that moment, so a lookup in a
 * cached table no longer consults the language. After a language change, cached tables go on
 * giving the old texts until the cache is released or the file is loaded again.
 */
#include "ZEVav/QVLocalizedString.h"

#include "ZEVav/QVLanguageHelper.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"

namespace quenvale {

const char* const kQVLocalizedDefaultPlist = "Text/QVLocalizedText.plist";

QVLocalizedString* QVLocalizedString::instance = nullptr;

namespace {

const char* currentLanguageTag()
{
    // Every value other than Chinese, also one outside the enumeration, reads the English texts.
    return QVLanguageHelper::getCurrentLanguage() == kQVLanguageChinese ? "Zh" : "En";
}

} // namespace

QVLocalizedString::QVLocalizedString() : cache(engine::Dictionary::create()) {}

QVLocalizedString::~QVLocalizedString() = default;

QVLocalizedString* QVLocalizedString::sharedInstance()
{
    if (instance == nullptr)
        instance = new QVLocalizedString();
    return instance;
}

void QVLocalizedString::releaseCache()
{
    if (instance != nullptr)
        instance->releaseCacheData();
}

void QVLocalizedString::releaseCacheData()
{
    // A new empty dictionary, not null, because the lookup and the loader use the cache without
    // checking it.
    cache.reset(engine::Dictionary::create());
}

engine::Dictionary* QVLocalizedString::loadLocalziedStringFile(const char* fileName)
{
    // A missing table is asked for again at every lookup; asking first keeps that quiet.
    if (fileName == nullptr || !engine::FileUtils::getInstance()->isFileExist(fileName))
        return nullptr;
    engine::Dictionary* file = engine::PropertyList::readDictionary(fileName);
    if (file == nullptr)
        return nullptr;
    // The whole table takes the language of this moment and keeps it.
    const char* tag = currentLanguageTag();
    engine::Dictionary* table = engine::Dictionary::create();
    for (const auto& entry : *file) {
        auto* translations = engine::refCast<engine::Dictionary>(entry.value.get());
        // An entry that is no dictionary is skipped, and so is every entry when the file's keys
        // are not text; the table is still cached, perhaps empty.
        if (file->getKeyType() != engine::Dictionary::KeyType::Text || translations == nullptr)
            continue;
        auto* text = engine::refCast<engine::String>(translations->objectForKey(tag));
        // A key without a text in this language is left out, so its lookup gives the empty string,
        // not the other language's text.
        if (text != nullptr)
            table->setObject(text, entry.textKey);
    }
    cache->setObject(table, fileName);
    return table;
}

engine::String* QVLocalizedString::getLocalizedString(const char* key)
{
    return getLocalizedString(key, kQVLocalizedDefaultPlist);
}

engine::String* QVLocalizedString::getLocalizedString(const char* key, const char* fileName)
{
    if (fileName == nullptr)
        fileName = kQVLocalizedDefaultPlist;
    if (key == nullptr)
        return engine::String::create("");
    auto* table = engine::refCast<engine::Dictionary>(cache->objectForKey(fileName));
    if (table == nullptr)
        table = loadLocalziedStringFile(fileName);
    if (table == nullptr)
        return engine::String::create("");
    auto* text = engine::refCast<engine::String>(table->objectForKey(key));
    return text ? text : engine::String::create("");
}

} // namespace quenvale
