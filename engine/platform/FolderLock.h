// FolderLock: one process at a time in a data folder. Two game processes saving into one
// folder would each replace the other's files with their own state, so the second one to
// start is told the folder is taken instead. The lock belongs to the process (flock on the
// folder itself): it goes when the object does, or when the process ends in any way.
#pragma once

#include <string>

namespace engine {

class FolderLock {
public:
    enum class Result { Locked, InUse, Failed };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    /// Takes the lock of folder without waiting. InUse when another process holds it;
    /// Failed (and one log line) when the folder cannot be opened or locked at all.
    Result lock(const std::string& folder);
    bool isLocked() const { return descriptor >= 0; }
    /// True while folder (a path) still names the folder this lock holds: a folder renamed
    /// away and made again under the same path is another folder, which another process
    /// may lock. Safe on any thread.
    bool holds(const std::string& folder) const;
    void unlock();

private:
    int descriptor = -1;
};

} // namespace engine
