/*
 * Records the game's analytics calls in a local log, one JSON object to a line. Each registered
 * handler turns its arguments into an object and passes it to append, which adds the time and
 * writes it. Configuration lookups take another path: they are answered from the online parameters
 * and leave nothing in the log. The context and the parameters are held by reference and the
 * handlers capture this object, so all three must outlive the registrations.
 */
#include "host/desktop/DesktopAnalytics.h"

#include <fstream>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "host/desktop/DesktopContext.h"
#include "host/desktop/OnlineParams.h"

using quenvale::QVJniMethod;
using Arguments = std::vector<engine::JavaValue>;
using C = DesktopContext;

DesktopAnalytics::DesktopAnalytics(DesktopContext& desktop, const OnlineParams& onlineParams)
    : context(desktop), params(onlineParams)
{
}

std::string DesktopAnalytics::getLogPath() const
{
    return context.getDataDir() + "/" + kLogFile;
}

void DesktopAnalytics::registerMethods()
{
    registerEvents();
    registerTimedEvents();
    // Nothing is fetched here, because the next handler reads the parameters directly at every
    // lookup.
    C::registerMethod(QVJniMethod::UmengUpdateOnlineConfig, [](const Arguments&) { return engine::JavaValue(); });
    C::registerMethod(QVJniMethod::UmengGetConfigParams, [this](const Arguments& a) {
        return engine::JavaValue(params.get(C::text(a, 0)));
    });
}

void DesktopAnalytics::registerEvents()
{
    // Wraps a function from arguments to JSON in a handler that logs the result. It is copied into
    // the handler, since the handler is called long after this method has returned.
    auto add = [this](QVJniMethod id, auto toLine) {
        C::registerMethod(id, [this, toLine](const Arguments& a) {
            append(toLine(a));
            return engine::JavaValue();
        });
    };
    add(QVJniMethod::UmengReportEvent, [](const Arguments& a) {
        return nlohmann::json{{"call", "reportEvent"}, {"id", C::text(a, 0)}};
    });
    add(QVJniMethod::UmengEvent, [](const Arguments& a) {
        return nlohmann::json{{"call", "event"}, {"id", C::text(a, 0)}};
    });
    add(QVJniMethod::UmengEventLabel, [](const Arguments& a) {
        return nlohmann::json{{"call", "event"}, {"id", C::text(a, 0)}, {"label", C::text(a, 1)}};
    });
    add(QVJniMethod::UmengEventAcc, [](const Arguments& a) {
        return nlohmann::json{{"call", "event"}, {"id", C::text(a, 0)}, {"count", C::integer(a, 1)}};
    });
    add(QVJniMethod::UmengEventLabelAcc, [](const Arguments& a) {
        return nlohmann::json{
            {"call", "event"}, {"id", C::text(a, 0)}, {"label", C::text(a, 1)}, {"count", C::integer(a, 2)}};
    });
    add(QVJniMethod::UmengEventAttributes, [](const Arguments& a) {
        // Two parallel arrays: keys and values, pair by pair up to the shorter one.
        std::vector<std::string> keys = C::texts(a, 1), values = C::texts(a, 2);
        // Made an object explicitly, so that an event without pairs logs {} and not null. A
        // repeated key keeps its last value.
        nlohmann::json attributes = nlohmann::json::object();
        for (size_t i = 0; i < keys.size() && i < values.size(); ++i)
            attributes[keys[i]] = values[i];
        return nlohmann::json{{"call", "event"}, {"id", C::text(a, 0)}, {"attributes", attributes}};
    });
}

void DesktopAnalytics::registerTimedEvents()
{
    struct Named {
        QVJniMethod id;
        const char* call;
        // These two flags say which optional arguments follow the first one. Begin and end calls
        // are logged as separate lines, and no duration is worked out from them.
        bool label;
        bool duration;
    };
    static constexpr Named kNamed[] = {
        {QVJniMethod::UmengBeginLogPageView, "beginLogPageView", false, false},
        {QVJniMethod::UmengEndLogPageView, "endLogPageView", false, false},
        {QVJniMethod::UmengBeginEvent, "beginEvent", false, false},
        {QVJniMethod::UmengEndEvent, "endEvent", false, false},
        {QVJniMethod::UmengBeginEventLabel, "beginEvent", true, false},
        {QVJniMethod::UmengEndEventLabel, "endEvent", true, false},
        {QVJniMethod::UmengEventDuration, "eventDuration", false, true},
        {QVJniMethod::UmengEventDurationLabel, "eventDuration", true, true},
    };
    for (const Named& named : kNamed) {
        C::registerMethod(named.id, [this, named](const Arguments& a) {
            // Page calls write their first argument under "page", the others under "id".
            bool page = named.id == QVJniMethod::UmengBeginLogPageView || named.id == QVJniMethod::UmengEndLogPageView;
            nlohmann::json line{{"call", named.call}, {page ? "page" : "id", C::text(a, 0)}};
            if (named.label)
                line["label"] = C::text(a, 1);
            // The duration comes after the label when there is one, so it is argument 2 for
            // UmengEventDurationLabel and argument 1 for UmengEventDuration.
            if (named.duration)
                line["milliseconds"] = C::integer(a, named.label ? 2 : 1);
            append(line);
            return engine::JavaValue();
        });
    }
}

void DesktopAnalytics::append(nlohmann::json line)
{
    nlohmann::json stamped{{"time", engine::now()}};
    // The call's own keys are merged over the stamp, so a line with a "time" key would replace the
    // time set here.
    stamped.update(line);
    // The file is opened for each line and closed on return, which keeps earlier lines in place.
    // The compact dump escapes line breaks inside strings, so one record stays on one line. If the
    // file cannot be opened, the write has no effect and the failure goes to the engine's log
    // while the game carries on.
    std::ofstream file(getLogPath(), std::ios::app);
    // Invalid UTF-8 from the game is replaced, not allowed to stop the line being written.
    file << stamped.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!file)
        engine::log("Cannot append to the analytics log %s", getLogPath().c_str());
}
