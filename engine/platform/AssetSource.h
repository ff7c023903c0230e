// AssetSource: where the app package's files are read from when they are not plain files
// under a folder: on Android, the APK's assets through the platform's asset manager
// (engine/platform/android/). Paths are inside the package, relative to its root, with '/'
// between folders. FileUtils consults the source it is given for every relative name.
#pragma once

#include <string>
#include <vector>

namespace engine {

class AssetSource {
public:
    virtual ~AssetSource() = default;
    virtual bool isFile(const std::string& path) const = 0;
    /// A folder holding at least one file.
    virtual bool isDirectory(const std::string& path) const = 0;
    /// The whole file into data; false (data empty) when it is missing or cannot be read.
    virtual bool read(const std::string& path, std::vector<unsigned char>& data) const = 0;
};

} // namespace engine
