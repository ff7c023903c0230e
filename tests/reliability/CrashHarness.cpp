#include "CrashHarness.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "config/BuildSettings.h"
#include "data/AppInfo.h"
#include "data/DataSource.h"
#include "data/GameUser.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/platform/DurableFile.h"
#include "engine/platform/FileUtils.h"
#include "formats/QVCoder.h"
#include "formats/QVKeyedArchiver.h"
#include "support/Emulator.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSaveFile = "userdata.bin";
constexpr const char* kSavedLine = "DataSource: saved userdata.bin: ";
constexpr size_t kKeptProblems = 20;
// The longest an emulated program may take to its first settled round or save.
constexpr std::chrono::seconds kStartupLimit{300};

struct SavedState {
    long long coins = 100;
    long long bet = 0;
    long long won = 0;
    bool operator==(const SavedState& o) const { return coins == o.coins && bet == o.bet && won == o.won; }
};

std::string text(const SavedState& s)
{
    return std::to_string(s.coins) + " coins, " + std::to_string(s.bet) + " bet, " + std::to_string(s.won) + " won";
}

bool parseSavedLine(const std::string& line, SavedState& state)
{
    size_t at = line.find(kSavedLine);
    if (at == std::string::npos)
        return false;
    return std::sscanf(line.c_str() + at + std::char_traits<char>::length(kSavedLine), "%lld coins, %lld bet, %lld won",
               &state.coins, &state.bet, &state.won) == 3;
}

// The child's account as far as its lines go: the states it passed through since it
// started, which of them is the last known to be on the disk, and the action it
// announced after the last state, if any.
struct ChildAccount {
    enum class Action { None, Round, Gamble };
    bool started = false;
    SavedState loaded;
    std::vector<SavedState> states;
    size_t durable = 0;
    // The states of the grants, in order; their saves reach the disk in the same order, each
    // announced by a "durable" line that may come rounds after its grant.
    std::vector<size_t> grantStates;
    size_t grantsDurable = 0;
    Action pending = Action::None;
    long long pendingAmount = 0;

    /// False when the line is not one of the account's.
    bool read(const std::string& line)
    {
        char word[16] = {};
        long long amount = 0;
        SavedState state;
        if (std::sscanf(line.c_str(), "start %lld %lld %lld", &state.coins, &state.bet, &state.won) == 3) {
            started = true;
            loaded = state;
            states.push_back(state);
        } else if (std::sscanf(line.c_str(), "grant %lld %lld %lld %lld", &amount, &state.coins, &state.bet,
                       &state.won) == 4) {
            grantStates.push_back(states.size());
            states.push_back(state);
            pending = Action::None;
        } else if (std::sscanf(line.c_str(), "settled %lld %lld %lld", &state.coins, &state.bet, &state.won) == 3) {
            states.push_back(state);
            pending = Action::None;
        } else if (std::sscanf(line.c_str(), "%15s %lld", word, &amount) == 2 &&
                   (!std::strcmp(word, "round") || !std::strcmp(word, "gamble"))) {
            pending = !std::strcmp(word, "round") ? Action::Round : Action::Gamble;
            pendingAmount = amount;
        } else if (line == "durable" && grantsDurable < grantStates.size()) {
            durable = std::max(durable, grantStates[grantsDurable++]);
        } else {
            return false;
        }
        return true;
    }

    /// The file holds what the announced action would leave after the last state.
    bool isOneActionAhead(const SavedState& file) const
    {
        const SavedState& last = states.back();
        if (pending == Action::Round)
            return file.bet == last.bet + pendingAmount && file.won >= last.won &&
                   file.coins == last.coins + (file.won - last.won) - pendingAmount;
        if (pending == Action::Gamble)
            return file.bet == last.bet && file.won == last.won && std::llabs(file.coins - last.coins) == pendingAmount;
        return false;
    }
};

/// Starts command with its stdout (or stderr) on a pipe; returns the pid and sets readEnd.
pid_t spawn(const std::vector<std::string>& program, bool readStderr, int& readEnd)
{
    const std::vector<std::string> command = throughEmulator(program);
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return -1;
    pid_t child = ::fork();
    if (child == 0) {
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(pipeEnds[1], readStderr ? STDERR_FILENO : STDOUT_FILENO);
        ::dup2(null, readStderr ? STDOUT_FILENO : STDERR_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        std::vector<char*> arguments;
        for (const std::string& argument : command)
            arguments.push_back(const_cast<char*>(argument.c_str()));
        arguments.push_back(nullptr);
        ::execv(arguments[0], arguments.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    readEnd = pipeEnds[0];
    return child;
}

/// The first line that shows the program at work: a settled round of the crash child, a
/// save of the desktop game.
bool isFirstWork(const std::string& line, bool desktopGame)
{
    SavedState ignored;
    return desktopGame ? parseSavedLine(line, ignored) : line.rfind("settled ", 0) == 0;
}

bool holdsFirstWork(const std::string& buffer, bool desktopGame)
{
    std::istringstream stream(buffer);
    for (std::string line; std::getline(stream, line) && !stream.eof();)
        if (isFirstWork(line, desktopGame))
            return true;
    return false;
}

/// Collects the child's lines until the deadline (or its end, or with untilFirstWork its
/// first line at work), then kills it and takes what it wrote before dying. Returns every
/// complete line.
std::vector<std::string> runAndKill(pid_t child, int readEnd, std::chrono::milliseconds delay,
    bool untilFirstWork = false, bool desktopGame = false)
{
    std::string buffer;
    auto deadline = std::chrono::steady_clock::now() + delay;
    bool open = true;
    char chunk[4096];
    while (open) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd descriptor{readEnd, POLLIN, 0};
        if (::poll(&descriptor, 1, int(left.count())) > 0) {
            ssize_t got = ::read(readEnd, chunk, sizeof chunk);
            if (got <= 0)
                open = false;
            else
                buffer.append(chunk, size_t(got));
            if (untilFirstWork && holdsFirstWork(buffer, desktopGame))
                break;
        }
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    for (ssize_t got; (got = ::read(readEnd, chunk, sizeof chunk)) > 0;)
        buffer.append(chunk, size_t(got));
    ::close(readEnd);
    std::vector<std::string> lines;
    std::istringstream stream(buffer);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    if (!buffer.empty() && buffer.back() != '\n' && !lines.empty())
        lines.pop_back(); // a line cut by the kill
    return lines;
}

// The balance and totals of one save file, or false when it cannot be used.
bool readProfile(const std::string& path, SavedState& state)
{
    engine::Dictionary* saved = quenvale::QVKeyedArchiver::unarchiveFromFile(
        engine::String::create(buildsettings::kSaveKey), engine::String::create(path));
    auto* user = saved ? engine::refCast<quenvale::QVCoder>(saved->objectForKey("gameUser")) : nullptr;
    if (!user || user->decodeIntForKey("CoinsCount", -1) == -1)
        return false;
    state.coins = user->decodeIntForKey("CoinsCount");
    state.bet = user->decodeIntForKey("TotalBet");
    state.won = user->decodeIntForKey("TotalBonus");
    return true;
}

/// The file a restart reads, as the game's loader chooses it: the save; where there is none,
/// the newest whole one a killed writer left under its temporary name (a kill inside the
/// very first save leaves just that); else the backup. Empty when none of them can be read.
std::string fileARestartReads(const std::string& path)
{
    SavedState ignored;
    if (readProfile(path, ignored))
        return path;
    if (!fs::exists(path)) {
        for (const std::string& interrupted : engine::DurableFile::interruptedWrites(path))
            if (readProfile(interrupted, ignored))
                return interrupted;
    }
    return readProfile(path + ".bak", ignored) ? path + ".bak" : std::string();
}

/// What a restart loads: the file fileARestartReads names, else (no file at all) a fresh
/// profile. False when a file is there and none can be read.
bool readSave(const std::string& path, SavedState& state)
{
    state = SavedState();
    const std::string file = fileARestartReads(path);
    if (!file.empty() && readProfile(file, state))
        return true;
    state = SavedState();
    return !fs::exists(path) && !fs::exists(path + ".bak");
}

std::set<std::string> temporaries(const std::string& folder)
{
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        if (engine::DurableFile::isTemporaryOf(name, kSaveFile))
            names.insert(name);
    }
    return names;
}

// The verdict on the file after one kill.
enum class Verdict { Restored, Behind, Ahead, Lost, NeverReached, LoadedOther };

Verdict judgeAgainstAccount(const ChildAccount& account, const SavedState& before, const SavedState& file)
{
    if (account.started && !(account.loaded == before))
        return Verdict::LoadedOther;
    if (account.states.empty())
        return file == before ? Verdict::Restored : Verdict::NeverReached;
    if (file == account.states.back())
        return Verdict::Restored;
    for (size_t i = account.durable; i < account.states.size(); ++i)
        if (file == account.states[i])
            return Verdict::Behind;
    if (account.isOneActionAhead(file))
        return Verdict::Ahead;
    for (size_t i = 0; i < account.durable; ++i)
        if (file == account.states[i])
            return Verdict::Lost;
    return Verdict::NeverReached;
}

Verdict judgeAgainstAnnounced(const SavedState& announced, const SavedState& file)
{
    if (file == announced)
        return Verdict::Restored;
    // Saves after the announced one may have been written before their line came out.
    if (file.bet >= announced.bet && file.won >= announced.won)
        return Verdict::Ahead;
    return Verdict::Lost;
}

// The desktop game's session clock, in seconds since 1970.
constexpr const char* kHostClock = "1766480000";

// A profile past its first launch and tutorial, with the day's bonus and free coins
// taken and the game rated, so the script meets no alert on its way to the play screen.
void writeHostProfile(const std::string& folder)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string previousWritable = files->getWritablePath();
    files->setWritablePath(folder + "/");
    DataSource::purgeDataSource();
    DataSource* data = DataSource::sharedDataSource();
    data->getAppInfo()->setIsFirstLaunch(false);
    data->getAppInfo()->setShouldGuide(false);
    data->getAppInfo()->setDidRate(true);
    data->getGameUser()->setCoinsCount(5000);
    data->getGameUser()->setLastDailyRewardTime(std::atof(kHostClock));
    data->getGameUser()->setLastGetCoinTime(std::atoi(kHostClock));
    data->save();
    DataSource::purgeDataSource();
    files->setWritablePath(previousWritable);
}

// Purchases and rounds in design points of the 480 x 800 layout: the close button of the
// featured game that the main menu may show at entry (410, 505), the main menu's store
// button (138, 157), the store's first pack (91, 443), the sandbox's Buy button (335, 290)
// and the OK of the game's thanks (240, 290); the main menu's play button (376, 140), the
// play screen's bet buttons along the bottom (x + 30, 55) and its play button (420, 181),
// which also collects a win; back on the main menu, a tap in the middle closes the sandbox's
// interstitial advert where one shows.
std::string hostScript(unsigned seed)
{
    constexpr int kBetX[8] = {-4, 62, 121, 182, 242, 298, 354, 408};
    constexpr int kRoundsPerPurchase = 20;
    std::mt19937 random(seed);
    std::string script = "at 4.5 tap 410 505\n";
    // Long enough that no kill comes after its end, even with nothing drawn.
    for (int purchase = 0; purchase < 200; ++purchase) {
        script += "after 1 tap 138 157\nafter 1.5 tap 91 443\nafter 0.5 tap 335 290\nafter 0.5 tap 240 290\n"
                  "after 0.5 key back\nafter 1.5 tap 376 140\nafter 2 tap 420 181\n";
        for (int round = 0; round < kRoundsPerPurchase; ++round) {
            for (int bet = 0, bets = 1 + int(random() % 3); bet < bets; ++bet)
                script += "after 0.15 tap " + std::to_string(kBetX[random() % 8] + 30) + " 55\n";
            script += "after 0.2 tap 420 181\nafter 7 tap 420 181\nafter 0.5 tap 420 181\nafter 7 tap 420 181\n";
        }
        script += "after 0.5 key back\nafter 3 tap 240 400\n";
    }
    return script + "after 1 quit\n";
}

// The store's side of the desktop game's purchases: every transaction the sandbox charged
// (from its lines), and the save's own purchase history.
constexpr const char* kChargedLine = "Sandbox purchase of ";
constexpr const char* kDeliveredAgainLine = "Sandbox store delivers the unfinished purchase";
constexpr const char* kHostPack = "com.quenvale.jubilora.coins1";
// The coins of that pack in the shipped catalogue.
constexpr long long kHostPackCoins = 600;
constexpr long long kHostStartCoins = 5000;

bool chargedTransaction(const std::string& line, std::string& transaction)
{
    if (line.rfind(kChargedLine, 0) != 0)
        return false;
    const size_t at = line.find(": transaction ");
    if (at == std::string::npos)
        return false;
    transaction = line.substr(at + std::char_traits<char>::length(": transaction "));
    return true;
}

// The purchases a restart loads, each under its transaction id with its product id.
std::map<std::string, std::string> savedPurchases(const std::string& path)
{
    std::map<std::string, std::string> purchases;
    const std::string file = fileARestartReads(path);
    engine::Dictionary* saved = nullptr;
    if (!file.empty())
        saved = quenvale::QVKeyedArchiver::unarchiveFromFile(
            engine::String::create(buildsettings::kSaveKey), engine::String::create(file));
    auto* info = saved ? engine::refCast<quenvale::QVCoder>(saved->objectForKey("iapInfo")) : nullptr;
    engine::Dictionary* products = info ? info->decodeDictionaryForKey("purchasedProducts") : nullptr;
    if (products) {
        for (const engine::Dictionary::Element& element : *products) {
            auto* product = engine::refCast<quenvale::QVCoder>(element.value.get());
            engine::String* id = product ? product->decodeStringForKey("productId") : nullptr;
            purchases[element.textKey] = id ? id->getString() : std::string();
        }
    }
    return purchases;
}

std::set<std::string> unfinishedAtTheStore(const std::string& folder)
{
    std::set<std::string> transactions;
    std::ifstream ledger(folder + "/sandbox-purchases.txt");
    for (std::string line; std::getline(ledger, line);) {
        const size_t space = line.find(' ');
        if (space != std::string::npos)
            transactions.insert(line.substr(space + 1));
    }
    return transactions;
}

// After a kill of the desktop game: every purchase the store charged is in the save or still
// waiting at the store, and the balance is the rounds' and the saved purchases' exactly, so a
// purchase paid twice or lost shows.
void checkHostPurchases(const std::string& folder, const SavedState& file, const std::set<std::string>& charged,
    const std::string& which, CrashHarnessReport& report)
{
    const std::map<std::string, std::string> saved = savedPurchases(folder + "/" + kSaveFile);
    const std::set<std::string> waiting = unfinishedAtTheStore(folder);
    std::vector<std::string> problems;
    for (const std::string& transaction : charged) {
        if (!saved.count(transaction) && !waiting.count(transaction))
            problems.push_back("the purchase " + transaction + " was charged, and is neither in the save nor waiting at the store");
    }
    for (const auto& [transaction, product] : saved) {
        if (product != kHostPack)
            problems.push_back("the save holds a purchase of " + product + ", not of " + kHostPack);
    }
    const long long expected = kHostStartCoins + file.won - file.bet + kHostPackCoins * static_cast<long long>(saved.size());
    if (file.coins != expected)
        problems.push_back("the file holds " + std::to_string(file.coins) + " coins; its rounds and its " +
                           std::to_string(saved.size()) + " purchases make " + std::to_string(expected));
    report.purchasesSaved = static_cast<int>(saved.size());
    if (problems.empty())
        return;
    report.mismatched += 1;
    for (const std::string& problem : problems) {
        if (report.problems.size() < kKeptProblems)
            report.problems.push_back(which + problem);
    }
}

} // namespace

namespace {

// One run of the program up to its kill, and the file it left.
class KillRound {
public:
    KillRound(const CrashHarnessOptions& options, CrashHarnessReport& report) : options(options), report(report) {}

    /// Reads the program's lines until it is killed; false when it could not start.
    bool run(std::chrono::milliseconds delay)
    {
        int readEnd = -1;
        pid_t child = spawn(options.command, options.desktopGame, readEnd);
        if (child < 0)
            return false;
        for (const std::string& line : runAndKill(child, readEnd, delay)) {
            SavedState saved;
            std::string transaction;
            if (options.desktopGame && chargedTransaction(line, transaction)) {
                charged.insert(transaction);
                report.purchasesCharged += 1;
            } else if (options.desktopGame && line.rfind(kDeliveredAgainLine, 0) == 0) {
                report.purchasesDeliveredAgain += 1;
            } else if (options.desktopGame && parseSavedLine(line, saved)) {
                announced = saved;
                report.savesSeen += 1;
            } else if (!options.desktopGame && account.read(line)) {
                report.savesSeen += 1;
                report.durableGrants += line == "durable" ? 1 : 0;
            }
        }
        return true;
    }

    /// Counts the file's verdict; a problem line for anything but a state it may hold.
    void judge(const SavedState& before, const SavedState& file, const std::string& which,
               std::vector<std::string>& problems)
    {
        Verdict verdict = options.desktopGame ? judgeAgainstAnnounced(announced, file)
                                              : judgeAgainstAccount(account, before, file);
        std::string problem;
        switch (verdict) {
        case Verdict::Restored: report.restored += 1; return;
        case Verdict::Behind: report.behindQueuedSaves += 1; return;
        case Verdict::Ahead: report.aheadByOneSave += 1; return;
        case Verdict::LoadedOther:
            problem = "the file held " + text(before) + ", the child loaded " + text(account.loaded);
            break;
        case Verdict::Lost:
            problem = "the file went back to " + text(file) + ", behind a save that was on the disk (" +
                      (options.desktopGame ? text(announced) : text(account.states[account.durable])) + ")";
            break;
        case Verdict::NeverReached:
            problem = "the file holds " + text(file) + ", which the child's account never reached (last " +
                      (account.states.empty() ? text(before) : text(account.states.back())) + ")";
            break;
        }
        report.mismatched += 1;
        if (problems.size() < kKeptProblems)
            problems.push_back(which + problem);
    }

    SavedState announced;
    /// Every purchase the store has charged, over all the runs.
    std::set<std::string> charged;

private:
    const CrashHarnessOptions& options;
    CrashHarnessReport& report;
    ChildAccount account;
};

/// Milliseconds from the start of the program to its first line at work; -1 when it wrote
/// none within the limit. The program is killed there, like any other run.
int measureStartup(const CrashHarnessOptions& options)
{
    int readEnd = -1;
    pid_t child = spawn(options.command, options.desktopGame, readEnd);
    if (child < 0)
        return -1;
    auto start = std::chrono::steady_clock::now();
    std::vector<std::string> lines = runAndKill(child, readEnd, kStartupLimit, true, options.desktopGame);
    auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    for (const std::string& line : lines)
        if (isFirstWork(line, options.desktopGame))
            return int(took.count());
    return -1;
}

} // namespace

CrashHarnessReport runCrashHarness(const CrashHarnessOptions& options)
{
    CrashHarnessReport report;
    // The delays are meant for a native program; an emulated one takes many times longer
    // to start, and kills before its first round would test nothing but start-up.
    if (isEmulated()) {
        report.startupMs = measureStartup(options);
        if (report.startupMs < 0) {
            report.startedUp = false;
            report.problems.push_back("the program showed no work within its start-up limit");
            return report;
        }
    }
    std::mt19937 random(options.seed);
    std::uniform_int_distribution<int> delay(
        options.minDelayMs + report.startupMs, options.maxDelayMs + report.startupMs);
    const std::string path = options.saveDir + "/" + kSaveFile;
    SavedState before;
    readSave(path, before);
    std::set<std::string> seenTemporaries = temporaries(options.saveDir);
    std::set<std::string> charged;
    for (int kill = 0; kill < options.kills; ++kill) {
        KillRound round(options, report);
        round.announced = before;
        round.charged = charged;
        if (!round.run(std::chrono::milliseconds(delay(random)))) {
            report.problems.push_back("cannot start the program");
            break;
        }
        report.kills += 1;
        std::set<std::string> now = temporaries(options.saveDir);
        for (const std::string& name : now) {
            if (!seenTemporaries.count(name)) {
                report.killsMidSave += 1;
                break;
            }
        }
        seenTemporaries = now;
        SavedState file;
        const std::string which = "kill " + std::to_string(kill + 1) + ": ";
        if (!readSave(path, file)) {
            report.unreadable += 1;
            if (report.problems.size() < kKeptProblems)
                report.problems.push_back(which + "the save file cannot be read");
            continue;
        }
        round.judge(before, file, which, report.problems);
        charged = round.charged;
        if (options.desktopGame)
            checkHostPurchases(options.saveDir, file, charged, which, report);
        before = file;
        report.finalBet = file.bet;
        engine::AutoreleasePool::getInstance()->drain();
    }
    report.leftoverTemporaries = int(temporaries(options.saveDir).size());
    return report;
}

CrashHarnessOptions hostCrashOptions(const std::string& jubilora, const std::string& saveDir, unsigned seed)
{
    writeHostProfile(saveDir);
    std::ofstream(saveDir + "/rounds.txt") << hostScript(seed);
    CrashHarnessOptions options;
    options.saveDir = saveDir;
    options.seed = seed;
    // Nothing is drawn, so the frames run as fast as they can: on a busy machine too the
    // rounds start early, and saves come faster than the writer can take them.
    options.command = {jubilora, "--headless", "--renderer", "null", "--data-dir", saveDir, "--clock", kHostClock,
        "--seed", "7",
        "--script", saveDir + "/rounds.txt"};
    options.desktopGame = true;
    // The desktop game takes a few seconds to start; most kills land after that.
    options.minDelayMs = 2000;
    options.maxDelayMs = 10000;
    return options;
}

std::string describe(const CrashHarnessReport& report)
{
    std::ostringstream out;
    if (report.startupMs > 0)
        out << "emulated: the delays start after the " << report.startupMs << " ms to the first work\n";
    out << "kills " << report.kills << " (" << report.killsMidSave << " while the writer was in a save), lines seen "
        << report.savesSeen << ", grants on the disk " << report.durableGrants << "\n"
        << "the last state " << report.restored << ", an earlier one still queued " << report.behindQueuedSaves
        << ", one action ahead " << report.aheadByOneSave << ", unreadable " << report.unreadable
        << ", coins lost or paid twice " << report.mismatched << "\n"
        << "temporary files left by interrupted saves " << report.leftoverTemporaries << "\n";
    if (report.purchasesCharged > 0)
        out << "purchases charged by the store " << report.purchasesCharged << ", delivered again at a start "
            << report.purchasesDeliveredAgain << ", in the last save " << report.purchasesSaved << "\n";
    for (const std::string& line : report.problems)
        out << "  " << line << "\n";
    return out.str();
}
