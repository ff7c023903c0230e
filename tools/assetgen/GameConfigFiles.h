// The configuration of assets/config/GameCfg.json written as the game ships it: one property
// list per table and the encrypted archive "GameCfg/GameCfg.bin" holding all five.
#pragma once

#include "Output.h"

#include <string>

namespace assetgen {

bool writeGameConfig(const Output& out);
/// The archive file's text: a property list whose "kQVKeyedArchiverKey" holds
/// Base64(RC4(json, key)).
std::string archiveText(const std::string& json, const std::string& key);
std::string base64Encode(const std::string& bytes);
std::string rc4(const std::string& data, const std::string& key);

} // namespace assetgen
