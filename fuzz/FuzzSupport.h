// What every fuzz target does around one input: no log output (it would drown the
// fuzzer's own), and the autorelease pool drained so memory stays flat between inputs;
// and, for targets that read or write files, one folder of the run's own.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

inline void silenceEngineLog()
{
    engine::setLogHandler([](const std::string&) {});
}

/// A new folder under TMPDIR (or /tmp) for this run's files, removed when the run ends;
/// its path ends with '/'. Aborts when none can be made: the target could test nothing.
inline std::string makeFuzzFolder()
{
    static std::string folder;
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/jubilora-fuzz-XXXXXX";
    if (!::mkdtemp(&pattern[0]))
        std::abort();
    folder = pattern + "/";
    std::atexit([] { std::filesystem::remove_all(folder); });
    return folder;
}

struct DrainAfterInput {
    ~DrainAfterInput() { engine::AutoreleasePool::getInstance()->drain(); }
};

// A failed check of a fuzz target's own oracle: abort so libFuzzer keeps the input.
#define FUZZ_CHECK(condition) \
    do {                      \
        if (!(condition))     \
            __builtin_trap(); \
    } while (0)
