// JavaStandIn: the app's Java classes played in-process for the platform tests. Every
// method registered answers with a fixed value and records its calls.
#pragma once

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/jni/JavaMethod.h"
#include "engine/jni/inprocess/InProcessJava.h"
#include "platform/QVJniMethods.h"

// The registered handlers capture this, so the object must stay where it is while they are
// registered, and only one should live at a time: its destructor empties the whole shared
// registry. Registering a method again replaces its handler, which is how a test overrides a
// default.
class JavaStandIn {
public:
    JavaStandIn()
    {
        // Each row of the bridge table gets an answer up front, so a test sets only the results
        // that matter to it.
        for (const quenvale::QVJniMethodRow& row : quenvale::kQVJniMethods)
            answer(row.id, defaultAnswer(row.method.signature));
    }
    ~JavaStandIn() { engine::InProcessJava::getInstance()->unregisterAll(); }

    // The handler keeps its own copy of value and returns a copy at each call, after recording the
    // call.
    void answer(quenvale::QVJniMethod id, engine::JavaValue value)
    {
        const engine::JavaMethod& method = quenvale::qvJniMethod(id);
        engine::InProcessJava::getInstance()->registerMethod(method.classPath, method.name, method.signature,
            [this, id, value](const std::vector<engine::JavaValue>& arguments) {
                calls.push_back({id, arguments});
                return value;
            });
    }
    /// The online parameters the analytics service answers with ("" for others).
    void setParameter(const std::string& name, const std::string& value)
    {
        // The handler reads the map when it is called, so names set earlier keep their values.
        // Whichever of this and answer() came last for the method decides its result.
        parameters[name] = value;
        const engine::JavaMethod& method = quenvale::qvJniMethod(quenvale::QVJniMethod::UmengGetConfigParams);
        engine::InProcessJava::getInstance()->registerMethod(method.classPath, method.name, method.signature,
            [this](const std::vector<engine::JavaValue>& arguments) {
                calls.push_back({quenvale::QVJniMethod::UmengGetConfigParams, arguments});
                auto found = parameters.find(std::get<std::string>(arguments.at(0)));
                return engine::JavaValue(found == parameters.end() ? std::string() : found->second);
            });
    }
    /// Apps reported installed (by app id).
    void setInstalled(const std::vector<std::string>& appIds)
    {
        // Replaces the whole list, unlike setParameter, which adds to its map.
        installed = appIds;
        const engine::JavaMethod& method = quenvale::qvJniMethod(quenvale::QVJniMethod::IsInstalledApp);
        engine::InProcessJava::getInstance()->registerMethod(method.classPath, method.name, method.signature,
            [this](const std::vector<engine::JavaValue>& arguments) {
                calls.push_back({quenvale::QVJniMethod::IsInstalledApp, arguments});
                const std::string& appId = std::get<std::string>(arguments.at(0));
                return engine::JavaValue(std::find(installed.begin(), installed.end(), appId) != installed.end());
            });
    }
    // Lets a test see how the bridge copes with an absent Java method. Calls already recorded stay
    // in calls.
    void remove(quenvale::QVJniMethod id)
    {
        const engine::JavaMethod& method = quenvale::qvJniMethod(id);
        engine::InProcessJava::getInstance()->unregisterMethod(method.classPath, method.name, method.signature);
    }

    size_t count(quenvale::QVJniMethod id) const
    {
        size_t n = 0;
        for (const Call& call : calls)
            n += call.id == id;
        return n;
    }
    /// The arguments of the last call of id (empty when none).
    std::vector<engine::JavaValue> last(quenvale::QVJniMethod id) const
    {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->id == id)
                return it->arguments;
        return {};
    }

    struct Call {
        quenvale::QVJniMethod id;
        std::vector<engine::JavaValue> arguments;
    };
    // In order of arrival across all methods, so tests can check sequence by index as well as
    // totals.
    std::vector<Call> calls;

private:
    std::map<std::string, std::string> parameters;
    std::vector<std::string> installed;

    // Chooses by the last character of the JNI signature, where the return type ends: "()Z" gives
    // true, "()Ljava/lang/String;" an empty string, and "()V" a default JavaValue. The signature
    // must not be empty, since back() needs a character.
    static engine::JavaValue defaultAnswer(const std::string& signature)
    {
        char result = signature.back();
        if (result == 'Z')
            return true;
        if (result == ';')
            return std::string();
        return {};
    }
};

/// A writable directory of its own for each test, removed afterwards.
class TemporaryDirectory {
public:
    TemporaryDirectory()
    {
        // mkdtemp needs the six X at the end and overwrites them in place, so pattern holds the
        // real name afterwards. On failure path stays empty.
        std::string pattern = (std::filesystem::temp_directory_path() / "jubilora-platform-XXXXXX").string();
        path = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TemporaryDirectory()
    {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};
