// OnlineParams: the online parameters the analytics service would fetch, read from
// "settings.json" in the data folder ({"onlineParams": {"Discount": "1"}}) and from the
// command line, which wins. A parameter that is not set reads as the empty text.
#pragma once

#include <map>
#include <string>

class OnlineParams {
public:
    static constexpr const char* kSettingsFile = "settings.json";

    /// Takes the parameters of a settings file; a missing file is no error, a damaged one
    /// is logged and changes nothing. Numbers and booleans become their text.
    bool loadSettings(const std::string& path);
    /// "KEY=VALUE"; false for text without '=' or with an empty key.
    bool setFromAssignment(const std::string& assignment);
    void set(const std::string& key, const std::string& value) { values[key] = value; }
    std::string get(const std::string& key) const;

private:
    std::map<std::string, std::string> values;
};
