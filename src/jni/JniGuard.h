// JniGuard: runs the game's side of an exported function so that nothing thrown in C++
// unwinds into the Java frame that called it (the JVM would abort); logs instead.
#pragma once

#include <exception>
#include <utility>

#include "engine/base/Log.h"

namespace quenvale {

template <typename Result, typename Body>
Result jniGuarded(const char* name, Result fallback, Body&& body)
{
    try {
        return std::forward<Body>(body)();
    } catch (const std::exception& error) {
        engine::log("%s failed: %s", name, error.what());
    } catch (...) {
        engine::log("%s failed", name);
    }
    return fallback;
}

template <typename Body>
void jniGuarded(const char* name, Body&& body)
{
    jniGuarded<int>(name, 0, [&] {
        std::forward<Body>(body)();
        return 0;
    });
}

} // namespace quenvale
