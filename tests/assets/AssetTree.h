// The generated asset tree as the game sees it: the manifest of every name the game loads,
// and the engine's file utilities pointed at the tree with the game's search paths.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"

namespace assettest {

struct ManifestEntry {
    std::string kind;  ///< atlas, frame, texture, image, particle, fnt, font, sound, music, plist, archive, text
    std::string name;
    std::string extra; ///< the key of a text entry
    std::string atlas; ///< the atlas a frame belongs to
};

inline std::vector<ManifestEntry> readManifest()
{
    std::ifstream in(std::string(JUBILORA_ASSET_SOURCE_DIR) + "/manifest.txt");
    std::vector<ManifestEntry> entries;
    std::string line, atlas;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        ManifestEntry e;
        fields >> e.kind >> e.name >> e.extra;
        if (e.kind == "atlas")
            atlas = e.name;
        e.atlas = atlas;
        entries.push_back(e);
    }
    return entries;
}

inline std::vector<ManifestEntry> entriesOfKind(const std::vector<ManifestEntry>& all, const std::string& kind)
{
    std::vector<ManifestEntry> out;
    for (const auto& e : all)
        if (e.kind == kind)
            out.push_back(e);
    return out;
}

/// Points the engine at the generated tree with the search paths the game sets at launch.
inline void useGeneratedTree()
{
    engine::FileUtils::getInstance()->setResourceRoot(JUBILORA_ASSET_DIR);
    engine::FileUtils::getInstance()->setSearchPaths({"480x800", "Sound", "Font", "Android/480x800"});
}

} // namespace assettest
