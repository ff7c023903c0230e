// DataSource: owns the player's persisted records and the save file "userdata.bin".
#pragma once

#include "engine/base/RefPtr.h"

class GameUser;

class DataSource {
public:
    /// The singleton, created (and the save file loaded) on first call.
    static DataSource* sharedDataSource();
    /// Saves when the singleton exists; does nothing otherwise.
    static void saveDataSource();

    virtual ~DataSource();

    GameUser* getGameUser() const { return gameUser.get(); }
    void save();

private:
    DataSource();

    engine::RefPtr<GameUser> gameUser;
};
