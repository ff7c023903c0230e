// GameConfig: the configuration shipped with the app: the coin-pack catalogues of each
// store platform and the hit-rate table. They come from the encrypted archive
// "GameCfg/GameCfg.bin"; a table the archive does not supply is read on first use from
// its own property-list file among the resources.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

#include <string>

namespace engine {
class Array;
class Dictionary;
}

class GameConfig : public engine::Ref {
public:
    /// The singleton; all tables start unloaded.
    static GameConfig* sharedGameConfig();
    /// Drops the instance; the next one reads the configuration archive again.
    static void purgeSharedGameConfig();

    /// Replaces every table with the archive's; a missing or unreadable archive leaves
    /// them unloaded, so each comes from its property list instead.
    void decryptGameCfg();
    /// Authoring: writes every table to "GameCfg.bin" in the writable folder.
    bool encryptGameCfg();

    virtual engine::Dictionary* getIAPProductCfg_iPad();
    virtual engine::Dictionary* getIAPProductCfg_iPhone();
    virtual engine::Dictionary* getIAPProductCfg_android();
    virtual engine::Dictionary* getIAPProductCfg_WP8();
    virtual engine::Dictionary* getRateDic();

    /// Autoreleased; an empty dictionary (or array) when the resource cannot be read.
    static engine::Dictionary* loadDictionaryCfgFromPlist(const std::string& path);
    static engine::Array* loadArrayCfgFromPlist(const std::string& path);

    /// The colours of coin and bet labels.
    static engine::Color3B getBrightLabelColor() { return {255, 0, 0}; }
    static engine::Color3B getDarkLabelColor() { return {123, 37, 37}; }

private:
    enum Table { TableiPad, TableiPhone, TableAndroid, TableWP8, TableRate, TableCount };

    GameConfig() = default;

    engine::Dictionary* table(Table which);

    engine::RefPtr<engine::Dictionary> tables[TableCount];
};
