#include "data/DataSource.h"

#include "config/BuildSettings.h"
#include "data/AppInfo.h"
#include "data/AppSetting.h"
#include "data/GameUser.h"
#include "data/IAPInfo.h"
#include "data/QVCoder.h"
#include "data/QVKeyedArchiver.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/platform/FileUtils.h"

namespace {
DataSource* instance = nullptr;

constexpr const char* kSaveFileName = "userdata.bin";
// A save that cannot be read is copied here before the next save replaces it.
constexpr const char* kUnreadableSaveSuffix = ".unreadable";

// Reads record from its entry of the saved dictionary; an absent or foreign entry
// leaves the record's initial values.
void readRecord(quenvale::QVCoding* record, engine::Dictionary* saved, const char* key)
{
    if (!saved)
        return;
    if (auto* coder = engine::refCast<quenvale::QVCoder>(saved->objectForKey(key)))
        record->initWithCoder(coder);
}
} // namespace

DataSource* DataSource::sharedDataSource()
{
    if (!instance) {
        instance = new DataSource();
        instance->load();
    }
    return instance;
}

void DataSource::saveDataSource()
{
    if (instance)
        instance->save();
}

void DataSource::purgeDataSource()
{
    delete instance;
    instance = nullptr;
}

DataSource::DataSource() = default;

DataSource::~DataSource() = default;

std::string DataSource::savePath()
{
    return engine::FileUtils::getInstance()->getWritablePath() + kSaveFileName;
}

void DataSource::load()
{
    std::string path = savePath();
    engine::Dictionary* saved = quenvale::QVKeyedArchiver::unarchiveFromFile(
        engine::String::create(buildsettings::kSaveKey), engine::String::create(path));
    if (!saved && engine::FileUtils::getInstance()->isFileExist(path))
        keepUnreadableSave(path);
    appInfo.reset(AppInfo::create());
    readRecord(appInfo.get(), saved, "appInfo");
    appSetting.reset(AppSetting::create());
    readRecord(appSetting.get(), saved, "appSetting");
    gameUser.reset(GameUser::create());
    readRecord(gameUser.get(), saved, "gameUser");
    iapInfo.reset(IAPInfo::create());
    readRecord(iapInfo.get(), saved, "iapInfo");
    appInfo->updateVersion();
}

// The game goes on with a fresh profile, but the player's old file is not overwritten
// by its first save: it stays beside the new one for support to look at.
void DataSource::keepUnreadableSave(const std::string& path)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<unsigned char> bytes = files->getDataFromFile(path);
    std::string keptPath = path + kUnreadableSaveSuffix;
    if (!files->writeDataToFile(bytes.data(), bytes.size(), keptPath))
        return;
    engine::log("DataSource: the save file %s could not be read; kept as %s, starting a fresh profile",
        path.c_str(), keptPath.c_str());
}

bool DataSource::save()
{
    engine::Dictionary* records = engine::Dictionary::create();
    records->setObject(appInfo.get(), "appInfo");
    records->setObject(appSetting.get(), "appSetting");
    records->setObject(gameUser.get(), "gameUser");
    records->setObject(iapInfo.get(), "iapInfo");
    bool saved = quenvale::QVKeyedArchiver::archiveDictionarytoFile(records,
        engine::String::create(buildsettings::kSaveKey), engine::String::create(savePath()));
    // One line per completed save, with what a restart must find: crash tests compare.
    if (saved)
        engine::log("DataSource: saved %s: %d coins, %d bet, %d won", kSaveFileName, gameUser->getCoinsCount(),
            gameUser->getTotalBet(), gameUser->getTotalBonus());
    return saved;
}
