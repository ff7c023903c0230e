// DataSource: owns the four persisted records (AppInfo, AppSetting, GameUser, IAPInfo)
// and the save file "userdata.bin" in the writable folder, which it loads once, on first
// use, and writes whole at every save point.
//
// A save costs the frame only the encoding of the records as JSON: the engine's writer
// thread enciphers the file and replaces it durably, keeping the file it replaces as
// "userdata.bin.bak", which loading falls back on when the file is missing, damaged or
// lacks a record. The purchase history, the part of the file that grows, is kept encoded
// and only new purchases are encoded (PurchaseHistoryText). Coins paid for or earned are
// saved with saveDurably: they are owed until a write that holds them reaches the disk.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/PurchaseHistoryText.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/BackgroundFileWriter.h"

class AppInfo;
class AppSetting;
class GameUser;
class IAPInfo;

class DataSource {
public:
    /// The singleton, created (and the save file loaded) on first call.
    static DataSource* sharedDataSource();
    /// Saves when the singleton exists; does nothing otherwise.
    static void saveDataSource();
    /// Forgets the singleton without saving, so the next use loads the file again (a
    /// restart, for tests and tools); saves already queued are finished first.
    static void purgeDataSource();

    virtual ~DataSource();

    AppInfo* getAppInfo() const { return appInfo.get(); }
    AppSetting* getAppSetting() const { return appSetting.get(); }
    GameUser* getGameUser() const { return gameUser.get(); }
    IAPInfo* getIAPInfo() const { return iapInfo.get(); }

    /// Queues the whole file to be written off the main thread (atomically: a failed write
    /// leaves the old file whole). False when the records cannot be encoded.
    bool save();
    /// Queues a save and runs onDisk on the main thread, from the writer's completion, once
    /// the records as they are now have reached the disk; the frame never waits. Until then
    /// the change is owed: a failed save is tried again every few seconds (any later save
    /// that succeeds carries it too), and the player is told once that it is not saved yet.
    void saveDurably(std::function<void()> onDisk = nullptr);
    /// Changes saved with saveDurably whose save has not reached the disk yet.
    size_t owedSaves() const { return awaitingDisk.size(); }
    /// Blocks until the last queued save is on disk; false when it could not be written
    /// (tools, tests and a restart, never a frame of the game).
    bool waitUntilSaved();
    /// save() then waitUntilSaved().
    bool saveAndWait();
    /// The save file's full path.
    static std::string savePath();
    /// True when the profile came from "userdata.bin.bak" because the file itself could
    /// not be used.
    bool isLoadedFromBackup() const { return loadedFromBackup; }

private:
    DataSource();

    void load();
    void saveEnded(uint64_t covered, bool written);
    void tellSaveFailedOnce();
    bool encodeRecords(std::string& head);

    engine::RefPtr<AppInfo> appInfo;
    engine::RefPtr<AppSetting> appSetting;
    engine::RefPtr<GameUser> gameUser;
    engine::RefPtr<IAPInfo> iapInfo;
    bool loadedFromBackup = false;
    engine::BackgroundFileWriter::Ticket lastSave;
    // The purchase history's JSON, kept from one save to the next.
    PurchaseHistoryText historyText;
    // Durable saves asked for so far, and those not yet on disk with the count they were
    // asked at: a write covers every one asked before it was queued.
    uint64_t durableSavesAsked = 0;
    std::vector<std::pair<uint64_t, std::function<void()>>> awaitingDisk;
    bool saveFailureTold = false;
    // Completions still in the writer's hands check it, so none reaches a purged instance.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
