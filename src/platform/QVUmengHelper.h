// QVUmengHelper: analytics events and page views, and the online parameters that tune the
// game without an update ("InterstitialAdPriority", "Discount", "VideoAdEnable", ...).
#pragma once

#include <string>

namespace engine {
class Dictionary;
}

namespace quenvale {

class QVUmengHelper {
public:
    static void beginLogPageView(const std::string& pageName);
    static void endLogPageView(const std::string& pageName);
    static void event(const std::string& eventId);
    static void event(const std::string& eventId, const std::string& label);
    static void event(const std::string& eventId, const char* label) { event(eventId, std::string(label ? label : "")); }
    static void event(const std::string& eventId, int count);
    static void event(const std::string& eventId, const std::string& label, int count);
    /// A dictionary of texts; null sends no attributes.
    static void event(const std::string& eventId, const engine::Dictionary* attributes);
    static void beginEvent(const std::string& eventId);
    static void endEvent(const std::string& eventId);
    static void beginEvent(const std::string& eventId, const std::string& label);
    static void endEvent(const std::string& eventId, const std::string& label);
    static void eventDuration(const std::string& eventId, int milliseconds);
    static void eventDuration(const std::string& eventId, const std::string& label, int milliseconds);
    /// Fetches the online parameters (once, while the game starts).
    static void updateOnlineConfig();
    /// The parameter's text; "" when it is not set or cannot be asked.
    static std::string getConfigParams(const std::string& name);
};

} // namespace quenvale
