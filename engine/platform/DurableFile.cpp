#include "engine/platform/DurableFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// mkstemp's six letters.
constexpr size_t kRandomLetters = 6;

// "saves/a.bin" gives "saves", "/a.bin" gives "/" and "a.bin" gives ".", so the result can always
// be opened as a folder.
std::string folderOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

/// The id of the process that made name, a temporary of target ("target.PID.XXXXXX"), or
/// 0 when name is not one.
pid_t writerOf(const std::string& name, const std::string& target)
{
    const std::string prefix = target + ".";
    // At least one character must remain for the id. For target "a.bin" the prefix takes 6
    // characters and the last dot with its letters 7, so 13 or fewer is too short;
    // "a.bin.7.a1B2c3" has 14, and its second dot is found at index 7.
    if (name.size() <= prefix.size() + kRandomLetters + 1 || name.compare(0, prefix.size(), prefix) != 0)
        return 0;
    const size_t dot = name.size() - kRandomLetters - 1;
    if (name[dot] != '.')
        return 0;
    for (size_t i = dot + 1; i < name.size(); ++i) {
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return 0;
    }
    long long pid = 0;
    for (size_t i = prefix.size(); i < dot; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i])) || pid > 1000000000)
            return 0;
        pid = pid * 10 + (name[i] - '0');
    }
    return static_cast<pid_t>(pid);
}

bool processEnded(pid_t pid)
{
    // Signal 0 sends nothing and only checks that the process exists. A refusal for lack of
    // permission means it is alive, so only ESRCH counts as ended.
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

bool writeAll(int descriptor, const unsigned char* bytes, size_t size)
{
    while (size > 0) {
        // A write may take only part of the bytes, so the loop goes on from where it stopped. An
        // interrupted call is repeated; a result of zero counts as failure, which keeps the loop
        // from spinning.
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

/// Where the old file is linked or copied before it replaces the backup: a temporary of the
/// backup, so that clearing the backup's interrupted writes clears it too.
std::string backupTemporary(const std::string& backup)
{
    return backup + "." + std::to_string(::getpid()) + ".linked";
}

bool copyInto(const std::string& from, const std::string& to)
{
    int source = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0)
        return false;
    int copy = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool copied = copy >= 0;
    unsigned char buffer[64 * 1024];
    while (copied) {
        ssize_t got = ::read(source, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            copied = got == 0;
            break;
        }
        copied = writeAll(copy, buffer, static_cast<size_t>(got));
    }
    ::close(source);
    if (copy >= 0) {
        copied = copied && ::fsync(copy) == 0;
        copied = ::close(copy) == 0 && copied;
    }
    return copied;
}

// Makes backup a whole copy of target's current file without ever removing target. Without
// an old file there is nothing to keep; a backup that cannot be made leaves the old one.
void keepAsBackup(const std::string& target, const std::string& backup)
{
    const std::string linked = backupTemporary(backup);
    ::unlink(linked.c_str());
    bool made = ::link(target.c_str(), linked.c_str()) == 0;
    if (!made && errno != ENOENT) {
        struct stat old;
        made = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode) && copyInto(target, linked);
    }
    if (!made || ::rename(linked.c_str(), backup.c_str()) != 0)
        ::unlink(linked.c_str());
}

std::string failure(const std::string& target, int error)
{
    return "cannot write \"" + target + "\": " + std::strerror(error);
}

} // namespace

bool DurableFile::isTemporaryOf(const std::string& name, const std::string& target)
{
    return writerOf(name, target) > 0;
}

bool DurableFile::replace(const std::string& target, const void* data, size_t size, const std::string& backup,
                          std::string& error)
{
    std::string temporary = target + "." + std::to_string(::getpid()) + ".XXXXXX";
    int descriptor = ::mkstemp(&temporary[0]);
    if (descriptor < 0) {
        error = failure(target, errno);
        return false;
    }
    bool written = writeAll(descriptor, static_cast<const unsigned char*>(data), size);
    int writeError = errno;
    bool synced = written && ::fsync(descriptor) == 0;
    int syncError = errno;
    bool closed = ::close(descriptor) == 0;
    int closeError = errno;
    // mkstemp makes the file private; the new file keeps the old one's permissions.
    struct stat old;
    ::chmod(temporary.c_str(), ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);
    if (!written || !synced || !closed) {
        ::unlink(temporary.c_str());
        error = failure(target, !written ? writeError : (!synced ? syncError : closeError));
        return false;
    }
    // The old file stays in place until the new one is renamed over it, so that a kill at
    // any moment leaves a whole file under the target's name: the backup is a second name
    // (or, where links are refused, a copy) of the old file, made first.
    if (!backup.empty())
        keepAsBackup(target, backup);
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        int renameError = errno;
        ::unlink(temporary.c_str());
        error = failure(target, renameError);
        return false;
    }
    syncFolder(folderOf(target));
    return true;
}

std::vector<std::string> DurableFile::interruptedWrites(const std::string& target)
{
    const std::string folder = folderOf(target);
    const std::string targetName = nameOf(target);
    std::vector<std::pair<struct timespec, std::string>> found;
    DIR* listing = ::opendir(folder.c_str());
    if (!listing)
        return {};
    while (dirent* entry = ::readdir(listing)) {
        pid_t writer = writerOf(entry->d_name, targetName);
        struct stat info;
        const std::string path = folder + "/" + entry->d_name;
        if (writer > 0 && writer != ::getpid() && processEnded(writer) && ::stat(path.c_str(), &info) == 0)
            found.emplace_back(info.st_mtim, path);
    }
    ::closedir(listing);
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.first.tv_sec != b.first.tv_sec ? a.first.tv_sec > b.first.tv_sec : a.first.tv_nsec > b.first.tv_nsec;
    });
    std::vector<std::string> paths;
    for (auto& candidate : found)
        paths.push_back(std::move(candidate.second));
    return paths;
}

void DurableFile::removeInterruptedWrites(const std::string& target)
{
    const std::string folder = folderOf(target);
    const std::string targetName = nameOf(target);
    const pid_t self = ::getpid();
    DIR* listing = ::opendir(folder.c_str());
    if (!listing)
        return;
    while (dirent* entry = ::readdir(listing)) {
        pid_t writer = writerOf(entry->d_name, targetName);
        // If a dead writer's id now belongs to another living process, its leftover stays until a
        // later call finds that id gone.
        if (writer > 0 && (writer == self || processEnded(writer)))
            ::unlink((folder + "/" + entry->d_name).c_str());
    }
    ::closedir(listing);
}

} // namespace engine
