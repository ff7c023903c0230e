// A few dozen kills of a game process at random moments, many of them while the background
// writer is in a save, and a few of the desktop game itself: after each one the save loads
// and holds a state the process's own account reached, never behind a save it saw reach
// the disk.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "CrashHarness.h"
#include "engine/platform/DurableFile.h"
#include "support/RunProgram.h"

namespace {

std::string newFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "jubilora-crash-XXXXXX").string();
    return ::mkdtemp(&pattern[0]);
}

} // namespace

// The killed processes' own temporary folders stay inside the test's.
class CrashHarnessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(folder + "/tmp");
        const char* previous = std::getenv("TMPDIR");
        previousTmp = previous ? previous : "";
        hadTmp = previous != nullptr;
        ::setenv("TMPDIR", (folder + "/tmp").c_str(), 1);
    }
    void TearDown() override
    {
        if (hadTmp)
            ::setenv("TMPDIR", previousTmp.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
        std::filesystem::remove_all(folder);
    }

    CrashHarnessReport kill(int kills, std::vector<std::string> childOptions = {})
    {
        CrashHarnessOptions options;
        options.command = {JUBILORA_CRASHTEST_BINARY, "--child", folder};
        options.command.insert(options.command.end(), childOptions.begin(), childOptions.end());
        options.saveDir = folder;
        options.kills = kills;
        options.maxDelayMs = 300;
        return runCrashHarness(options);
    }

    /// Temporary files left once a child has played a few rounds to the end: its first
    /// completed save clears the leftovers of every killed one.
    size_t temporariesAfterACleanRun(std::vector<std::string> childOptions = {})
    {
        std::vector<std::string> command = {JUBILORA_CRASHTEST_BINARY, "--child", folder, "--rounds", "20"};
        command.insert(command.end(), childOptions.begin(), childOptions.end());
        EXPECT_EQ(runProgram(command, folder + "/tmp/clean-run.log"), 0);
        size_t count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            count += engine::DurableFile::isTemporaryOf(entry.path().filename().string(), "userdata.bin") ? 1 : 0;
        return count;
    }

    const std::string folder = newFolder();
    std::string previousTmp;
    bool hadTmp = false;
};

TEST_F(CrashHarnessTest, EveryKillLeavesAStateTheAccountReached)
{
    // The kills come at moments of real time: on a busy machine the child may play too few
    // rounds in a batch for a grant to reach the disk. Another batch then goes on from the
    // save the last one left, until a grant has been checked (five batches at most).
    int grantsOnDisk = 0;
    for (int batch = 0; batch < 5 && grantsOnDisk == 0; ++batch) {
        CrashHarnessReport report = kill(36);
        SCOPED_TRACE(describe(report));
        EXPECT_EQ(report.kills, 36);
        EXPECT_EQ(report.unreadable, 0);
        EXPECT_EQ(report.mismatched, 0);
        EXPECT_EQ(report.restored + report.behindQueuedSaves + report.aheadByOneSave, 36);
        EXPECT_GT(report.restored, 0) << "the writer kept up at least once";
        EXPECT_GT(report.savesSeen, 36);
        grantsOnDisk += report.durableGrants;
    }
    EXPECT_GT(grantsOnDisk, 0) << "no grant came, so none was checked";
    EXPECT_EQ(temporariesAfterACleanRun(), 0u);
}

// A kill inside the very first save, after its data and before its rename, leaves no save
// but the whole new one under its temporary name: the next start reads that one, and so
// must the judge of the kills.
TEST_F(CrashHarnessTest, AKillInsideTheFirstSaveIsJudgedByTheSaveItLeftUnderItsTemporaryName)
{
    ASSERT_EQ(temporariesAfterACleanRun(), 0u);
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    std::filesystem::rename(folder + "/userdata.bin", folder + "/userdata.bin." + std::to_string(ended) + ".Kd2x9Q");
    std::filesystem::remove(folder + "/userdata.bin.bak");
    CrashHarnessReport report = kill(3);
    SCOPED_TRACE(describe(report));
    EXPECT_EQ(report.unreadable, 0);
    EXPECT_EQ(report.mismatched, 0);
}

// A long purchase history makes every save large: the writer is busy nearly all the time,
// saves queue up behind it and merge, and most kills land inside a write.
TEST_F(CrashHarnessTest, KillsWhileTheWriterIsBusyLoseNothingOnTheDisk)
{
    CrashHarnessReport report = kill(24, {"--history", "4000"});
    SCOPED_TRACE(describe(report));
    EXPECT_EQ(report.unreadable, 0);
    EXPECT_EQ(report.mismatched, 0);
    EXPECT_GT(report.killsMidSave, 0) << "no kill landed inside a write";
    EXPECT_EQ(temporariesAfterACleanRun({"--history", "4000"}), 0u);
}

TEST(CrashHarness, TheDesktopGameKilledAtRandomKeepsItsLastSaveAndPaysEachPurchaseOnce)
{
    const std::string folder = newFolder();
    CrashHarnessOptions options = hostCrashOptions(JUBILORA_BINARY, folder, 3);
    options.kills = 6;
    CrashHarnessReport report = runCrashHarness(options);
    std::filesystem::remove_all(folder);
    SCOPED_TRACE(describe(report));
    EXPECT_EQ(report.kills, 6);
    EXPECT_EQ(report.unreadable, 0);
    EXPECT_EQ(report.mismatched, 0);
    // Its start takes seconds and the machine may be busy: some kills come before a round.
    EXPECT_GT(report.savesSeen, 0) << "the desktop game announced no save";
    EXPECT_GT(report.finalBet, 0) << "the desktop game played no round before its kills";
    EXPECT_GT(report.purchasesCharged, 0) << "the desktop game bought nothing before its kills";
}
