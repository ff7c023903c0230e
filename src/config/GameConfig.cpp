/*
 * Serves the game's configuration dictionaries from memory, filling them from one of two sources.
 * decryptGameCfg takes them together from the enciphered archive; table() reads one that is still
 * null from its property list when it is first asked for. encryptGameCfg goes the other way and
 * writes the tables into an archive.
 */
#include "config/GameConfig.h"

#include "config/BuildSettings.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "formats/QVKeyedArchiver.h"

namespace {

GameConfig* instance = nullptr;

constexpr const char* kArchiveResource = "GameCfg/GameCfg.bin";
constexpr const char* kArchiveWrittenName = "GameCfg.bin";

// archiveKey names the table's entry in the archive; fallbackPlist is read when the archive gave
// no such table.
struct TableSource {
    const char* archiveKey;
    const char* fallbackPlist;
};

// Indexed by GameConfig::Table. WP8 has no file of its own: it shares the iPhone one.
constexpr TableSource kTableSources[] = {
    {"IAPProductCfg_iPad", "GameCfg/IAPProductCfg_iPad.plist"},
    {"IAPProductCfg_iPhone", "GameCfg/IAPProductCfg_iPhone.plist"},
    {"IAPProductCfg_android", "GameCfg/IAPProductCfg_Android.plist"},
    {"IAPProductCfg_WP8", "GameCfg/IAPProductCfg_iPhone.plist"},
    {"RateDic", "GameCfg/hitRate.plist"},
};

} // namespace

GameConfig* GameConfig::sharedGameConfig()
{
    if (!instance)
        instance = new GameConfig();
    return instance;
}

void GameConfig::purgeSharedGameConfig()
{
    // Gives up only this reference, so an object retained elsewhere lives on. The next
    // sharedGameConfig() makes a new one with no archive loaded until decryptGameCfg runs again.
    if (instance)
        instance->release();
    instance = nullptr;
}

void GameConfig::decryptGameCfg()
{
    // Cleared before the early returns below, so a missing or unreadable archive leads to the
    // property lists and not to old tables. Dictionaries obtained earlier are borrowed and may be
    // gone after this.
    for (auto& field : tables)
        field = nullptr;
    std::string path = engine::FileUtils::getInstance()->findFile(kArchiveResource);
    if (path.empty())
        return;
    // encryptGameCfg uses the same key; a changed key needs a newly written archive.
    engine::Dictionary* archive = quenvale::QVKeyedArchiver::unarchiveFromFile(
        engine::String::create(buildsettings::kConfigKey), engine::String::create(path));
    if (!archive)
        return;
    for (int which = 0; which < TableCount; ++which) {
        engine::Ref* entry = archive->objectForKey(kTableSources[which].archiveKey);
        tables[which].reset(engine::refCast<engine::Dictionary>(entry));
    }
}

bool GameConfig::encryptGameCfg()
{
    // Archived in this order, WP8 last.
    constexpr Table kArchiveOrder[] = {TableiPad, TableiPhone, TableAndroid, TableRate, TableWP8};
    // Filled through table(), which loads what is not in memory yet, so this also works on a fresh
    // GameConfig.
    engine::Dictionary* archive = engine::Dictionary::create();
    for (Table which : kArchiveOrder)
        archive->setObject(table(which), kTableSources[which].archiveKey);
    // Written without the GameCfg/ folder that decryptGameCfg looks in, so the file has to be
    // placed there to be read.
    std::string path = engine::FileUtils::getInstance()->getWritablePath() + kArchiveWrittenName;
    return quenvale::QVKeyedArchiver::archiveDictionarytoFile(archive,
        engine::String::create(buildsettings::kConfigKey), engine::String::create(path));
}

engine::Dictionary* GameConfig::getIAPProductCfg_iPad() { return table(TableiPad); }
engine::Dictionary* GameConfig::getIAPProductCfg_iPhone() { return table(TableiPhone); }
engine::Dictionary* GameConfig::getIAPProductCfg_android() { return table(TableAndroid); }
engine::Dictionary* GameConfig::getIAPProductCfg_WP8() { return table(TableWP8); }
engine::Dictionary* GameConfig::getRateDic() { return table(TableRate); }

engine::Dictionary* GameConfig::table(Table which)
{
    // If the archive had no RateDic, the first request reads hitRate.plist and later ones return
    // the same dictionary.
    if (!tables[which])
        tables[which].reset(loadDictionaryCfgFromPlist(kTableSources[which].fallbackPlist));
    return tables[which].get();
}

engine::Dictionary* GameConfig::loadDictionaryCfgFromPlist(const std::string& path)
{
    engine::Dictionary* dictionary = engine::PropertyList::readDictionary(path);
    // An empty dictionary in place of null also stops table() from trying an unreadable file again
    // on each request.
    return dictionary ? dictionary : engine::Dictionary::create();
}

engine::Array* GameConfig::loadArrayCfgFromPlist(const std::string& path)
{
    engine::Array* array = engine::PropertyList::readArray(path);
    return array ? array : engine::Array::create();
}
