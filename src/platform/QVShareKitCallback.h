// QVShareKitCallback: what the platform reports after a share; only logged.
#pragma once

#include <string>

namespace quenvale {

class QVShareKitCallback {
public:
    static void didShare(int platform);
    static void didShareFailed(int platform, const std::string& message);
};

} // namespace quenvale
