#include "data/DataSource.h"

#include "ZEVav/QVLocalizedString.h"
#include "config/BuildSettings.h"
#include "data/AppInfo.h"
#include "data/AppSetting.h"
#include "data/GameUser.h"
#include "data/IAPInfo.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/events/Scheduler.h"
#include "engine/platform/FileUtils.h"
#include "formats/QVCoder.h"
#include "formats/QVError.h"
#include "formats/QVJSON.h"
#include "formats/QVKeyedArchiver.h"
#include "formats/QVNumber.h"
#include "platform/QVGameCommon.h"

namespace {
DataSource* instance = nullptr;

constexpr const char* kSaveFileName = "userdata.bin";
constexpr const char* kRetryKey = "DataSource::retrySave";
constexpr float kSaveRetrySeconds = 3.0f;
// The entries of the file, in the order they are written.
constexpr const char* kRecordKeys[] = {"appInfo", "appSetting", "gameUser", "iapInfo"};

// Reads record from its entry of the saved dictionary; an absent or foreign entry
// leaves the record's initial values.
void readRecord(quenvale::QVCoding* record, engine::Dictionary* saved, const char* key)
{
    if (!saved)
        return;
    if (auto* coder = engine::refCast<quenvale::QVCoder>(saved->objectForKey(key)))
        record->initWithCoder(coder);
}

// A file that lost a record, or the balance, would load as a fresh or an empty profile:
// it is as unreadable as a damaged one.
bool holdsEveryRecord(engine::Dictionary* saved)
{
    for (const char* key : kRecordKeys) {
        if (!engine::refCast<quenvale::QVCoder>(saved->objectForKey(key)))
            return false;
    }
    auto* user = engine::refCast<quenvale::QVCoder>(saved->objectForKey("gameUser"));
    return engine::refCast<quenvale::QVNumber>(user->getEncodeDic()->objectForKey("CoinsCount")) != nullptr;
}

// The record's entry as the archive's JSON holds it: "key":{"CodingClass":...}.
bool appendRecord(quenvale::QVJSON* json, const char* key, quenvale::QVCoding* record, std::string& text)
{
    quenvale::QVError* error = nullptr;
    engine::String* encoded = json->stringWithObject(quenvale::QVCoder::getObjectDictionary(record), &error);
    if (!encoded || error) {
        engine::log("DataSource: the record %s cannot be written as JSON", key);
        return false;
    }
    text += '"';
    text += key;
    text += "\":";
    text += encoded->getString();
    return true;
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
    if (instance)
        instance->waitUntilSaved();
    delete instance;
    instance = nullptr;
}

DataSource::DataSource() = default;

DataSource::~DataSource()
{
    if (gameUser)
        engine::Scheduler::getInstance()->unschedule(kRetryKey, gameUser.get());
}

std::string DataSource::savePath()
{
    return engine::FileUtils::getInstance()->getWritablePath() + kSaveFileName;
}

void DataSource::load()
{
    quenvale::QVKeyedArchiver::Source source = quenvale::QVKeyedArchiver::Source::None;
    engine::Dictionary* saved = quenvale::QVKeyedArchiver::unarchiveFromFileOrBackup(buildsettings::kSaveKey,
        savePath(), holdsEveryRecord, &source);
    loadedFromBackup = source == quenvale::QVKeyedArchiver::Source::Backup;
    appInfo.reset(AppInfo::create());
    readRecord(appInfo.get(), saved, "appInfo");
    appSetting.reset(AppSetting::create());
    readRecord(appSetting.get(), saved, "appSetting");
    gameUser.reset(GameUser::create());
    readRecord(gameUser.get(), saved, "gameUser");
    iapInfo.reset(IAPInfo::create());
    readRecord(iapInfo.get(), saved, "iapInfo");
    appInfo->updateVersion();
    // A video watched to its end before the game was ended is paid now.
    gameUser->payOwedVideoCoins();
}

// Everything of the file's JSON before the purchase history: the three small records.
bool DataSource::encodeRecords(std::string& head)
{
    quenvale::QVJSON* json = quenvale::QVJSON::create();
    head = "{";
    quenvale::QVCoding* records[] = {appInfo.get(), appSetting.get(), gameUser.get()};
    for (size_t i = 0; i < 3; ++i) {
        if (i > 0)
            head += ',';
        if (!appendRecord(json, kRecordKeys[i], records[i], head))
            return false;
    }
    return true;
}

bool DataSource::save()
{
    std::string head;
    quenvale::QVKeyedArchiver::JsonPieces pieces(1);
    if (!encodeRecords(head) || !historyText.piecesFor(iapInfo.get(), pieces))
        return false;
    pieces[0] = std::make_shared<const std::string>(std::move(head));
    const int32_t coins = gameUser->getCoinsCount(), bet = gameUser->getTotalBet(), won = gameUser->getTotalBonus();
    const uint64_t covered = durableSavesAsked;
    std::weak_ptr<bool> living = alive;
    // One line per completed save, with what a restart must find.
    auto announce = [this, living, covered, coins, bet, won](bool written) {
        if (written)
            engine::log("DataSource: saved %s: %d coins, %d bet, %d won", kSaveFileName, coins, bet, won);
        if (!living.expired())
            saveEnded(covered, written);
    };
    lastSave = quenvale::QVKeyedArchiver::archiveJsonInBackground(std::move(pieces), buildsettings::kSaveKey,
        savePath(), announce);
    return lastSave.number != 0;
}

void DataSource::saveDurably(std::function<void()> onDisk)
{
    awaitingDisk.emplace_back(++durableSavesAsked, std::move(onDisk));
    if (!save())
        saveEnded(durableSavesAsked, false);
}

void DataSource::saveEnded(uint64_t covered, bool written)
{
    engine::Scheduler* scheduler = engine::Scheduler::getInstance();
    if (written) {
        std::vector<std::function<void()>> done;
        while (!awaitingDisk.empty() && awaitingDisk.front().first <= covered) {
            done.push_back(std::move(awaitingDisk.front().second));
            awaitingDisk.erase(awaitingDisk.begin());
        }
        if (awaitingDisk.empty())
            saveFailureTold = false;
        for (auto& onDisk : done) {
            if (onDisk)
                onDisk();
        }
        return;
    }
    // The records stay in memory, owed; a write that fails now may succeed once the player
    // frees some space, so it is tried again without waiting for the next save point.
    if (!scheduler->isScheduled(kRetryKey, gameUser.get()))
        scheduler->scheduleOnce([this](float) { save(); }, gameUser.get(), kSaveRetrySeconds, kRetryKey);
    if (!awaitingDisk.empty())
        tellSaveFailedOnce();
}

void DataSource::tellSaveFailedOnce()
{
    if (saveFailureTold)
        return;
    saveFailureTold = true;
    engine::log("DataSource: %zu changes could not be saved yet; trying again", awaitingDisk.size());
    auto* strings = quenvale::QVLocalizedString::sharedInstance();
    quenvale::QVGameCommon::showAlert(strings->getLocalizedString("SaveFailedTitle")->getString(),
        strings->getLocalizedString("SaveFailedMessage")->getString(),
        strings->getLocalizedString("OK")->getString());
}

bool DataSource::waitUntilSaved()
{
    return lastSave.number != 0 && engine::BackgroundFileWriter::getInstance()->waitUntilWritten(lastSave);
}

bool DataSource::saveAndWait()
{
    return save() && waitUntilSaved();
}
