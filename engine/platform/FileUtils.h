// FileUtils: where the game's files are. Resources are read from a root folder through an
// ordered list of search paths, or, once an asset source is set (Android's APK), from that
// source with the search paths as folders inside the package; saves go to a writable
// folder. Writes are atomic.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class AssetSource;

class FileUtils {
public:
    static FileUtils* getInstance();

    /// The folder that relative search paths and names start from; stored with a final '/'.
    void setResourceRoot(const std::string& root);
    const std::string& getResourceRoot() const { return resourceRoot; }

    /// Relative names are then looked up in source (not owned) instead of under the root,
    /// and a found file's full path is its path inside the package (relative); absolute
    /// names and the writable folder stay on the file system. Null: the root again.
    void setAssetSource(const AssetSource* source) { assetSource = source; }
    const AssetSource* getAssetSource() const { return assetSource; }

    /// Tried in order before the root itself; each is relative to the root unless absolute.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths; }

    /// The full path of an existing file: an absolute name as it stands, a relative one
    /// through the search paths then the root. "" (and one log line) when there is none.
    std::string fullPathForFilename(const std::string& filename) const;
    /// The same, but "" without a log line: for files that may well be missing.
    std::string findFile(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    /// A relative path is taken from the resource root.
    bool isDirectoryExist(const std::string& path) const;
    static bool isAbsolutePath(const std::string& path);

    /// The whole file; empty (and one log line) when it cannot be read.
    std::vector<unsigned char> getDataFromFile(const std::string& filename) const;
    std::string getStringFromFile(const std::string& filename) const;

    /// The folder for saves, always ending with '/'.
    std::string getWritablePath() const { return writablePath; }
    void setWritablePath(const std::string& path);

    /// Replaces the file whole or not at all: the bytes go to a temporary file in the same
    /// folder, are flushed to disk and renamed over the old one. A relative path is taken
    /// inside the writable folder. False (and one log line) on failure; the old file stays.
    bool writeDataToFile(const void* data, size_t size, const std::string& path) const;
    bool writeStringToFile(const std::string& text, const std::string& path) const;
    /// False when the file did not exist or could not be removed (relative: writable folder).
    bool removeFile(const std::string& path) const;
    /// Makes the folder and any missing parents (relative: inside the writable folder);
    /// true when it exists afterwards.
    bool createDirectory(const std::string& path) const;

private:
    FileUtils();

    std::string writeTarget(const std::string& path) const;

    bool isResourceFile(const std::string& path) const;

    std::string resourceRoot;
    const AssetSource* assetSource = nullptr;
    std::vector<std::string> searchPaths;
    std::string writablePath;
};

} // namespace engine
