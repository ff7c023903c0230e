// A few dozen kills of a game process at random moments, many of them inside a save, and
// a few of the desktop game itself: after each one the save loads and holds the last
// completed save's balance.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "CrashHarness.h"

namespace {

std::string newFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "jubilora-crash-XXXXXX").string();
    return ::mkdtemp(&pattern[0]);
}

} // namespace

TEST(CrashHarness, EveryKillLeavesTheLastCompletedSave)
{
    const std::string folder = newFolder();
    std::filesystem::create_directories(folder + "/tmp");
    // The killed processes' own temporary folders stay inside ours.
    const char* previous = std::getenv("TMPDIR");
    const std::string previousTmp = previous ? previous : "";
    ::setenv("TMPDIR", (folder + "/tmp").c_str(), 1);
    CrashHarnessOptions options;
    options.command = {JUBILORA_CRASHTEST_BINARY, "--child", folder};
    options.saveDir = folder;
    options.kills = 36;
    options.maxDelayMs = 300;
    CrashHarnessReport report = runCrashHarness(options);
    if (previous)
        ::setenv("TMPDIR", previousTmp.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    std::filesystem::remove_all(folder);
    SCOPED_TRACE(describe(report));
    EXPECT_EQ(report.kills, 36);
    EXPECT_EQ(report.unreadable, 0);
    EXPECT_EQ(report.mismatched, 0);
    EXPECT_EQ(report.restored + report.aheadByOneSave, 36);
    EXPECT_GT(report.savesSeen, 36);
    EXPECT_GT(report.killsMidSave, 0) << "no kill landed inside a save";
    // Each completed save clears what interrupted ones left: at most the last kill's remains.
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
}
