// A few dozen kills of a game process at random moments, many of them while the background
// writer is in a save, and a few of the desktop game itself: after each one the save loads
// and holds a state the process's own account reached, never behind a save it saw reach
// the disk.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "CrashHarness.h"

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

    const std::string folder = newFolder();
    std::string previousTmp;
    bool hadTmp = false;
};

TEST_F(CrashHarnessTest, EveryKillLeavesAStateTheAccountReached)
{
    CrashHarnessReport report = kill(36);
    SCOPED_TRACE(describe(report));
    EXPECT_EQ(report.kills, 36);
    EXPECT_EQ(report.unreadable, 0);
    EXPECT_EQ(report.mismatched, 0);
    EXPECT_EQ(report.restored + report.behindQueuedSaves + report.aheadByOneSave, 36);
    EXPECT_GT(report.restored, 0) << "the writer kept up at least once";
    EXPECT_GT(report.savesSeen, 36);
    EXPECT_GT(report.durableGrants, 0) << "no grant came, so none was checked";
    // Each completed save clears what interrupted ones left: at most the last kill's remains.
    EXPECT_LE(report.leftoverTemporaries, 1);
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
    EXPECT_LE(report.leftoverTemporaries, 1);
}

TEST(CrashHarness, TheDesktopGameKilledAtRandomKeepsItsLastSave)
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
    EXPECT_GT(report.savesSeen, 6) << "the desktop game played rounds before its kills";
    EXPECT_LE(report.leftoverTemporaries, 1);
}
