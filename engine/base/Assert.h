// ENGINE_ASSERT: checks a programmer error. The failure is logged with its place; when
// assertions are fatal (the default) the process aborts, otherwise the caller goes on
// with its defined safe path, which is what tests of those safe paths switch to.
#pragma once

namespace engine {

void assertionFailed(const char* condition, const char* file, int line);
/// Tests of safe paths turn this off; returns the previous setting.
bool setAssertionsFatal(bool fatal);

} // namespace engine

#define ENGINE_ASSERT(condition) \
    ((condition) ? static_cast<void>(0) : ::engine::assertionFailed(#condition, __FILE__, __LINE__))
