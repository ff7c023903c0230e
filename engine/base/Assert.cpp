/*
 * Logs a failed assertion, then aborts unless a process-wide switch says to carry on.
 */
#include "engine/base/Assert.h"

#include <cstdlib>

#include "engine/base/Log.h"

namespace engine {

namespace {
bool assertionsFatal = true;
}

void assertionFailed(const char* condition, const char* file, int line)
{
    log("Assertion failed: %s (%s:%d)", condition, file, line);
    if (assertionsFatal)
        std::abort();
}

bool setAssertionsFatal(bool fatal)
{
    // Returned so the caller can restore the setting afterwards.
    bool previous = assertionsFatal;
    assertionsFatal = fatal;
    return previous;
}

} // namespace engine
