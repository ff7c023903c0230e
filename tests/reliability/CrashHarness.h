// CrashHarness: kills a game process with SIGKILL at random moments, restarts it on the
// same save folder, and checks after every kill that the save loads (from the file or
// from the backup it keeps) and holds a state the game was entitled to leave.
//
// The crash test's own child (jubilora_crashtest --child) writes out its own account of
// every coin as it plays (PlaySoak's account, never the game's figures): the state it
// loaded, what each action is before it starts, the account after each one, and when a
// grant's save has reached the disk. After a kill the file must hold one of the account's
// states since the last grant that reached the disk (a later one may still have been
// queued for the writer), or the state one announced action later; anything else is a
// coin lost or paid twice.
//
// The desktop game keeps no such account: there the file must never be behind the last
// save it announced as written ("DataSource: saved userdata.bin: C coins, B bet, W won").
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
    /// A kill comes this long after the start, uniformly at random. Under an emulator the
    /// delays count from the program's first settled round (first save for the desktop
    /// game) instead, measured by one run first.
    int minDelayMs = 10;
    int maxDelayMs = 400;
    /// The program is the desktop game, whose log lines come on its stderr: it is checked
    /// against the saves it announces instead of an account of its own.
    bool desktopGame = false;
};

struct CrashHarnessReport {
    int kills = 0;
    /// Kills that left a temporary file of a save being written: the writer was busy.
    int killsMidSave = 0;
    int unreadable = 0;
    /// Files holding the last state of the account (or the last announced save).
    int restored = 0;
    /// Files holding an earlier state of the account, whose later saves were still queued.
    int behindQueuedSaves = 0;
    /// Files holding the state one announced action after the account's last line (the
    /// kill came between the action's save and its line), or for the desktop game a save
    /// after the last one it announced.
    int aheadByOneSave = 0;
    /// Files holding anything else: coins lost or paid twice.
    int mismatched = 0;
    /// Lines of the account (or saves announced) seen.
    long long savesSeen = 0;
    /// Grants whose save the child saw reach the disk.
    int durableGrants = 0;
    /// Temporary files of interrupted saves left in the folder at the end.
    int leftoverTemporaries = 0;
    /// The desktop game: purchases the store charged, those it delivered again at a start
    /// (charged, and not finished before the kill), and those in the last save.
    int purchasesCharged = 0;
    int purchasesDeliveredAgain = 0;
    int purchasesSaved = 0;
    /// The lifetime bets the file held after the last kill.
    long long finalBet = 0;
    std::vector<std::string> problems;
    /// Under an emulator: milliseconds the program took to its first work; 0 natively.
    int startupMs = 0;
    /// False when the emulated program showed no work within the start-up limit.
    bool startedUp = true;
    bool clean() const { return startedUp && unreadable == 0 && mismatched == 0; }
};

CrashHarnessReport runCrashHarness(const CrashHarnessOptions& options);
/// Options that kill the desktop game at path jubilora, headless, playing a script of
/// rounds on the play screen from a profile past the tutorial written into saveDir.
CrashHarnessOptions hostCrashOptions(const std::string& jubilora, const std::string& saveDir, unsigned seed);
std::string describe(const CrashHarnessReport& report);
