// QVDateKitHelper: asks two time servers for the current time at once, so that the coin
// economy's timers do not trust the device clock. The first good answer is announced
// with "kNotificationQVDateKitDidLoadServerTime" (object: the QVDate); failure is
// announced with "kNotificationQVDateKitLoadServerTimeFailed" only when both failed.
#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace quenvale {

class QVDate;

extern const char* const kNotificationQVDateKitDidLoadServerTime;
extern const char* const kNotificationQVDateKitLoadServerTimeFailed;

class QVDateKitHelper : public engine::Ref {
public:
    static QVDateKitHelper* sharedDateKitHelper();

    /// Sends a GET to each time endpoint that is not already waiting for its answer;
    /// does nothing while a request is loading. timeout: seconds (whole seconds used).
    void requestServerTime(float timeout);
    bool isLoadingTime() const { return loading; }
    /// True while either endpoint's request has not answered, even after the outcome.
    bool hasRequestInFlight() const { return firstPending || secondPending; }

    /// Base URLs ("http://host[:port]") of the dedicated time server and of the
    /// promotion server's time endpoint; the build settings until replaced.
    void setServerUrls(const std::string& firstUrl, const std::string& secondUrl);
    const std::string& getFirstServerUrl() const { return firstServerUrl; }
    const std::string& getSecondServerUrl() const { return secondServerUrl; }

    /// The date of a body {"servertimestamp": milliseconds since 1970}; null otherwise.
    static QVDate* parseDate(const char* text);

private:
    enum class Endpoint { First, Second };

    QVDateKitHelper();

    void send(Endpoint endpoint, float timeout);
    void didComplete(Endpoint endpoint, bool succeeded, const std::string& body);
    void failUnlessOtherPending(Endpoint endpoint);
    bool& pendingFlag(Endpoint endpoint);

    bool loading = false;
    bool firstPending = false;
    bool secondPending = false;
    std::string firstServerUrl;
    std::string secondServerUrl;
};

} // namespace quenvale
