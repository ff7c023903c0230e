// Device: what the engine knows about the device it runs on: the language the user chose
// for it and the size of the drawing surface. The host (or a test) sets both at start-up.
#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {

class Device {
public:
    static Device* getInstance();

    /// ISO 639-1 code of the device language, lower case ("en", "zh"); "en" until set.
    const std::string& getLanguageCode() const { return languageCode; }
    void setLanguageCode(const std::string& code);

    /// Size of the GL view's frame in pixels; 480 x 800 until set.
    Size getFrameSize() const { return frameSize; }
    void setFrameSize(const Size& size) { frameSize = size; }

private:
    Device() = default;

    std::string languageCode = "en";
    Size frameSize{480, 800};
};

} // namespace engine
