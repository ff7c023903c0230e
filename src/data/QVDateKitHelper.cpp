#include "data/QVDateKitHelper.h"

#include <algorithm>
#include <cmath>

#include "config/BuildSettings.h"
#include "engine/base/Array.h"
#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/events/NotificationCenter.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "formats/QVDate.h"
#include "formats/QVJSON.h"
#include "formats/QVNumber.h"

namespace quenvale {

const char* const kNotificationQVDateKitDidLoadServerTime = "kNotificationQVDateKitDidLoadServerTime";
const char* const kNotificationQVDateKitLoadServerTimeFailed = "kNotificationQVDateKitLoadServerTimeFailed";

namespace {
QVDateKitHelper* instance = nullptr;
// Each helper made gets its own number, so that an answer sent by a purged one is dropped.
unsigned long helpersMade = 0;

constexpr const char* kFirstPath = "/timestamp/default.asp";
constexpr const char* kSecondPath = "/adv/ws.do?action=getServerTimeStamp";
constexpr double kMillisecondsPerSecond = 1000.0;
// The last second of the year 9999: a later (or an infinite) time is garbage, which no
// calendar conversion can take.
constexpr double kLatestSeconds = 253402300799.0;
constexpr double kCenturySeconds = 100 * 365.25 * 86400;

// The range of (server time minus elapsed clock) an answer stands for: the server read
// its clock somewhere between the request going out and the answer arriving.
struct OffsetRange {
    double low;
    double high;
    bool overlaps(const OffsetRange& other, double tolerance) const
    {
        return low - tolerance <= other.high && other.low - tolerance <= high;
    }
};
} // namespace

QVDateKitHelper* QVDateKitHelper::sharedDateKitHelper()
{
    if (!instance)
        instance = new QVDateKitHelper();
    return instance;
}

void QVDateKitHelper::purgeSharedDateKitHelper()
{
    if (instance)
        instance->release();
    instance = nullptr;
}

QVDateKitHelper::QVDateKitHelper() : generation(++helpersMade)
{
    first.url = buildsettings::kTimeServerUrl;
    second.url = buildsettings::kPromoTimeServerUrl;
}

void QVDateKitHelper::setServerUrls(const std::string& firstUrl, const std::string& secondUrl)
{
    first.url = firstUrl;
    second.url = secondUrl;
}

bool QVDateKitHelper::isPlausibleTime(double seconds)
{
    return seconds > buildsettings::kBuildDateSeconds && seconds < buildsettings::kBuildDateSeconds + kCenturySeconds;
}

void QVDateKitHelper::requestServerTime(float timeout)
{
    if (loading)
        return;
    loading = true;
    // A new round: an answer of an earlier one no longer waits for agreement.
    first.hasAnswer = second.hasAnswer = false;
    // A request still waiting from an earlier call keeps its turn; it is not sent again.
    if (!first.pending)
        send(first, timeout);
    if (!second.pending)
        send(second, timeout);
}

void QVDateKitHelper::send(Endpoint& endpoint, float timeout)
{
    endpoint.pending = true;
    endpoint.sentElapsed = engine::elapsedRealtime();
    endpoint.sentDevice = engine::now();
    const bool isFirst = &endpoint == &first;
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setRequestType(engine::HttpRequest::Type::Get);
    request->setUrl(endpoint.url + (isFirst ? kFirstPath : kSecondPath));
    // Whoever could read or change the answer could set the player's clock: a plain-http
    // URL fails unsent, and a certificate that does not check out fails the request.
    request->setHttpsOnly(true);
    request->setMaxBodySize(kMaxAnswerBytes);
    const unsigned long sentBy = generation;
    request->setResponseCallback([sentBy, isFirst](engine::HttpClient*, engine::HttpResponse* response) {
        QVDateKitHelper* helper = instance;
        if (!helper || helper->generation != sentBy)
            return; // the helper that asked is gone
        bool succeeded = response && response->isSucceed();
        helper->didComplete(isFirst ? helper->first : helper->second, succeeded,
            succeeded ? response->getResponseDataString() : std::string());
    });
    // The request carries its own time-outs: the shared client's serve the other downloads.
    // A server that accepts the connection and then stays silent fails within the
    // caller's time-out too, so that the player is not kept waiting on it.
    request->setTimeoutForConnect(static_cast<int>(timeout));
    request->setTimeoutForRead(static_cast<int>(timeout));
    engine::HttpClient::getInstance()->send(request);
}

void QVDateKitHelper::didComplete(Endpoint& endpoint, bool succeeded, const std::string& body)
{
    endpoint.pending = false;
    if (!succeeded) {
        failUnlessOtherPending(endpoint);
        return;
    }
    if (!loading)
        return; // an answer has already been accepted
    QVDate* date = parseDate(body.c_str());
    if (!date || !isPlausibleTime(date->getSecondsSince1970())) {
        if (date)
            engine::log("QVDateKitHelper: %s answered %.3f, no time this build can run at; refused",
                endpoint.url.c_str(), date->getSecondsSince1970());
        failUnlessOtherPending(endpoint);
        return;
    }
    endpoint.hasAnswer = true;
    endpoint.answer = date->getSecondsSince1970();
    endpoint.answerElapsed = engine::elapsedRealtime();
    endpoint.answerDevice = engine::now();
    const Endpoint& another = other(endpoint);
    if (agreesWithReference(endpoint) || (another.hasAnswer && agree(endpoint, another))) {
        accept(endpoint);
        return;
    }
    engine::log("QVDateKitHelper: %s answered %.3f, which %s; %s", endpoint.url.c_str(), endpoint.answer,
        hasBelieved ? "the time known so far does not support" : "the device clock does not support",
        another.pending ? "waiting for the other server" : "the two servers disagree");
    failUnlessOtherPending(endpoint);
}

// Before any answer has been believed the device clock is the only witness: a quick answer
// that matches it is taken at once; one that does not waits for the other server.
bool QVDateKitHelper::agreesWithReference(const Endpoint& endpoint) const
{
    const OffsetRange answer{endpoint.answer - endpoint.answerElapsed, endpoint.answer - endpoint.sentElapsed};
    if (hasBelieved) {
        const double known = believed - believedElapsed;
        return answer.overlaps(OffsetRange{known, known}, kAgreementSeconds);
    }
    const double deviceAtSend = endpoint.sentDevice - endpoint.sentElapsed;
    const double deviceAtAnswer = endpoint.answerDevice - endpoint.answerElapsed;
    const OffsetRange device{std::min(deviceAtSend, deviceAtAnswer), std::max(deviceAtSend, deviceAtAnswer)};
    return answer.overlaps(device, kAgreementSeconds);
}

bool QVDateKitHelper::agree(const Endpoint& one, const Endpoint& another)
{
    const OffsetRange a{one.answer - one.answerElapsed, one.answer - one.sentElapsed};
    const OffsetRange b{another.answer - another.answerElapsed, another.answer - another.sentElapsed};
    return a.overlaps(b, kAgreementSeconds);
}

void QVDateKitHelper::accept(Endpoint& endpoint)
{
    hasBelieved = true;
    // Taken as the time at its arrival: the clock then errs late, never early.
    believed = endpoint.answer;
    believedElapsed = endpoint.answerElapsed;
    loading = false;
    engine::NotificationCenter::getInstance()->postNotification(
        kNotificationQVDateKitDidLoadServerTime, QVDate::createWithSecondsSince1970(endpoint.answer));
}

void QVDateKitHelper::failUnlessOtherPending(const Endpoint& endpoint)
{
    if (other(endpoint).pending || !loading)
        return; // the other request still has its chance, or an answer was accepted
    loading = false;
    engine::NotificationCenter::getInstance()->postNotification(kNotificationQVDateKitLoadServerTimeFailed);
}

QVDate* QVDateKitHelper::parseDate(const char* text)
{
    if (!text)
        return nullptr;
    auto* reply = engine::refCast<engine::Dictionary>(QVJSON::create()->objectWithString(std::string(text)));
    auto* milliseconds = reply ? engine::refCast<QVNumber>(reply->objectForKey("servertimestamp")) : nullptr;
    if (!milliseconds || milliseconds->valueType() == QVNumberTypeBool)
        return nullptr; // true is no time
    double seconds = milliseconds->doubleValue() / kMillisecondsPerSecond;
    if (!(std::fabs(seconds) <= kLatestSeconds))
        return nullptr;
    return QVDate::createWithSecondsSince1970(seconds);
}

} // namespace quenvale
