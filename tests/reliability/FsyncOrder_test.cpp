// Saves reach the disk in a safe order: the checker of the shim's record on small records,
// then a real game process playing rounds with the shim preloaded.
#include "FsyncOrder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "support/RunProgram.h"

// Each small record breaks at most one or two rules, so the number of violations tells whether the
// checker saw exactly those.
TEST(FsyncOrder, OnlyASyncedFileRenamedThenItsFolderSyncedIsASafeSave)
{
    // Inode 5 is neither created nor written here, so moving it aside needs no data sync; the one
    // syncdir at the end settles both renames.
    const std::string safe = "create 7 /d/u.bin.9.aaaaaa\n"
                             "write 7 /d/u.bin.9.aaaaaa\n"
                             "sync 7 /d/u.bin.9.aaaaaa\n"
                             "rename 5 /d/u.bin /d/u.bin.bak\n"
                             "rename 7 /d/u.bin.9.aaaaaa /d/u.bin\n"
                             "syncdir /d\n";
    // The record with no sync at all expects 2: one violation at the rename, for the data, and one
    // from finish, for the folder.
    const struct {
        const char* what;
        std::string record;
        size_t violations;
    } cases[] = {
        {"the safe order, the old file kept aside unsynced", safe, 0},
        {"renamed before the data sync",
            "create 7 /d/u.bin.9.aaaaaa\nwrite 7 /d/u.bin.9.aaaaaa\nrename 7 /d/u.bin.9.aaaaaa /d/u.bin\n"
            "sync 7 /d/u.bin\nsyncdir /d\n",
            1},
        {"written again after the sync",
            "create 7 /d/t\nwrite 7 /d/t\nsync 7 /d/t\nwrite 7 /d/t\nrename 7 /d/t /d/u.bin\nsyncdir /d\n", 1},
        {"never synced, folder never synced",
            "create 7 /d/t\nwrite 7 /d/t\nrename 7 /d/t /d/u.bin\n", 2},
        {"replaced twice before the folder sync",
            "create 7 /d/t\nwrite 7 /d/t\nsync 7 /d/t\nrename 7 /d/t /d/u.bin\n"
            "create 8 /d/s\nwrite 8 /d/s\nsync 8 /d/s\nrename 8 /d/s /d/u.bin\nsyncdir /d\n",
            1},
        {"a new file takes a reused inode", safe + "rename 7 /d/u.bin /d/u.bin.bak\ncreate 7 /d/t\nwrite 7 /d/t\n"
                                                  "rename 7 /d/t /d/u.bin\nsyncdir /d\n",
            1},
    };
    for (const auto& c : cases) {
        FsyncOrderReport report = FsyncOrder::check(c.record, "/d/u.bin");
        std::string found;
        for (const std::string& violation : report.violations)
            found += violation + "\n";
        EXPECT_EQ(report.violations.size(), c.violations) << c.what << "\n" << found;
    }
    // The record has two renames, but the backup's goes to another name and moves a file the
    // process did not write, so one save is counted.
    EXPECT_EQ(FsyncOrder::check(safe, "/d/u.bin").savesOfTarget, 1);
}

TEST(FsyncOrder, EverySaveOfAPlayingGameIsSyncedBeforeItsRename)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "jubilora-fsync-XXXXXX").string();
    // mkdtemp fills in the X's in place, so pattern must be writable. The path is made canonical
    // because the shim compares it with what /proc/self/fd reports, where symbolic links are
    // already resolved.
    const std::string folder = std::filesystem::canonical(::mkdtemp(&pattern[0])).string();
    // Beside the folder, not in it: the shim requires a '/' or the end after the watched path, so
    // the record itself is not watched.
    const std::string record = folder + ".record";
    ::setenv("JUBILORA_FSYNC_WATCH", folder.c_str(), 1);
    ::setenv("JUBILORA_FSYNC_LOG", record.c_str(), 1);
    ::setenv("LD_PRELOAD", JUBILORA_FSYNC_SHIM, 1);
    // Under AddressSanitizer the shim comes before its runtime in the list, which it allows.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // Copied before the setenv below, which may invalidate the pointer getenv returned; afterwards
    // asan only tells whether the variable existed.
    const std::string asanBefore = asan ? asan : "";
    ::setenv("ASAN_OPTIONS", (asanBefore + (asanBefore.empty() ? "" : ":") + "verify_asan_link_order=0").c_str(), 1);
    // The child inherits the variables set above. LD_PRELOAD takes effect when a program starts,
    // so this process stays unhooked, and it is unset straight afterwards to keep later children
    // unhooked too.
    const int exitCode =
        runProgram({JUBILORA_CRASHTEST_BINARY, "--child", folder, "--rounds", "300"}, folder + ".out");
    ::unsetenv("LD_PRELOAD");
    ::unsetenv("JUBILORA_FSYNC_WATCH");
    ::unsetenv("JUBILORA_FSYNC_LOG");
    // A variable that was unset and one that was empty are restored differently.
    if (asan)
        ::setenv("ASAN_OPTIONS", asanBefore.c_str(), 1);
    else
        ::unsetenv("ASAN_OPTIONS");

    std::ifstream in(record);
    const std::string lines((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    FsyncOrderReport report = FsyncOrder::check(lines, folder + "/userdata.bin");
    std::filesystem::remove_all(folder);
    std::filesystem::remove(record);
    std::filesystem::remove(folder + ".out");
    EXPECT_EQ(exitCode, 0);
    std::string found;
    for (const std::string& violation : report.violations)
        found += violation + "\n";
    // A missing or empty record also has no violations, so this check means something only
    // together with the count of saves below.
    EXPECT_TRUE(report.violations.empty()) << found;
    // Saves that queue up behind a write merge, so a busy machine records fewer of them.
    EXPECT_GE(report.savesOfTarget, 5) << "the record holds too few saves to say anything";
}
