// FsyncOrder: reads the record FsyncShim writes of a process's file calls and checks that
// every save reached the disk in the only safe order: the new file's data synced after its
// last write and before it is renamed over the old one, and the folder synced after the
// rename (before the same file is replaced again, and before the process ends). A file the
// process neither created nor wrote (an old save moved aside as the backup) needs no sync
// of its own.
#pragma once

#include <string>
#include <vector>

struct FsyncOrderReport {
    /// Renames of a file this process wrote.
    int renamesOfNewFiles = 0;
    /// Of those, renames onto the named file (a save of it).
    int savesOfTarget = 0;
    std::vector<std::string> violations;
};

class FsyncOrder {
public:
    /// Checks the record (the shim's lines); target names the file whose saves are counted.
    static FsyncOrderReport check(const std::string& record, const std::string& target);
};
