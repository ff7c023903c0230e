#include "engine/platform/Device.h"

#include <cctype>

namespace engine {

Device* Device::getInstance()
{
    static Device* instance = new Device();
    return instance;
}

void Device::setLanguageCode(const std::string& code)
{
    // Hosts pass locale names such as "zh_CN.UTF-8"; only the language part counts.
    std::string language;
    for (char c : code) {
        if (!std::isalpha(static_cast<unsigned char>(c)))
            break;
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    languageCode = language.empty() ? "en" : language;
}

} // namespace engine
