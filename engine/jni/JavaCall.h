// JavaCall: native-to-Java static calls by class path, method name and signature. The
// method is looked up again on every call, so nothing goes stale when the Java side
// reloads. A call that cannot be made does nothing and gives false, 0 or no text.
//
//     bool shown = JavaCall::callBool({kHelper, "showVideoAd", "()Z"});
//     JavaCall::callVoid({kHelper, "openUrl", "(Ljava/lang/String;)V"}, std::string(url));
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/jni/JavaBackend.h"
#include "engine/jni/JavaMethod.h"

namespace engine {

class JavaCall {
public:
    /// The backend calls go to: the JVM once one was handed over, else the in-process one.
    static JavaBackend& getBackend();
    /// Null restores the default choice above.
    static void setBackend(JavaBackend* backend);

    /// The general form: false when the call could not be made (result is then "no value").
    static bool call(const JavaMethod& method, const std::vector<JavaValue>& arguments, JavaValue& result);

    template <typename... Arguments>
    static bool callVoid(const JavaMethod& method, Arguments&&... arguments);
    template <typename... Arguments>
    static bool callBool(const JavaMethod& method, Arguments&&... arguments);
    template <typename... Arguments>
    static int callInt(const JavaMethod& method, Arguments&&... arguments);
    template <typename... Arguments>
    static float callFloat(const JavaMethod& method, Arguments&&... arguments);
    template <typename... Arguments>
    static double callDouble(const JavaMethod& method, Arguments&&... arguments);
    /// No value when the call could not be made; a null Java string gives "".
    template <typename... Arguments>
    static std::optional<std::string> callString(const JavaMethod& method, Arguments&&... arguments);

    /// One argument in its bridge form. Texts never become booleans; a null text is "".
    static JavaValue argument(bool value) { return JavaValue(value); }
    static JavaValue argument(int value) { return JavaValue(value); }
    static JavaValue argument(float value) { return JavaValue(value); }
    static JavaValue argument(double value) { return JavaValue(value); }
    static JavaValue argument(const char* text) { return JavaValue(std::string(text ? text : "")); }
    static JavaValue argument(const std::string& text) { return JavaValue(text); }
    static JavaValue argument(const std::vector<std::string>& texts) { return JavaValue(texts); }

private:
    template <typename Result, typename... Arguments>
    static Result callFor(Result fallback, const JavaMethod& method, Arguments&&... arguments)
    {
        JavaValue result;
        if (!call(method, {argument(std::forward<Arguments>(arguments))...}, result))
            return fallback;
        const Result* value = std::get_if<Result>(&result);
        return value ? *value : fallback;
    }
};

template <typename... Arguments>
bool JavaCall::callVoid(const JavaMethod& method, Arguments&&... arguments)
{
    JavaValue result;
    return call(method, {argument(std::forward<Arguments>(arguments))...}, result);
}

template <typename... Arguments>
bool JavaCall::callBool(const JavaMethod& method, Arguments&&... arguments)
{
    return callFor<bool>(false, method, std::forward<Arguments>(arguments)...);
}

template <typename... Arguments>
int JavaCall::callInt(const JavaMethod& method, Arguments&&... arguments)
{
    return callFor<int>(0, method, std::forward<Arguments>(arguments)...);
}

template <typename... Arguments>
float JavaCall::callFloat(const JavaMethod& method, Arguments&&... arguments)
{
    return callFor<float>(0.f, method, std::forward<Arguments>(arguments)...);
}

template <typename... Arguments>
double JavaCall::callDouble(const JavaMethod& method, Arguments&&... arguments)
{
    return callFor<double>(0.0, method, std::forward<Arguments>(arguments)...);
}

template <typename... Arguments>
std::optional<std::string> JavaCall::callString(const JavaMethod& method, Arguments&&... arguments)
{
    JavaValue result;
    if (!call(method, {argument(std::forward<Arguments>(arguments))...}, result))
        return std::nullopt;
    if (auto* text = std::get_if<std::string>(&result))
        return *text;
    return std::nullopt;
}

} // namespace engine
