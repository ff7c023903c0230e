// What every fuzz target does around one input: no log output (it would drown the
// fuzzer's own), and the autorelease pool drained so memory stays flat between inputs.
#pragma once

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

inline void silenceEngineLog()
{
    engine::setLogHandler([](const std::string&) {});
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
