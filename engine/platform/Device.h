// Device: what the engine knows about the device it runs on: the language the user chose
// for it. The host (or a test) sets it at start-up; the frame size is the Director's.
#pragma once

#include <string>

namespace engine {

class Device {
public:
    static Device* getInstance();

    /// ISO 639-1 code of the device language, lower case ("en", "zh"); "en" until set.
    const std::string& getLanguageCode() const { return languageCode; }
    void setLanguageCode(const std::string& code);

private:
    Device() = default;

    std::string languageCode = "en";
};

} // namespace engine
