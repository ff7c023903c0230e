// ConfigSource: the readable source of the game's configuration, the file the asset
// generator reads (assets/config/GameCfg.json: its "archive" object holds the five tables
// of GameCfg.bin). It is checked for the faults that would break the store: packs without a
// positive price or coin count, discount sets that do not match, repeated product
// identifiers; each fault names its line and field.
#pragma once

#include <string>
#include <vector>

#include "JsonLines.h"
#include "nlohmann/json.hpp"

struct ConfigFault {
    int line = 0;
    std::string field;
    std::string message;
};

class ConfigSource {
public:
    /// Reads and parses the file; throws ToolFailure (with the line) when it is not JSON.
    static ConfigSource read(const std::string& path);

    /// Every fault, in the order of the file.
    std::vector<ConfigFault> check() const;
    /// "file:line: field: message".
    std::string describe(const ConfigFault& fault) const;

    /// The tables to archive.
    const nlohmann::ordered_json& tables() const;

private:
    ConfigSource(std::string path, std::string text);

    void checkCatalogue(const std::string& name, std::vector<ConfigFault>& faults) const;
    void checkPacks(const std::string& path, const nlohmann::ordered_json& packs, bool sale,
                    std::vector<std::string>& seenIds, std::vector<ConfigFault>& faults) const;
    void checkPack(const std::string& path, const nlohmann::ordered_json& pack, bool sale,
                   std::vector<std::string>& seenIds, std::vector<ConfigFault>& faults) const;
    void checkRates(std::vector<ConfigFault>& faults) const;
    ConfigFault fault(const std::string& field, const std::string& message) const;

    std::string path;
    std::string text;
    nlohmann::ordered_json document;
    JsonLines lines;
};
