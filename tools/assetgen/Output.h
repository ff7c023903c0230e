// Where the generated tree goes and the keys it is written with.
#pragma once

#include "TextureFile.h"

#include <string>

namespace assetgen {

struct Output {
    std::string root;        ///< the asset root (build/assets)
    std::string preview;     ///< contact sheets for review (build/assets-preview)
    std::string source;      ///< the source data (assets/ of the repository)
    TextureKey textureKey{}; ///< the four texture key words
    std::string configKey;   ///< RC4 key of the configuration archive

    /// Folder of the 480 x 800 art, the search path of the only layout the game uses.
    static constexpr const char* kDesignFolder = "480x800";

    std::string designPath(const std::string& name) const { return root + "/" + kDesignFolder + "/" + name; }
    std::string rootPath(const std::string& name) const { return root + "/" + name; }
    std::string previewPath(const std::string& name) const { return preview + "/" + name; }
    std::string sourcePath(const std::string& name) const { return source + "/" + name; }
};

} // namespace assetgen
