/*
 * Turns promoted-game data into records, from an entry of the downloaded list, from another record
 * or from a coder, and answers what the rest of the kit asks of a record. Values from the network
 * pass through the tolerant readers at the end, then the price is checked and limited before the
 * points are worked out from it. The coder pair extends the one of QVPointWallUnit, whose fields
 * share the same coder. The icon path and the URL test treat their text as foreign input and
 * refuse what does not fit.
 */
#include "promo/QVAdUnit.h"

#include <cctype>
#include <cmath>

#include "config/BuildSettings.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "formats/QVCoder.h"
#include "platform/QVJniHelper.h"
#include "promo/QVAdKitConstants.h"

namespace quenvale {

namespace {

std::string textOf(const engine::String* text)
{
    return text ? text->getString() : std::string();
}

/// The app id as one file-name component: nothing in it may climb out of the folder.
std::string iconNameOf(const std::string& appId)
{
    // "." and ".." consist of dots alone and would name a folder, so such ids give no name.
    if (!appId.empty() && appId.find_first_not_of('.') == std::string::npos)
        return {};
    std::string name = appId;
    for (char& c : name) {
        // The cast keeps bytes of 0x80 and above, as in UTF-8 text, from counting as negative and
        // being replaced. "a/b" becomes "a_b".
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20)
            c = '_';
    }
    return name;
}

} // namespace

QVAdUnit* QVAdUnit::create()
{
    return engine::autoreleased(new QVAdUnit());
}

// A null entry is not refused: each reader answers null or 0, which leaves a unit without texts at
// price 0.
QVAdUnit* QVAdUnit::create(const engine::Dictionary* entry)
{
    QVAdUnit* unit = create();
    unit->setAppID(tryToGetStringValue(entry, "AppID"));
    unit->setAppBundleID(tryToGetStringValue(entry, "BundleID"));
    unit->setAppNameEn(tryToGetStringValue(entry, "Name"));
    unit->setAppNameZh(tryToGetStringValue(entry, "NameZh"));
    // An entry without this key gets version 0, not the 1 of an empty unit.
    unit->iconVersion = tryToGetIntValue(entry, "IconVersion");
    unit->setIconUrl(tryToGetStringValue(entry, "IconUrl"));
    unit->appUrl.reset(tryToGetStringValue(entry, "AppUrl"));
    unit->price = tryToGetFloatValue(entry, "Price");
    unit->setAppUrlScheme(tryToGetStringValue(entry, "UrlScheme"));
    unit->publisherID.reset(tryToGetStringValue(entry, "PublisherID"));
    unit->appType = tryToGetIntValue(entry, "AppType");
    unit->isNew = tryToGetIntValue(entry, "IsNew") == 1;
    unit->isOnlyChinese = tryToGetIntValue(entry, "IsOnlyChinese") == 1;
    unit->adType = QVAdTypeFeatured;
    // This test has to precede the limits: NaN fails both comparisons and would pass through them,
    // and infinity would be taken for the highest price.
    if (!std::isfinite(unit->price)) {
        engine::log("QVAdUnit: %s has no usable price (%f); its entry is left out", textOf(unit->getAppID()).c_str(),
            double(unit->price));
        return nullptr;
    }
    // A negative price pays nothing, as 0 does; far below zero its points would not fit a
    // whole number.
    if (unit->price < 0)
        unit->price = 0;
    if (unit->price > kMaxPromotedPrice)
        unit->price = kMaxPromotedPrice;
    // Points follow the limited price and may be fractional: at 50 per unit, 0.99 gives 49.5, and
    // a price of 12 counts as 10 and gives 500.
    unit->setPoints(unit->price * kPointWallRate);
    return unit;
}

// Price and points are copied as they stand, without limiting the one or working out the other
// again.
QVAdUnit* QVAdUnit::create(const QVAdUnit* other)
{
    if (!other)
        return nullptr;
    QVAdUnit* unit = create();
    unit->setAppID(other->getAppID());
    unit->setAppBundleID(other->getAppBundleID());
    unit->setAppNameEn(other->getAppNameEn());
    unit->setAppNameZh(other->getAppNameZh());
    unit->iconVersion = other->iconVersion;
    unit->setIconUrl(other->getIconUrl());
    unit->appUrl = other->appUrl;
    unit->price = other->price;
    unit->setPoints(other->getPoints());
    unit->setAppUrlScheme(other->getAppUrlScheme());
    unit->publisherID = other->publisherID;
    unit->adType = other->adType;
    unit->appType = other->appType;
    unit->isNew = other->isNew;
    unit->isOnlyChinese = other->isOnlyChinese;
    return unit;
}

// The base fields go first into the same coder, so a key here must differ from theirs. Unset texts
// leave no key, which initWithCoder reads back as null.
void QVAdUnit::encodeWithCoder(QVCoder* coder)
{
    QVPointWallUnit::encodeWithCoder(coder);
    coder->encodeIntForKey(iconVersion, "iconVersion");
    if (appUrl)
        coder->encodeStringForKey(appUrl.get(), "appUrl");
    coder->encodeFloatForKey(price, "price");
    coder->encodeIntForKey(adType, "adType");
    if (publisherID)
        coder->encodeStringForKey(publisherID.get(), "publisherID");
    coder->encodeIntForKey(appType, "appType");
    coder->encodeBoolForKey(isNew, "isNew");
    coder->encodeBoolForKey(isOnlyChinese, "isOnlyChinese");
}

void QVAdUnit::initWithCoder(QVCoder* coder)
{
    QVPointWallUnit::initWithCoder(coder);
    // Each default stands in for a key that is absent; here it matches the value of an empty unit.
    iconVersion = coder->decodeIntForKey("iconVersion", 1);
    appUrl.reset(coder->decodeStringForKey("appUrl", nullptr));
    price = coder->decodeFloatForKey("price", 0.f);
    adType = static_cast<QVAdType>(coder->decodeIntForKey("adType", 0));
    publisherID.reset(coder->decodeStringForKey("publisherID", nullptr));
    appType = coder->decodeIntForKey("appType", 0);
    isNew = coder->decodeBoolForKey("isNew", false);
    isOnlyChinese = coder->decodeBoolForKey("isOnlyChinese", isOnlyChinese);
}

bool QVAdUnit::isInstalled() const { return QVJniIsInstalledApp(textOf(getAppID())); }

std::string QVAdUnit::getIconFile() const
{
    std::string name = iconNameOf(textOf(getAppID()));
    // An empty name from an id that has text means dots only. A null or empty id passes this test.
    if (name.empty() && getAppID() && getAppID()->length() > 0)
        return {};
    // Without the kit's folder the name would land at the root of the file system.
    const std::string folder = textOf(QVJniGetQVAdKitFolderPath());
    if (folder.empty())
        return {};
    // The version is part of the name, so a raised version leads to a new file: id "com.a.b" at
    // version 3 ends in "com.a.b_3.png".
    return folder + "/" + name + "_" + std::to_string(iconVersion) + ".png";
}

// Only the part before the first colon is judged. Text without a colon, or starting with one, has
// no scheme and is refused.
bool QVAdUnit::isOpenableAppUrl(const std::string& url)
{
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return false;
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return scheme == "http" || scheme == "https" || scheme == buildsettings::kStoreUrlScheme;
}

int QVAdUnit::tryToGetIntValue(const engine::Dictionary* dictionary, const std::string& key)
{
    engine::String* text = tryToGetStringValue(dictionary, key);
    return text ? text->intValue() : 0;
}

// A value of another type reads as a missing one, and the int and float readers build on that.
engine::String* QVAdUnit::tryToGetStringValue(const engine::Dictionary* dictionary, const std::string& key)
{
    return dictionary ? engine::refCast<engine::String>(dictionary->objectForKey(key)) : nullptr;
}

float QVAdUnit::tryToGetFloatValue(const engine::Dictionary* dictionary, const std::string& key)
{
    engine::String* text = tryToGetStringValue(dictionary, key);
    return text ? text->floatValue() : 0.f;
}

} // namespace quenvale
