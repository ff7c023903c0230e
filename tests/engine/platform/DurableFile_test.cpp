/*
 * Exercises whole-file replacement on a real disk: what happens to the old contents, which
 * leftovers count as temporaries, and which of them a clean-up may delete. Tests work in a fresh
 * TemporaryFolder and judge the outcome by reading files back and counting entries, so a stray
 * temporary shows up as a wrong count. The last test goes through FileUtils instead of DurableFile
 * and forks, so that two processes save to one path at the same time.
 */
#include <gtest/gtest.h>

#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "TemporaryFolder.h"
#include "engine/base/Log.h"
#include "engine/platform/DurableFile.h"
#include "engine/platform/FileUtils.h"
#include "support/EndedProcess.h"

using namespace engine;

namespace {

// Also checks the contract on the error text: it is empty exactly when the call reports success.
// An empty backup path is what callers pass when they want no backup.
bool replace(const std::string& target, const std::string& text, const std::string& backup = "")
{
    std::string error;
    bool written = DurableFile::replace(target, text.data(), text.size(), backup, error);
    EXPECT_EQ(written, error.empty()) << error;
    return written;
}

} // namespace

TEST(DurableFile, TheReplacedFileBecomesTheBackupAndAFirstWriteKeepsNone)
{
    TemporaryFolder folder;
    const std::string target = folder.path + "userdata.bin";
    const std::string backup = target + ".bak";

    ASSERT_TRUE(replace(target, "first", backup));
    EXPECT_EQ(folder.read("userdata.bin"), "first");
    EXPECT_FALSE(std::filesystem::exists(backup));

    // Two more saves are needed to tell the backup from the first version: after "third" the
    // backup must hold "second", the contents just replaced. The count of 2 is the file and its
    // backup, with no temporary beside them.
    ASSERT_TRUE(replace(target, "second", backup));
    ASSERT_TRUE(replace(target, "third", backup));
    EXPECT_EQ(folder.read("userdata.bin"), "third");
    EXPECT_EQ(folder.read("userdata.bin.bak"), "second");
    EXPECT_EQ(folder.entryCount(""), 2u);
}

TEST(DurableFile, AFailedReplacementLeavesTheFileAndItsBackupAsTheyWere)
{
    TemporaryFolder folder;
    const std::string target = folder.path + "occupied";
    folder.write("occupied/inside", "x"); // a folder where the file should be
    folder.write("occupied.bak", "older");
    std::string error;
    EXPECT_FALSE(DurableFile::replace(target, "new", 3, target + ".bak", error));
    EXPECT_NE(error.find(target), std::string::npos) << error;
    EXPECT_EQ(folder.read("occupied/inside"), "x");
    EXPECT_EQ(folder.read("occupied.bak"), "older");
    EXPECT_EQ(folder.entryCount(""), 2u) << "no temporary left behind";
}

TEST(DurableFile, TemporariesAreNamedAfterTheFileAndTheWritingProcess)
{
    const struct {
        const char* name;
        bool temporary;
    } cases[] = {
        {"userdata.bin.4242.a1B2c3", true},
        {"userdata.bin.1.zzzzzz", true},
        {"userdata.bin.a1B2c3", false},           // no process id
        {"userdata.bin.4242.a1B2c", false},       // five letters
        {"userdata.bin.4242.a1B2c3d", false},     // seven letters
        {"userdata.bin.42x2.a1B2c3", false},
        {"userdata.bin.4242.a1-2c3", false},
        {"userdata.bin.bak", false},
        {"userdata.bin.unreadable", false},
        {"userdata.bin.bak.4242.a1B2c3", false},  // the backup's own temporary
        {"qvadkitdata.bin.4242.a1B2c3", false},
        {"userdata.bin..a1B2c3", false},
    };
    // The rule the table spells out is file name, dot, decimal process id, dot, exactly six
    // letters or digits. Printing the name tells which row failed.
    for (const auto& c : cases)
        EXPECT_EQ(DurableFile::isTemporaryOf(c.name, "userdata.bin"), c.temporary) << c.name;
}

TEST(DurableFile, OnlyLeftoversOfThisOrOfEndedProcessesAreCleared)
{
    TemporaryFolder folder;
    const std::string self = std::to_string(::getpid());
    const std::string ended = std::to_string(endedProcess());
    folder.write("userdata.bin." + self + ".a1B2c3", "this process, interrupted");
    folder.write("userdata.bin." + ended + ".Zz9yX8", "a process killed mid-write");
    // Process 1 lives as long as the machine: its file is a write in progress.
    folder.write("userdata.bin.1.q1W2e3", "another process, writing now");
    folder.write("userdata.bin.a1B2c3", "no process named");
    folder.write("other.bin." + ended + ".a1B2c3", "another file's");

    // The save comes first and has finished by the time of the clean-up, so a file bearing this
    // process's own id can only be a leftover. Six files then exist; the ones of this process and
    // of the ended one go, which leaves four.
    ASSERT_TRUE(replace(folder.path + "userdata.bin", "the new save"));
    DurableFile::removeInterruptedWrites(folder.path + "userdata.bin");

    EXPECT_EQ(folder.read("userdata.bin"), "the new save");
    EXPECT_EQ(folder.read("userdata.bin.1.q1W2e3"), "another process, writing now");
    EXPECT_EQ(folder.read("userdata.bin.a1B2c3"), "no process named");
    EXPECT_EQ(folder.read("other.bin." + ended + ".a1B2c3"), "another file's");
    EXPECT_EQ(folder.entryCount(""), 4u);
}

// Two processes saving one file at once: neither's clean-up may take the other's
// temporary file from under it, so every save of both succeeds.
TEST(DurableFile, TwoProcessesSavingOneFileNeverLoseAWrite)
{
    TemporaryFolder folder;
    const std::string target = folder.path + "userdata.bin";
    constexpr int kSaves = 400;
    auto saveMany = [&target](const char* who) {
        int failed = 0;
        for (int i = 0; i < kSaves; ++i) {
            std::string text = std::string(who) + " save " + std::to_string(i);
            failed += FileUtils::getInstance()->writeStringToFile(text, target) ? 0 : 1;
        }
        return failed;
    };
    // Made before the fork, so parent and child each have a capture of their own.
    LogCapture quiet;
    pid_t child = ::fork();
    // An exit status keeps only eight bits: 256 failures would read as 0, so the count is capped
    // at 100. _exit() ends the child here, before it can run the folder's destructor or go on with
    // the remaining tests.
    if (child == 0)
        ::_exit(std::min(saveMany("child"), 100));
    int parentFailed = saveMany("parent");
    int status = 0;
    ::waitpid(child, &status, 0);
    // WEXITSTATUS means something only for a child that exited normally, so this has to be settled
    // first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(parentFailed, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "saves of the other process failed";
    // Which process saves last is a matter of timing, so either text is accepted.
    const std::string last = folder.read("userdata.bin");
    EXPECT_TRUE(last.rfind("parent save ", 0) == 0 || last.rfind("child save ", 0) == 0) << last;
}
