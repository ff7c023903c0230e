// QVDateKitHelper: asks two time servers for the current time at once, over https only, so
// that the coin economy's timers trust neither the device clock nor anyone on the way. An
// answer is believed when it agrees with the last believed one carried forward by the
// elapsed (boot) clock, which no setting moves; before any, with the device clock; failing
// that, only when both servers agree. A believed answer is announced with
// "kNotificationQVDateKitDidLoadServerTime" (object: the QVDate); when none can be,
// "kNotificationQVDateKitLoadServerTimeFailed" is posted once both have answered.
#pragma once

#include <cstddef>
#include <string>

#include "engine/base/Ref.h"

namespace quenvale {

class QVDate;

extern const char* const kNotificationQVDateKitDidLoadServerTime;
extern const char* const kNotificationQVDateKitLoadServerTimeFailed;

class QVDateKitHelper : public engine::Ref {
public:
    static QVDateKitHelper* sharedDateKitHelper();
    /// Tests: forgets the helper, its believed time included; answers still travelling to
    /// it are dropped when they land.
    static void purgeSharedDateKitHelper();

    /// Sends a GET to each time endpoint that is not already waiting for its answer;
    /// does nothing while a request is loading. timeout: seconds (whole seconds used).
    void requestServerTime(float timeout);
    bool isLoadingTime() const { return loading; }
    /// True while either endpoint's request has not answered, even after the outcome.
    bool hasRequestInFlight() const { return first.pending || second.pending; }

    /// Base URLs ("https://host[:port]") of the dedicated time server and of the
    /// promotion server's time endpoint; the build settings until replaced. A plain-http
    /// endpoint is never asked: it counts as a failed request.
    void setServerUrls(const std::string& firstUrl, const std::string& secondUrl);
    const std::string& getFirstServerUrl() const { return first.url; }
    const std::string& getSecondServerUrl() const { return second.url; }

    /// The date of a body {"servertimestamp": milliseconds since 1970}; null otherwise.
    static QVDate* parseDate(const char* text);
    /// Whether seconds since 1970 can be the time at all: after the build's date and
    /// within a century of it.
    static bool isPlausibleTime(double seconds);

    /// A time answer is a few dozen bytes; a longer one is refused unread.
    static constexpr size_t kMaxAnswerBytes = 4096;
    /// How far an answer may lie from the time it is checked against, beyond the time its
    /// request took: a server's rounding and the drift of the clocks between two requests.
    static constexpr double kAgreementSeconds = 10;

private:
    // One time endpoint: its request, and its answer of this round while it waits for
    // the other endpoint to agree.
    struct Endpoint {
        std::string url;
        bool pending = false;
        double sentElapsed = 0;  // elapsed clock when the request went out
        double sentDevice = 0;   // device clock then
        bool hasAnswer = false;
        double answer = 0;          // seconds since 1970
        double answerElapsed = 0;   // elapsed clock when it arrived
        double answerDevice = 0;    // device clock then
    };

    QVDateKitHelper();

    void send(Endpoint& endpoint, float timeout);
    void didComplete(Endpoint& endpoint, bool succeeded, const std::string& body);
    void failUnlessOtherPending(const Endpoint& endpoint);
    const Endpoint& other(const Endpoint& endpoint) const { return &endpoint == &first ? second : first; }
    bool agreesWithReference(const Endpoint& endpoint) const;
    static bool agree(const Endpoint& one, const Endpoint& another);
    void accept(Endpoint& endpoint);

    unsigned long generation;
    bool loading = false;
    Endpoint first;
    Endpoint second;
    // The last believed answer and the elapsed clock's reading when it arrived.
    bool hasBelieved = false;
    double believed = 0;
    double believedElapsed = 0;
};

} // namespace quenvale
