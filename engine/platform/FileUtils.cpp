/*
 * Turns resource names into paths, reads whole files, and writes, removes and creates entries in
 * the writable folder. A read passes from getStringFromFile through getDataFromFile and
 * fullPathForFilename to findFile, which tests each candidate with isResourceFile; a set asset
 * source takes the relative paths, the file system takes the rest. Writing skips the search paths:
 * writeTarget puts relative paths under writablePath and DurableFile does the replacement.
 */
#include "engine/platform/FileUtils.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/platform/AssetSource.h"
#include "engine/platform/DurableFile.h"

namespace engine {

namespace {

// An empty path stays empty, since adding a slash would turn it into "/", the file system's root.
std::string withTrailingSlash(std::string path)
{
    if (!path.empty() && path.back() != '/')
        path.push_back('/');
    return path;
}

// stat follows symbolic links, so a link to a regular file counts, while a folder does not.
bool isRegularFile(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string currentFolder()
{
    char buffer[4096];
    if (::getcwd(buffer, sizeof buffer))
        return withTrailingSlash(buffer);
    // getcwd fails when the path outgrows the buffer or the folder is gone; "./" still resolves
    // against the working directory.
    return "./";
}

} // namespace

FileUtils* FileUtils::getInstance()
{
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() : resourceRoot(currentFolder()), writablePath(currentFolder()) {}

void FileUtils::setResourceRoot(const std::string& root)
{
    resourceRoot = root.empty() ? currentFolder() : withTrailingSlash(root);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    searchPaths = paths;
}

// findFile stops at the first match, so a path added at the front overrides the same file name in
// those already listed.
void FileUtils::addSearchPath(const std::string& path, bool front)
{
    if (front)
        searchPaths.insert(searchPaths.begin(), path);
    else
        searchPaths.push_back(path);
}

void FileUtils::setWritablePath(const std::string& path)
{
    writablePath = path.empty() ? currentFolder() : withTrailingSlash(path);
}

bool FileUtils::isAbsolutePath(const std::string& path)
{
    return !path.empty() && path[0] == '/';
}

bool FileUtils::isResourceFile(const std::string& path) const
{
    // Absolute paths go to the file system even while an asset source is set.
    if (assetSource && !isAbsolutePath(path))
        return assetSource->isFile(path);
    return isRegularFile(path);
}

std::string FileUtils::findFile(const std::string& filename) const
{
    if (filename.empty())
        return "";
    if (isAbsolutePath(filename))
        return isRegularFile(filename) ? filename : "";
    // Inside a package the root is the package's own, and paths stay relative to it.
    const std::string root = assetSource ? std::string() : resourceRoot;
    for (const std::string& searchPath : searchPaths) {
        // With root "/game/", search path "hd" and name "a.png" the candidate is "/game/hd/a.png";
        // with an asset source the root is empty and it is "hd/a.png".
        std::string folder = isAbsolutePath(searchPath) ? searchPath : root + searchPath;
        std::string candidate = folder.empty() ? filename : withTrailingSlash(folder) + filename;
        if (isResourceFile(candidate))
            return candidate;
    }
    std::string candidate = root + filename;
    return isResourceFile(candidate) ? candidate : "";
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const
{
    std::string found = findFile(filename);
    if (found.empty())
        log("FileUtils: file not found: \"%s\"", filename.c_str());
    return found;
}

bool FileUtils::isFileExist(const std::string& filename) const
{
    return !findFile(filename).empty();
}

bool FileUtils::isDirectoryExist(const std::string& path) const
{
    if (assetSource && !isAbsolutePath(path))
        return assetSource->isDirectory(path);
    // Search paths are not consulted for folders, unlike for files.
    std::string full = isAbsolutePath(path) ? path : resourceRoot + path;
    struct stat info;
    return ::stat(full.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& filename) const
{
    std::vector<unsigned char> data;
    std::string full = fullPathForFilename(filename);
    if (full.empty())
        return data;
    // Both tests are needed: without an asset source, a relative resource root also gives a
    // relative full path, which belongs to fopen.
    if (assetSource && !isAbsolutePath(full)) {
        if (!assetSource->read(full, data))
            log("FileUtils: cannot read \"%s\" from the package", full.c_str());
        return data;
    }
    std::FILE* file = std::fopen(full.c_str(), "rb");
    if (!file) {
        log("FileUtils: cannot open \"%s\": %s", full.c_str(), std::strerror(errno));
        return data;
    }
    unsigned char buffer[16384];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        data.insert(data.end(), buffer, buffer + count);
    // fread returns 0 at the end and on an error alike. After an error the bytes read so far are
    // dropped, so that a caller never takes part of a file for the whole.
    if (std::ferror(file)) {
        log("FileUtils: cannot read \"%s\"", full.c_str());
        data.clear();
    }
    std::fclose(file);
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const
{
    std::vector<unsigned char> data = getDataFromFile(filename);
    return std::string(data.begin(), data.end());
}

// A relative file written here is found again by a relative read only if the resource root or a
// search path leads to the writable folder.
std::string FileUtils::writeTarget(const std::string& path) const
{
    return isAbsolutePath(path) ? path : writablePath + path;
}

bool FileUtils::writeDataToFile(const void* data, size_t size, const std::string& path) const
{
    if (path.empty() || path.back() == '/') {
        log("FileUtils: cannot write to \"%s\": not a file name", path.c_str());
        return false;
    }
    std::string target = writeTarget(path);
    std::string error;
    if (!DurableFile::replace(target, data, size, "", error)) {
        log("FileUtils: %s", error.c_str());
        return false;
    }
    // This also clears the current process's own temporaries, so two threads must not write the
    // same target at once.
    DurableFile::removeInterruptedWrites(target);
    return true;
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) const
{
    return writeDataToFile(text.data(), text.size(), path);
}

bool FileUtils::removeFile(const std::string& path) const
{
    std::string target = writeTarget(path);
    if (::unlink(target.c_str()) != 0) {
        log("FileUtils: cannot remove \"%s\": %s", target.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

bool FileUtils::createDirectory(const std::string& path) const
{
    std::string target = withTrailingSlash(writeTarget(path));
    // The added final slash makes the loop reach the last folder too, and starting at 1 skips a
    // leading '/': "/data/a/b/" tries "/data", "/data/a", then "/data/a/b".
    for (size_t slash = target.find('/', 1); slash != std::string::npos;
         slash = target.find('/', slash + 1)) {
        std::string prefix = target.substr(0, slash);
        if (::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) {
            log("FileUtils: cannot create folder \"%s\": %s", prefix.c_str(), std::strerror(errno));
            return false;
        }
    }
    // mkdir reports EEXIST for a plain file as well as for a folder, so only this check tells
    // whether the last name is really a folder.
    struct stat info;
    bool exists = ::stat(target.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    if (!exists)
        log("FileUtils: cannot create folder \"%s\": a file is in the way", target.c_str());
    return exists;
}

} // namespace engine
