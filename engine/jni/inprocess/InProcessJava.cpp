/*
 * Keeps a table of C++ handlers, keyed by class path, name and signature, and answers static calls
 * from it. callStatic finds the handler, runs it and passes its value on only if the kind fits the
 * signature.
 */
#include "engine/jni/inprocess/InProcessJava.h"

#include "engine/base/Log.h"

namespace engine {

InProcessJava* InProcessJava::getInstance()
{
    static InProcessJava instance;
    return &instance;
}

std::string InProcessJava::keyOf(const std::string& classPath, const std::string& name, const std::string& signature)
{
    // The signature is part of the key, so overloads of one name are separate entries.
    return classPath + "." + name + signature;
}

void InProcessJava::registerMethod(const std::string& classPath, const std::string& name,
    const std::string& signature, Handler handler)
{
    // Registering the same key again replaces the earlier handler.
    handlers[keyOf(classPath, name, signature)] = std::move(handler);
}

void InProcessJava::unregisterMethod(const std::string& classPath, const std::string& name,
    const std::string& signature)
{
    handlers.erase(keyOf(classPath, name, signature));
}

bool InProcessJava::hasMethod(const std::string& classPath, const std::string& name,
    const std::string& signature) const
{
    return handlers.count(keyOf(classPath, name, signature)) > 0;
}

bool InProcessJava::callStatic(const JavaMethod& method, const JavaSignature& signature,
    const std::vector<JavaValue>& arguments, JavaValue& result)
{
    auto found = handlers.find(keyOf(method.classPath, method.name, method.signature));
    // An empty handler counts as a missing method, because it cannot be called.
    if (found == handlers.end() || !found->second) {
        log("JavaCall: no static method %s.%s%s", method.classPath, method.name, method.signature);
        return false;
    }
    // A copy, so the stand-in may re-register or remove itself while it runs.
    Handler handler = found->second;
    JavaValue value = handler(arguments);
    // The value is not converted: a handler for "()Z" that returns an int makes the call fail, and
    // result stays as the caller passed it.
    if (!signature.acceptsResult(value)) {
        log("JavaCall: %s.%s%s returned %s instead of %s", method.classPath, method.name, method.signature,
            JavaSignature::kindName(JavaSignature::kindOf(value)), JavaSignature::kindName(signature.getResultKind()));
        return false;
    }
    result = std::move(value);
    return true;
}

} // namespace engine
