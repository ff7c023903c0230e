/*
 * Collects parameters from a settings file and from assignments into one map. A later value
 * replaces an earlier one with the same key, so the file must be loaded before the command line is
 * applied for the command line to win.
 */
#include "host/desktop/OnlineParams.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"

bool OnlineParams::loadSettings(const std::string& path)
{
    std::ifstream file(path);
    if (!file)
        return true;
    // The false argument turns exceptions off: bad JSON comes back as a discarded value, tested
    // below.
    nlohmann::json settings = nlohmann::json::parse(file, nullptr, false);
    if (settings.is_discarded() || !settings.is_object()) {
        engine::log("Ignoring %s: it is not a JSON object", path.c_str());
        return false;
    }
    auto params = settings.find("onlineParams");
    if (params == settings.end())
        return true;
    if (!params->is_object()) {
        engine::log("Ignoring the online parameters of %s: \"onlineParams\" is not an object", path.c_str());
        return false;
    }
    // Text is taken as it is because dump() would keep its quotes; the number 1 becomes "1" and
    // true becomes "true".
    for (auto& [key, value] : params->items())
        values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return true;
}

bool OnlineParams::setFromAssignment(const std::string& assignment)
{
    // Only the first '=' splits: "a=b=c" sets a to "b=c". "a=" is accepted and reads like an unset
    // key.
    size_t equals = assignment.find('=');
    if (equals == std::string::npos || equals == 0)
        return false;
    values[assignment.substr(0, equals)] = assignment.substr(equals + 1);
    return true;
}

std::string OnlineParams::get(const std::string& key) const
{
    auto found = values.find(key);
    return found == values.end() ? std::string() : found->second;
}
