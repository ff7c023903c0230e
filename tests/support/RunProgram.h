// runProgram: runs a program (argv[0] is its path) without a shell, its standard output and
// error both going to logPath, and waits for it. Gives its exit code, or -1 when it did not
// exit by itself (a signal). In a cross build the program runs through the emulator.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/Emulator.h"

inline int runProgram(std::vector<std::string> arguments, const std::string& logPath)
{
    arguments = throughEmulator(std::move(arguments));
    pid_t child = fork();
    if (child == 0) {
        int fd = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, 1);
        dup2(fd, 2);
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
