// The emulator of a cross build: a program a test starts is built for the target's CPU
// too, so it runs through the same emulator as the test itself. Natively both are no-ops.
#pragma once

#include <string>
#include <vector>

#include "support/TestEmulator.h"

inline bool isEmulated()
{
    return kTestEmulator[0] != nullptr;
}

/// command (program path first) with the emulator and its arguments in front of it.
inline std::vector<std::string> throughEmulator(std::vector<std::string> command)
{
    std::vector<std::string> emulated;
    for (const char* const* word = kTestEmulator; *word; ++word)
        emulated.emplace_back(*word);
    emulated.insert(emulated.end(), command.begin(), command.end());
    return emulated;
}
