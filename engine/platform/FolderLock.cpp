/*
 * Keeps an exclusive flock through one open folder descriptor, where -1 means no lock. A move
 * hands the descriptor over, and closing it in unlock gives the lock up.
 */
#include "engine/platform/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Log.h"

namespace engine {

FolderLock::~FolderLock()
{
    unlock();
}

FolderLock::FolderLock(FolderLock&& other) noexcept : descriptor(other.descriptor)
{
    other.descriptor = -1;
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept
{
    // Without this test, self-assignment would close the lock it is meant to keep.
    if (this != &other) {
        unlock();
        descriptor = other.descriptor;
        other.descriptor = -1;
    }
    return *this;
}

FolderLock::Result FolderLock::lock(const std::string& folder)
{
    // An earlier lock goes first: a second open of the same folder would conflict with it, even
    // within one process. A failed call therefore leaves the object unlocked.
    unlock();
    int opened = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (opened < 0) {
        log("FolderLock: cannot open the folder \"%s\": %s", folder.c_str(), std::strerror(errno));
        return Result::Failed;
    }
    if (::flock(opened, LOCK_EX | LOCK_NB) != 0) {
        // Saved because close may change errno.
        int error = errno;
        ::close(opened);
        if (error == EWOULDBLOCK)
            return Result::InUse;
        log("FolderLock: cannot lock the folder \"%s\": %s", folder.c_str(), std::strerror(error));
        return Result::Failed;
    }
    descriptor = opened;
    return Result::Locked;
}

bool FolderLock::holds(const std::string& folder) const
{
    // Device and inode identify the folder itself, whatever its path.
    struct stat locked, named;
    return descriptor >= 0 && ::fstat(descriptor, &locked) == 0 && ::stat(folder.c_str(), &named) == 0 &&
           locked.st_dev == named.st_dev && locked.st_ino == named.st_ino;
}

void FolderLock::unlock()
{
    if (descriptor >= 0)
        ::close(descriptor);
    descriptor = -1;
}

} // namespace engine
