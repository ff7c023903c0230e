/*
 * Downloads the featured list and turns it into units in the order they should be shown.
 * loadFeatureList sends one request at a time; readFeatureList parses the body on the client's
 * processing thread, and didLoadFeatureList then ranks the units and passes them, or an error, to
 * the delegate. parseFeatureList does both steps in one call for a body already at hand.
 */
#include "promo/QVAdRequestManager.h"

#include "ZEVav/QVLanguageHelper.h"
#include "config/BuildSettings.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpResponse.h"
#include "formats/QVJSON.h"
#include "promo/QVAdKitConstants.h"
#include "promo/QVAdKitHelper.h"
#include "promo/QVAdKitRequest.h"
#include "promo/QVAdRequestManagerDelegate.h"
#include "promo/QVAdUnit.h"

namespace quenvale {

namespace {

// One address shared by all managers; a change applies to URLs built afterwards.
std::string& serverUrl()
{
    static std::string url = buildsettings::kPromoServerUrl;
    return url;
}

bool isWorthShowing(const QVAdUnit* unit)
{
    // A unit without an app id cannot be matched with this game and goes on to the other tests.
    if (unit->getAppID() && unit->getAppID()->getString() == kAppID)
        return false;
    if (unit->isInstalled())
        return false;
    return !unit->getIsOnlyChinese() || QVLanguageHelper::getCurrentLanguage() == kQVLanguageChinese;
}

/// 0 new and of this game's kind, 1 new, 2 of this game's kind, 3 the rest.
int rankOf(const QVAdUnit* unit)
{
    // Being new outweighs the kind: a new game of another kind gets 0 + 1 = 1, an older one of
    // this kind 2 + 0 = 2.
    return (unit->getIsNew() ? 0 : 2) + (unit->getAppType() == kAppType ? 0 : 1);
}

} // namespace

QVAdRequestManager* QVAdRequestManager::create()
{
    return engine::autoreleased(new QVAdRequestManager());
}

const std::string& QVAdRequestManager::getServerUrl() { return serverUrl(); }
void QVAdRequestManager::setServerUrl(const std::string& url) { serverUrl() = url; }

std::string QVAdRequestManager::getFeatureListUrl()
{
    const char* path = "/FeaturedGames/Featured-WP.txt";
    switch (QVAdKitHelper::getPlatform()) {
    case 1: path = "/FeaturedGames/Featured-iPhone.txt"; break;
    case 2: path = "/FeaturedGames/Featured-iPad.txt"; break;
    case 3: path = "/FeaturedGames/Featured-Android.txt"; break;
    default: break;
    }
    return serverUrl() + path;
}

void QVAdRequestManager::loadFeatureList()
{
    if (loading)
        return;
    loading = true;
    QVAdKitRequest* request = QVAdKitRequest::create();
    request->setRequestType(engine::HttpRequest::Type::Get);
    request->setUrl(getFeatureListUrl());
    request->setResponseCallback(this, &QVAdRequestManager::didLoadFeatureList);
    // The request keeps this manager alive until the answer, even if the helper lets go of it
    // meanwhile.
    request->setUserObject(this);
    // A long list takes long to parse: it is read on the client's processing thread, and
    // only the ranking, which asks the platform what is installed, runs here.
    request->setResponseProcessor([](const std::vector<char>& body) {
        return engine::RefPtr<engine::Ref>(readFeatureList(std::string(body.begin(), body.end())));
    });
    engine::HttpClient::getInstance()->send(request);
}

void QVAdRequestManager::didLoadFeatureList(engine::HttpClient*, engine::HttpResponse* response)
{
    // Cleared before any return, so a failed answer or a missing delegate does not block the next
    // download.
    loading = false;
    if (!delegate)
        return;
    if (!response) {
        delegate->didLoadFeatureListFailed("");
        return;
    }
    if (!response->isSucceed()) {
        delegate->didLoadFeatureListFailed(response->getErrorBuffer());
        return;
    }
    // A body without a readable list leaves no array here and is reported as a parse failure; a
    // list with no entries is a success.
    auto* units = engine::refCast<engine::Array>(response->getProcessedObject());
    if (!units) {
        delegate->didLoadFeatureListFailed("Parser Failed");
        return;
    }
    delegate->didLoadFeatureList(rankFeatureList(units));
}

engine::Array* QVAdRequestManager::parseFeatureList(const std::string& body)
{
    engine::Array* units = readFeatureList(body);
    return units ? rankFeatureList(units) : nullptr;
}

engine::Array* QVAdRequestManager::readFeatureList(const std::string& body)
{
    auto* document = engine::refCast<engine::Dictionary>(QVJSON::create()->objectWithString(body));
    auto* entries = document ? engine::refCast<engine::Array>(document->objectForKey("FeaturedGames")) : nullptr;
    if (!entries)
        return nullptr;
    engine::Array* units = engine::Array::create();
    size_t read = 0;
    size_t total = 0;
    for (const engine::RefPtr<engine::Ref>& element : *entries) {
        auto* entry = engine::refCast<engine::Dictionary>(element.get());
        if (!entry)
            continue;
        // Counting goes on past the limit so the log can give the full size: 250 dictionaries give
        // total 250 and read 200. Elements that are not dictionaries count in neither.
        if (++total > kMaxFeatureListEntries)
            continue;
        ++read;
        if (QVAdUnit* unit = QVAdUnit::create(entry))
            units->addObject(unit);
    }
    if (total > read)
        engine::log("QVAdRequestManager: the list has %zu entries; the first %zu are read, the rest dropped", total,
            read);
    return units;
}

engine::Array* QVAdRequestManager::rankFeatureList(const engine::Array* units)
{
    // One group per rank, filled in list order and then joined from 0 to 3, so units of equal rank
    // keep the server's order.
    engine::Array* ranked[4] = {engine::Array::create(), engine::Array::create(), engine::Array::create(),
        engine::Array::create()};
    for (const engine::RefPtr<engine::Ref>& element : *units) {
        auto* unit = engine::refCast<QVAdUnit>(element.get());
        if (unit && isWorthShowing(unit))
            ranked[rankOf(unit)]->addObject(unit);
    }
    engine::Array* shown = engine::Array::create();
    for (engine::Array* group : ranked)
        shown->addObjectsFromArray(group);
    return shown;
}

} // namespace quenvale
