// HostProcess: runs the desktop game (argv[0] is its path) as a child process, reading what
// it prints, and reports how long it took until a line containing a given text appeared
// (from just before the fork, so the dynamic loader's work counts), how long it ran, and
// its peak resident set as the kernel counted it (ru_maxrss, as /usr/bin/time -v shows it)
// and the processor time it used, user and system (which a busy machine disturbs less than
// the wall time).
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

struct HostRun {
    int exitCode = -1;
    double millisecondsToLine = -1;  // -1: the line never came
    double seconds = 0;
    long peakResidentKilobytes = 0;
    double cpuMilliseconds = 0;
    std::string output;
};

/// A new folder under the temporary one for a benchmark's runs of the desktop game, holding
/// script.txt: script with each "SHOTS" replaced by the folder's shots/ path.
inline std::filesystem::path writeHostScript(const std::string& name, std::string script)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / (name + "-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (size_t at = script.find("SHOTS"); at != std::string::npos; at = script.find("SHOTS", at))
        script.replace(at, 5, (folder / "shots").string());
    std::ofstream(folder / "script.txt") << script;
    return folder;
}

inline HostRun runHost(std::vector<std::string> arguments, const std::string& awaitedText = "")
{
    HostRun run;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return run;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], 1);
        dup2(pipeEnds[1], 2);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    char buffer[4096];
    ssize_t count;
    while ((count = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        run.output.append(buffer, size_t(count));
        if (run.millisecondsToLine < 0 && !awaitedText.empty() && run.output.find(awaitedText) != std::string::npos)
            run.millisecondsToLine =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakResidentKilobytes = usage.ru_maxrss;
    run.cpuMilliseconds = (double(usage.ru_utime.tv_sec) + double(usage.ru_stime.tv_sec)) * 1000
        + (double(usage.ru_utime.tv_usec) + double(usage.ru_stime.tv_usec)) / 1000;
    return run;
}
