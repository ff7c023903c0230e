#include "engine/jni/JavaCall.h"

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/jni/inprocess/InProcessJava.h"
#include "engine/jni/jvm/JvmBackend.h"

namespace engine {

namespace {

JavaBackend* chosenBackend = nullptr;

} // namespace

JavaBackend& JavaCall::getBackend()
{
    if (chosenBackend)
        return *chosenBackend;
    if (JvmBackend::getInstance()->hasJavaVM())
        return *JvmBackend::getInstance();
    return *InProcessJava::getInstance();
}

void JavaCall::setBackend(JavaBackend* backend)
{
    chosenBackend = backend;
}

bool JavaCall::call(const JavaMethod& method, const std::vector<JavaValue>& arguments, JavaValue& result)
{
    result = JavaValue();
    ENGINE_ASSERT(method.classPath && method.name && method.signature);
    if (!method.classPath || !method.name || !method.signature)
        return false;
    JavaSignature signature = JavaSignature::parse(method.signature);
    // Both are mistakes in the caller's table, not in the Java side: assert, then refuse
    // rather than hand the JVM values that do not fit the descriptor.
    ENGINE_ASSERT(signature.isValid());
    if (!signature.isValid()) {
        log("JavaCall: unsupported signature %s of %s.%s", method.signature, method.classPath, method.name);
        return false;
    }
    ENGINE_ASSERT(signature.acceptsArguments(arguments));
    if (!signature.acceptsArguments(arguments)) {
        log("JavaCall: %zu arguments do not fit %s.%s%s", arguments.size(), method.classPath, method.name,
            method.signature);
        return false;
    }
    return getBackend().callStatic(method, signature, arguments, result);
}

} // namespace engine
