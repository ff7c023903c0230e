// DataSource: owns the four persisted records (AppInfo, AppSetting, GameUser, IAPInfo)
// and the save file "userdata.bin" in the writable folder, which it loads once, on first
// use, and writes whole at every save point.
//
// A save costs the frame only the encoding of the records as JSON: the engine's writer
// thread enciphers the file and replaces it durably, keeping the file it replaces as
// "userdata.bin.bak", which loading falls back on when the file is missing, damaged or
// lacks a record. The purchase history, the part of the file that grows, is encoded once
// per change and reused by every save in between.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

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
    /// As saveDataSource, then waits until the file is on disk: for the save points that
    /// must not report success before it (coins paid for, going to the background).
    static void saveDataSourceAndWait();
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
    /// Blocks until the last queued save is on disk; false when it could not be written.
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
    bool encodeRecords(std::string& head);
    std::shared_ptr<const std::string> purchaseHistoryJson();

    engine::RefPtr<AppInfo> appInfo;
    engine::RefPtr<AppSetting> appSetting;
    engine::RefPtr<GameUser> gameUser;
    engine::RefPtr<IAPInfo> iapInfo;
    bool loadedFromBackup = false;
    engine::BackgroundFileWriter::Ticket lastSave;
    // The encoded IAPInfo record and the revision of the history it was made from.
    std::shared_ptr<const std::string> historyJson;
    uint64_t historyRevision = 0;
};
