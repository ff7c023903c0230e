// jubilora_crashtest: the crash harness for scripts/crashtest.
//   jubilora_crashtest [--kills N] [--seed S] [--dir DIR] [--max-delay-ms M]
//       kills a game process N times (default 1000) at random moments and checks the save
//       after each kill; DIR (default: a new temporary folder) holds the save.
//   jubilora_crashtest --host JUBILORA [--kills N] [--seed S] [--dir DIR]
//       the same with the desktop game itself, headless, playing a script of rounds on the
//       play screen from a save that has seen the tutorial.
//   jubilora_crashtest --child DIR
//       the game process: the play screen played on with random bets from the save in
//       DIR, one line on stdout per completed save.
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

namespace {

int runChild(const std::string& folder)
{
    PlaySoakOptions options;
    options.rounds = LONG_MAX;
    options.seed = unsigned(::getpid());
    options.warmupRounds = LONG_MAX;
    options.reloadEvery = 0;
    options.writableDir = folder;
    options.logLine = [](const std::string& line) {
        if (line.find("DataSource: saved") == std::string::npos)
            return;
        std::string out = line + "\n";
        // Unbuffered: the line is out before the next save starts.
        ssize_t written = ::write(STDOUT_FILENO, out.data(), out.size());
        (void)written;
    };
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
    if (argc == 3 && !std::strcmp(argv[1], "--child"))
        return runChild(argv[2]);
    CrashHarnessOptions options;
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
