// CrashHarness: kills a game process with SIGKILL at random moments, restarts it on the
// same save folder, and checks after every kill that the save file loads and holds what
// the last completed save announced ("DataSource: saved userdata.bin: C coins, B bet,
// W won", one line per save). A kill can also land after a save was written but before
// its line came out; such a file must then be exactly one save ahead (a settled round:
// coins moved by won - bet; a gamble or a grant: totals unchanged).
#pragma once

#include <string>
#include <vector>

struct CrashHarnessOptions {
    /// The program to kill; run as: program ARGS... (the save folder is in the arguments).
    std::vector<std::string> command;
    /// The folder the program saves in (userdata.bin).
    std::string saveDir;
    int kills = 30;
    unsigned seed = 1;
    /// A kill comes this long after the start, uniformly at random.
    int minDelayMs = 10;
    int maxDelayMs = 400;
    /// Coins the program may grant in one save with the totals unchanged (a purchase).
    int grantCoins = 1000;
    /// The lines come on the program's stderr (the engine's log) instead of its stdout.
    bool readStderr = false;
};

struct CrashHarnessReport {
    int kills = 0;
    /// Kills after which a temporary file of a save being written was found.
    int killsMidSave = 0;
    int unreadable = 0;
    /// Files holding the last announced save.
    int restored = 0;
    /// Files one save ahead of the last line (killed between the write and its line).
    int aheadByOneSave = 0;
    /// Files holding anything else: coins lost or paid twice.
    int mismatched = 0;
    long long savesSeen = 0;
    /// Temporary files of interrupted saves left in the folder at the end.
    int leftoverTemporaries = 0;
    std::vector<std::string> problems;
    bool clean() const { return unreadable == 0 && mismatched == 0; }
};

CrashHarnessReport runCrashHarness(const CrashHarnessOptions& options);
/// Options that kill the desktop game at path jubilora, headless, playing a script of
/// rounds on the play screen from a profile past the tutorial written into saveDir.
CrashHarnessOptions hostCrashOptions(const std::string& jubilora, const std::string& saveDir, unsigned seed);
std::string describe(const CrashHarnessReport& report);
