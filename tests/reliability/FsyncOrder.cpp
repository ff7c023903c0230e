/*
 * Replays a record of file calls in order and collects every break of the save order. check hands
 * each non-empty line to one Checker, which keeps two kinds of state: per inode, whether the
 * process made or wrote the file and whether it has unsynced data, and per folder, the names
 * renamed into it since its last sync. Renames are judged against that state at once, while
 * finish, run once after the last line, reports the folders still waiting.
 */
#include "FsyncOrder.h"

#include <map>
#include <set>
#include <sstream>

namespace {

std::string folderOf(const std::string& path)
{
    // "/d/u.bin" gives "/d", the same text a "syncdir /d" line carries, so the erase in read finds
    // the entry.
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// What is known of one file (by inode) since this process created or first wrote it.
struct FileState {
    bool ours = false;
    bool unsynced = false;
};

class Checker {
public:
    explicit Checker(const std::string& target) : target(target) {}

    void read(const std::string& line)
    {
        std::istringstream words(line);
        std::string kind, inode, path, to;
        words >> kind;
        if (kind == "syncdir") {
            words >> path;
            renamedUnsynced.erase(path);
            return;
        }
        words >> inode >> path;
        FileState& file = files[inode];
        if (kind == "create") {
            // A deleted file's inode number can be given to a new one, so nothing known of the
            // earlier file may carry over.
            file = FileState{true, false};
        } else if (kind == "write") {
            file.ours = true;
            file.unsynced = true;
        } else if (kind == "sync") {
            file.unsynced = false;
        } else if (kind == "rename") {
            words >> to;
            renamed(file, path, to);
        }
    }

    FsyncOrderReport finish()
    {
        for (const auto& [folder, names] : renamedUnsynced)
            for (const std::string& to : names)
                report.violations.push_back(to + ": renamed, and its folder was never synced afterwards");
        return report;
    }

private:
    void renamed(FileState& file, const std::string& from, const std::string& to)
    {
        // The insert fails when the name is already waiting for a folder sync. This applies to
        // backups too, so it comes before the ours test.
        if (!renamedUnsynced[folderOf(to)].insert(to).second)
            report.violations.push_back(to + ": replaced again before its folder was synced");
        if (!file.ours)
            return;
        report.renamesOfNewFiles += 1;
        if (to == target)
            report.savesOfTarget += 1;
        if (file.unsynced)
            report.violations.push_back(to + ": renamed from " + from + " before its data was synced");
    }

    std::string target;
    std::map<std::string, FileState> files;
    // Per folder, the files renamed into it since the folder was last synced.
    std::map<std::string, std::set<std::string>> renamedUnsynced;
    FsyncOrderReport report;
};

} // namespace

FsyncOrderReport FsyncOrder::check(const std::string& record, const std::string& target)
{
    Checker checker(target);
    std::istringstream lines(record);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            checker.read(line);
    return checker.finish();
}
