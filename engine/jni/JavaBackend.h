// JavaBackend: what carries a static call to the Java side. The JVM backend makes a real
// JNI call; the in-process backend runs a C++ stand-in registered under the same method.
#pragma once

#include <vector>

#include "engine/jni/JavaMethod.h"
#include "engine/jni/JavaSignature.h"

namespace engine {

class JavaBackend {
public:
    virtual ~JavaBackend() = default;

    /// Looks the method up and calls it. The arguments already match the signature.
    /// Returns false (and logs one line) when the method cannot be found or fails; result
    /// is then left as "no value".
    virtual bool callStatic(const JavaMethod& method, const JavaSignature& signature,
        const std::vector<JavaValue>& arguments, JavaValue& result) = 0;
};

} // namespace engine
