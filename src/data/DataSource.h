// DataSource: owns the four persisted records (AppInfo, AppSetting, GameUser, IAPInfo)
// and the save file "userdata.bin" in the writable folder, which it loads once, on first
// use, and writes whole at every save point.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"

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
    /// restart, for tests and tools).
    static void purgeDataSource();

    virtual ~DataSource();

    AppInfo* getAppInfo() const { return appInfo.get(); }
    AppSetting* getAppSetting() const { return appSetting.get(); }
    GameUser* getGameUser() const { return gameUser.get(); }
    IAPInfo* getIAPInfo() const { return iapInfo.get(); }

    /// Writes the whole file (atomically: a failed write leaves the old file whole).
    bool save();
    /// The save file's full path.
    static std::string savePath();

private:
    DataSource();

    void load();
    void keepUnreadableSave(const std::string& path);

    engine::RefPtr<AppInfo> appInfo;
    engine::RefPtr<AppSetting> appSetting;
    engine::RefPtr<GameUser> gameUser;
    engine::RefPtr<IAPInfo> iapInfo;
};
