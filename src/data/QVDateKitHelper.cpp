#include "data/QVDateKitHelper.h"

#include <cmath>

#include "config/BuildSettings.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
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

constexpr const char* kFirstPath = "/timestamp/default.asp";
constexpr const char* kSecondPath = "/adv/ws.do?action=getServerTimeStamp";
constexpr double kMillisecondsPerSecond = 1000.0;
// The last second of the year 9999: a server claiming a later (or an infinite) time is
// answering garbage, which no calendar conversion can take.
constexpr double kLatestSeconds = 253402300799.0;
} // namespace

QVDateKitHelper* QVDateKitHelper::sharedDateKitHelper()
{
    if (!instance)
        instance = new QVDateKitHelper();
    return instance;
}

QVDateKitHelper::QVDateKitHelper()
    : firstServerUrl(buildsettings::kTimeServerUrl), secondServerUrl(buildsettings::kPromoTimeServerUrl)
{
}

void QVDateKitHelper::setServerUrls(const std::string& firstUrl, const std::string& secondUrl)
{
    firstServerUrl = firstUrl;
    secondServerUrl = secondUrl;
}

void QVDateKitHelper::requestServerTime(float timeout)
{
    if (loading)
        return;
    loading = true;
    // A request still waiting from an earlier call keeps its turn; it is not sent again.
    if (!firstPending)
        send(Endpoint::First, timeout);
    if (!secondPending)
        send(Endpoint::Second, timeout);
}

void QVDateKitHelper::send(Endpoint endpoint, float timeout)
{
    pendingFlag(endpoint) = true;
    bool first = endpoint == Endpoint::First;
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setRequestType(engine::HttpRequest::Type::Get);
    request->setUrl(first ? firstServerUrl + kFirstPath : secondServerUrl + kSecondPath);
    request->setResponseCallback([this, endpoint](engine::HttpClient*, engine::HttpResponse* response) {
        bool succeeded = response && response->isSucceed();
        didComplete(endpoint, succeeded, succeeded ? response->getResponseDataString() : std::string());
    });
    // The request carries its own time-outs: the shared client's serve the other downloads.
    // A server that accepts the connection and then stays silent fails within the
    // caller's time-out too, so that the player is not kept waiting on it.
    request->setTimeoutForConnect(static_cast<int>(timeout));
    request->setTimeoutForRead(static_cast<int>(timeout));
    engine::HttpClient::getInstance()->send(request);
}

bool& QVDateKitHelper::pendingFlag(Endpoint endpoint)
{
    return endpoint == Endpoint::First ? firstPending : secondPending;
}

void QVDateKitHelper::didComplete(Endpoint endpoint, bool succeeded, const std::string& body)
{
    pendingFlag(endpoint) = false;
    if (!succeeded) {
        failUnlessOtherPending(endpoint);
        return;
    }
    if (!loading)
        return; // an answer has already been accepted
    QVDate* date = parseDate(body.c_str());
    if (!date) {
        failUnlessOtherPending(endpoint);
        return;
    }
    loading = false;
    engine::NotificationCenter::getInstance()->postNotification(kNotificationQVDateKitDidLoadServerTime, date);
}

void QVDateKitHelper::failUnlessOtherPending(Endpoint endpoint)
{
    bool otherPending = endpoint == Endpoint::First ? secondPending : firstPending;
    if (otherPending || !loading)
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
