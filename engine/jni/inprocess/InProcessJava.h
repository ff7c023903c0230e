// InProcessJava: the Java side played by C++. A program registers a function under the
// class path, method name and signature a native call uses; the call then runs that
// function instead of going to a JVM. The desktop host and the tests stand in for the
// app's Java classes this way.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/jni/JavaBackend.h"

namespace engine {

class InProcessJava : public JavaBackend {
public:
    /// Gets the arguments in signature order; returns the result ("no value" for void).
    using Handler = std::function<JavaValue(const std::vector<JavaValue>& arguments)>;

    static InProcessJava* getInstance();

    /// Replaces any function already registered under the same method.
    void registerMethod(const std::string& classPath, const std::string& name, const std::string& signature,
        Handler handler);
    void unregisterMethod(const std::string& classPath, const std::string& name, const std::string& signature);
    void unregisterAll() { handlers.clear(); }
    bool hasMethod(const std::string& classPath, const std::string& name, const std::string& signature) const;

    bool callStatic(const JavaMethod& method, const JavaSignature& signature,
        const std::vector<JavaValue>& arguments, JavaValue& result) override;

private:
    InProcessJava() = default;

    static std::string keyOf(const std::string& classPath, const std::string& name, const std::string& signature);

    std::map<std::string, Handler> handlers;
};

} // namespace engine
