// jubilora_crashtest: the crash harness for scripts/crashtest.
//   jubilora_crashtest [--kills N] [--seed S] [--dir DIR] [--max-delay-ms M] [--history P]
//       kills a game process N times (default 1000) at random moments and checks the save
//       after each kill against the process's own account; DIR (default: a new temporary
//       folder) holds the save. With P purchases in the profile's history each save is
//       large, so the background writer is busy most of the time and kills land in it.
//   jubilora_crashtest --host JUBILORA [--kills N] [--seed S] [--dir DIR]
//       the same with the desktop game itself, headless, playing a script of rounds on the
//       play screen from a save that has seen the tutorial.
//   jubilora_crashtest --child DIR [--rounds R] [--history P]
//       the game process: the play screen played on with random bets from the save in
//       DIR (R rounds, default without end), its account written on stdout line by line.
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>


#include "CrashHarness.h"
#include "PlaySoak.h"
#include "data/DataSource.h"
#include "data/IAPInfo.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/platform/FileUtils.h"
#include "data/IAPProduct.h"
#include "data/IAPPurchasedInfo.h"

namespace {

// Unbuffered: a line is out before the action it announces can reach the disk.
void writeLine(const std::string& text)
{
    std::string out = text + "\n";
    ssize_t written = ::write(STDOUT_FILENO, out.data(), out.size());
    (void)written;
}

std::string stateText(const SoakLedger& ledger)
{
    return std::to_string(ledger.coins) + " " + std::to_string(ledger.bet) + " " + std::to_string(ledger.won);
}

void tellAccount(SoakEvent event, long long amount, const SoakLedger& ledger)
{
    switch (event) {
    case SoakEvent::Start: return writeLine("start " + stateText(ledger));
    case SoakEvent::Round: return writeLine("round " + std::to_string(amount));
    case SoakEvent::Gamble: return writeLine("gamble " + std::to_string(amount));
    case SoakEvent::Grant: return writeLine("grant " + std::to_string(amount) + " " + stateText(ledger));
    case SoakEvent::Settled: return writeLine("settled " + stateText(ledger));
    case SoakEvent::Durable: return writeLine("durable");
    }
}

// Purchases enough to make every save of the profile in folder a large one.
void growHistory(const std::string& folder, long purchases)
{
    engine::FileUtils::getInstance()->setWritablePath(folder + "/");
    engine::setLogHandler([](const std::string&) {});
    DataSource::purgeDataSource();
    IAPInfo* history = DataSource::sharedDataSource()->getIAPInfo();
    const long had = history->getPurchasedProducts() ? long(history->getPurchasedProducts()->count()) : 0;
    for (long i = had; i < purchases; ++i) {
        IAPProduct* product = IAPProduct::create();
        IAPPurchasedInfo* info = IAPPurchasedInfo::create();
        info->setTransactionId(engine::String::createWithFormat("GPA.3312-5512-0042-%06ld", i));
        product->setPurchasedInfo(info);
        history->addPurchasedProduct(product);
    }
    if (purchases > had)
        DataSource::sharedDataSource()->saveAndWait();
    DataSource::purgeDataSource();
    engine::AutoreleasePool::getInstance()->drain();
    engine::setLogHandler(nullptr);
}

int runChild(const std::string& folder, long rounds, long history)
{
    if (history > 0)
        growHistory(folder, history);
    PlaySoakOptions options;
    options.rounds = rounds;
    options.seed = unsigned(::getpid());
    options.warmupRounds = LONG_MAX;
    options.reloadEvery = 0;
    options.writableDir = folder;
    options.onLedger = tellAccount;
    runPlaySoak(options);
    return 0;
}

std::string selfPath()
{
    char path[PATH_MAX];
    ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, size_t(length)) : std::string();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && !std::strcmp(argv[1], "--child")) {
        long rounds = LONG_MAX, history = 0;
        for (int i = 3; i + 1 < argc; i += 2) {
            if (!std::strcmp(argv[i], "--rounds"))
                rounds = std::atol(argv[i + 1]);
            else if (!std::strcmp(argv[i], "--history"))
                history = std::atol(argv[i + 1]);
        }
        return runChild(argv[2], rounds, history);
    }
    CrashHarnessOptions options;
    std::string history;
    options.kills = 1000;
    std::string folder;
    std::string host;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--kills"))
            options.kills = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--seed"))
            options.seed = unsigned(std::strtoul(argv[i + 1], nullptr, 10));
        else if (!std::strcmp(argv[i], "--dir"))
            folder = argv[i + 1];
        else if (!std::strcmp(argv[i], "--host"))
            host = argv[i + 1];
        else if (!std::strcmp(argv[i], "--max-delay-ms"))
            options.maxDelayMs = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--history"))
            history = argv[i + 1];
        else {
            std::fprintf(stderr, "jubilora_crashtest: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    bool temporary = folder.empty();
    if (temporary) {
        std::string pattern = (std::filesystem::temp_directory_path() / "jubilora-crash-XXXXXX").string();
        folder = ::mkdtemp(&pattern[0]);
    }
    // The killed processes' own temporary folders stay inside ours.
    std::filesystem::create_directories(folder + "/tmp");
    ::setenv("TMPDIR", (folder + "/tmp").c_str(), 1);
    options.saveDir = folder;
    options.command = {selfPath(), "--child", folder};
    if (!history.empty())
        options.command.insert(options.command.end(), {"--history", history});
    if (!host.empty()) {
        CrashHarnessOptions desktop = hostCrashOptions(host, folder, options.seed);
        desktop.kills = options.kills;
        desktop.maxDelayMs = std::max(desktop.maxDelayMs, options.maxDelayMs);
        options = desktop;
    }
    CrashHarnessReport report = runCrashHarness(options);
    std::fputs(describe(report).c_str(), stdout);
    std::printf("%s\n", report.clean() ? "crash test clean" : "crash test FAILED");
    if (temporary)
        std::filesystem::remove_all(folder);
    return report.clean() ? 0 : 1;
}
