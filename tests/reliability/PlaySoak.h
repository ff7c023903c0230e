// PlaySoak: plays the play screen for many rounds with random bets and random gambles,
// headless (stand-in art, the null renderer, frames of a fixed step), and keeps its own
// account of every coin: a round's win comes from the square the light stopped on, the
// lucky squares, the bets on the board and the multiples of the ring's kinds, never from
// the game's own win figure. After every action it checks that the balance and the
// lifetime totals are the account's and that the credit shown is the balance; at
// intervals it reloads the save file as a restart would and compares it with the account.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

/// The soak's own account of the profile.
struct SoakLedger {
    long long coins = 0;
    long long bet = 0;
    long long won = 0;
};

/// What the soak tells its listener, in order: Start with the account read from the
/// profile; before each action what it is (Round with the bets on the board, Gamble with
/// the stake, Grant with the coins, the account already holding them); Settled with the
/// account after a round or a gamble; Durable once a grant's save has reached the disk.
enum class SoakEvent { Start, Round, Gamble, Grant, Settled, Durable };

struct PlaySoakOptions {
    long rounds = 1000;
    unsigned seed = 1;
    /// Game seconds per frame: larger steps fast-forward the light runs and banners.
    float frameSeconds = 0.2f;
    /// Rounds played before the memory baseline is taken.
    long warmupRounds = 200;
    /// Rounds between reloads of the save file (0: never).
    long reloadEvery = 250;
    /// Rounds between progress lines on stdout (0: none).
    long progressEvery = 0;
    /// The save folder; empty: a temporary one, removed at the end. A given folder is
    /// kept, and the profile found there is played on (a restart after a crash).
    std::string writableDir;
    /// Receives the engine's log lines; null: they are dropped.
    std::function<void(const std::string&)> logLine;
    /// Receives the account as it changes (the crash test's child writes it out).
    std::function<void(SoakEvent event, long long amount, const SoakLedger& ledger)> onLedger;
};

struct PlaySoakReport {
    long rounds = 0;
    long gambles = 0;
    long grants = 0;
    /// Purchases the store delivered again after they were paid (none of them may pay).
    long redeliveries = 0;
    long reloads = 0;
    long long frames = 0;
    long long bets = 0;
    long long wins = 0;
    /// Coins won minus coins lost on the gamble.
    long long gambleNet = 0;
    long long grantCoins = 0;
    long long startCoins = 0;
    long long endCoins = 0;
    long violations = 0;
    /// The first few violations, each naming the round and the values involved.
    std::vector<std::string> firstViolations;
    /// Resident memory after the warm-up and at the end, in kB.
    long rssAfterWarmupKb = 0;
    long rssAtEndKb = 0;
    long rssGrowthKb() const { return rssAtEndKb - rssAfterWarmupKb; }
    /// The heap the program holds (in use, not what the allocator keeps free for later).
    long heapAfterWarmupKb = 0;
    long heapAtEndKb = 0;
    long heapGrowthKb() const { return heapAtEndKb - heapAfterWarmupKb; }
};

/// Runs a soak in this process (it takes over the director, the profile and the writable
/// folder, a temporary one, for its duration).
PlaySoakReport runPlaySoak(const PlaySoakOptions& options);

/// One line per figure, for logs and the soak script.
std::string describe(const PlaySoakReport& report);
