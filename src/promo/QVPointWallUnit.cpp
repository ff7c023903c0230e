/*
 * Stores and restores the texts and points of an offered app through a coder, one key per field.
 * QVAdUnit calls both directions before handling its own fields.
 */
#include "promo/QVPointWallUnit.h"

#include "formats/QVCoder.h"

namespace quenvale {

namespace {

using Field = engine::RefPtr<engine::String>;

// The test is for null, not for empty text: an empty string that is set is still written.
void encodeIfSet(QVCoder* coder, const Field& value, const char* key)
{
    if (value)
        coder->encodeStringForKey(value.get(), key);
}

} // namespace

QVPointWallUnit* QVPointWallUnit::create()
{
    return engine::autoreleased(new QVPointWallUnit());
}

// Each key must stay the same here and in initWithCoder; a renamed one would make stored records
// fall back to the default.
void QVPointWallUnit::encodeWithCoder(QVCoder* coder)
{
    encodeIfSet(coder, appID, "appID");
    encodeIfSet(coder, appBundleID, "appBundleID");
    encodeIfSet(coder, appUrlScheme, "appUrlScheme");
    encodeIfSet(coder, appNameEn, "appNameEn");
    encodeIfSet(coder, appNameZh, "appNameZh");
    encodeIfSet(coder, appDescriptionEn, "appDescriptionEn");
    encodeIfSet(coder, appDescriptionZh, "appDescriptionZh");
    encodeIfSet(coder, iconUrl, "iconUrl");
    coder->encodeFloatForKey(points, "points");
}

// Every field is overwritten, so a unit that was in use keeps no old text where a key is absent.
void QVPointWallUnit::initWithCoder(QVCoder* coder)
{
    appID.reset(coder->decodeStringForKey("appID", nullptr));
    appBundleID.reset(coder->decodeStringForKey("appBundleID", nullptr));
    appUrlScheme.reset(coder->decodeStringForKey("appUrlScheme", nullptr));
    appNameEn.reset(coder->decodeStringForKey("appNameEn", nullptr));
    appNameZh.reset(coder->decodeStringForKey("appNameZh", nullptr));
    appDescriptionEn.reset(coder->decodeStringForKey("appDescriptionEn", nullptr));
    appDescriptionZh.reset(coder->decodeStringForKey("appDescriptionZh", nullptr));
    iconUrl.reset(coder->decodeStringForKey("iconUrl", nullptr));
    points = coder->decodeFloatForKey("points", 0.f);
}

} // namespace quenvale
