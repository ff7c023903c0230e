#include "engine/platform/FileUtils.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Log.h"

namespace engine {

namespace {

std::string withTrailingSlash(std::string path)
{
    if (!path.empty() && path.back() != '/')
        path.push_back('/');
    return path;
}

std::string folderOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// A process killed between creating its temporary file and renaming it leaves the file
// behind. Only this process writes its files, so once a write of target has completed,
// any other temporary of target ("target.XXXXXX", mkstemp's letters) is such a leftover.
void removeInterruptedWrites(const std::string& target)
{
    const std::string folder = folderOf(target);
    const std::string prefix = target.substr(target.find_last_of('/') + 1) + ".";
    DIR* listing = ::opendir(folder.c_str());
    if (!listing)
        return;
    while (dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        bool temporaryName = true;
        for (size_t i = prefix.size(); i < name.size(); ++i)
            temporaryName = temporaryName && std::isalnum(static_cast<unsigned char>(name[i]));
        if (temporaryName)
            ::unlink((folder + "/" + name).c_str());
    }
    ::closedir(listing);
}

bool isRegularFile(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool writeAll(int descriptor, const unsigned char* bytes, size_t size)
{
    while (size > 0) {
        ssize_t written = ::write(descriptor, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// The rename is only durable once the folder's own entry list reaches the disk.
void syncFolder(const std::string& folder)
{
    int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

std::string currentFolder()
{
    char buffer[4096];
    if (::getcwd(buffer, sizeof buffer))
        return withTrailingSlash(buffer);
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

std::string FileUtils::findFile(const std::string& filename) const
{
    if (filename.empty())
        return "";
    if (isAbsolutePath(filename))
        return isRegularFile(filename) ? filename : "";
    for (const std::string& searchPath : searchPaths) {
        std::string folder = isAbsolutePath(searchPath) ? searchPath : resourceRoot + searchPath;
        std::string candidate = withTrailingSlash(folder) + filename;
        if (isRegularFile(candidate))
            return candidate;
    }
    std::string candidate = resourceRoot + filename;
    return isRegularFile(candidate) ? candidate : "";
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
    std::FILE* file = std::fopen(full.c_str(), "rb");
    if (!file) {
        log("FileUtils: cannot open \"%s\": %s", full.c_str(), std::strerror(errno));
        return data;
    }
    unsigned char buffer[16384];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        data.insert(data.end(), buffer, buffer + count);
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
    std::string temporary = target + ".XXXXXX";
    int descriptor = ::mkstemp(&temporary[0]);
    if (descriptor < 0) {
        log("FileUtils: cannot write \"%s\": %s", target.c_str(), std::strerror(errno));
        return false;
    }
    bool written = writeAll(descriptor, static_cast<const unsigned char*>(data), size);
    int writeError = errno;
    bool synced = written && ::fsync(descriptor) == 0;
    int syncError = errno;
    bool closed = ::close(descriptor) == 0;
    // mkstemp makes the file private; the new file keeps the old one's permissions.
    struct stat old;
    ::chmod(temporary.c_str(), ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);
    if (!written || !synced || !closed || ::rename(temporary.c_str(), target.c_str()) != 0) {
        int error = !written ? writeError : (!synced ? syncError : errno);
        ::unlink(temporary.c_str());
        log("FileUtils: cannot write \"%s\": %s", target.c_str(), std::strerror(error));
        return false;
    }
    syncFolder(folderOf(target));
    removeInterruptedWrites(target);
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
    for (size_t slash = target.find('/', 1); slash != std::string::npos;
         slash = target.find('/', slash + 1)) {
        std::string prefix = target.substr(0, slash);
        if (::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) {
            log("FileUtils: cannot create folder \"%s\": %s", prefix.c_str(), std::strerror(errno));
            return false;
        }
    }
    struct stat info;
    bool exists = ::stat(target.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    if (!exists)
        log("FileUtils: cannot create folder \"%s\": a file is in the way", target.c_str());
    return exists;
}

} // namespace engine
