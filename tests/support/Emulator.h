// The emulator of a cross build: a program a test starts that was built with it is for the
// target's CPU too, so it runs through the same emulator as the test itself; the build
// machine's own programs (a system server, a shell) run as they are. Natively both are
// no-ops.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "support/TestEmulator.h"

inline bool isEmulated()
{
    return kTestEmulator[0] != nullptr;
}

/// The ELF machine number of a program file; 0 when it is not an ELF file.
inline int elfMachineOf(const char* path)
{
    unsigned char header[20] = {};
    FILE* file = std::fopen(path, "rb");
    if (!file)
        return 0;
    size_t got = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    if (got < sizeof header || header[0] != 0x7f || header[1] != 'E' || header[2] != 'L' || header[3] != 'F')
        return 0;
    return header[5] == 2 ? header[18] << 8 | header[19] : header[18] | header[19] << 8;
}

/// True when path is a program for the same CPU as this one (under qemu-user,
/// /proc/self/exe is the emulated program).
inline bool isForThisCpu(const std::string& path)
{
    const int own = elfMachineOf("/proc/self/exe");
    return own != 0 && elfMachineOf(path.c_str()) == own;
}

/// Where the program of a command starts: after "env", its options and its NAME=VALUE
/// assignments when the command is an env wrapper, else at the front.
inline size_t programIndexOf(const std::vector<std::string>& command)
{
    const std::string& first = command[0];
    if (first != "env" && (first.size() < 4 || first.compare(first.size() - 4, 4, "/env") != 0))
        return 0;
    size_t at = 1;
    while (at < command.size()) {
        const std::string& word = command[at];
        if (word == "-u" || word == "--unset" || word == "-C" || word == "--chdir")
            at += 2; // an option with its argument
        else if (word.rfind("-", 0) == 0 || word.find('=') != std::string::npos)
            ++at;
        else
            break;
    }
    return at;
}

/// command (program path first, or an env wrapper of it), with the emulator and its
/// arguments in front of the program when the program needs it.
inline std::vector<std::string> throughEmulator(std::vector<std::string> command)
{
    if (!isEmulated() || command.empty())
        return command;
    const size_t program = programIndexOf(command);
    if (program >= command.size() || !isForThisCpu(command[program]))
        return command;
    std::vector<std::string> emulated(command.begin(), command.begin() + long(program));
    for (const char* const* word = kTestEmulator; *word; ++word)
        emulated.emplace_back(*word);
    emulated.insert(emulated.end(), command.begin() + long(program), command.end());
    return emulated;
}
