// DesktopAnalytics: the analytics service and its online parameters. Every event, page
// view and timed event becomes one JSON line appended to "analytics.jsonl" in the data
// folder: {"time": seconds, "call": "event", "id": ..., ...}.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

class DesktopContext;
class OnlineParams;

class DesktopAnalytics {
public:
    static constexpr const char* kLogFile = "analytics.jsonl";

    DesktopAnalytics(DesktopContext& context, const OnlineParams& params);

    void registerMethods();
    std::string getLogPath() const;

private:
    void registerEvents();
    void registerTimedEvents();
    void append(nlohmann::json line);

    DesktopContext& context;
    const OnlineParams& params;
};
