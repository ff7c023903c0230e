// JavaMethod names one static Java method; JavaValue carries one argument or result of a
// call across the bridge, in the C++ form of its JNI type.
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace engine {

struct JavaMethod {
    /// Slash-separated class path, e.g. "com/quenvale/Jubilora/QVJniHelper".
    const char* classPath;
    const char* name;
    /// JNI method descriptor, e.g. "(Ljava/lang/String;)Z".
    const char* signature;
};

/// The monostate alternative stands for "no value" (a void result).
using JavaValue = std::variant<std::monostate, bool, int, float, double, std::string, std::vector<std::string>>;

} // namespace engine
