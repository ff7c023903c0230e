/*
 * Swaps the base address at the front of saved icon URLs in both collections the promotion kit
 * holds, the feature list and the clicked units. The kit is saved once, after both passes, and
 * only when at least one URL changed.
 */
#include "host/desktop/SavedPromotions.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "promo/QVAdKitHelper.h"
#include "promo/QVAdUnit.h"

namespace {

bool moveIcon(quenvale::QVPointWallUnit* unit, const std::string& oldBase, const std::string& newBase)
{
    engine::String* url = unit ? unit->getIconUrl() : nullptr;
    // The slash ends the match at the whole port: with an oldBase ending in :80, an icon under
    // :8080/ stays as it is.
    const std::string prefix = oldBase + "/";
    if (!url || url->getString().rfind(prefix, 0) != 0)
        return false;
    // The kept tail starts with its slash, so "/a.png" is appended and newBase must not end in
    // one.
    unit->setIconUrl(engine::String::create(newBase + url->getString().substr(oldBase.size())));
    return true;
}

} // namespace

int SavedPromotions::moveIcons(const std::string& oldBase, const std::string& newBase)
{
    if (oldBase.empty() || oldBase == newBase)
        return 0;
    quenvale::QVAdKitHelper* kit = quenvale::QVAdKitHelper::sharedAdKitHelper();
    int moved = 0;
    if (engine::Array* list = kit->getFeatureUnitList())
        for (const auto& element : *list)
            moved += moveIcon(dynamic_cast<quenvale::QVPointWallUnit*>(element.get()), oldBase, newBase);
    if (engine::Dictionary* clicked = kit->getClickedUnits())
        for (const auto& element : *clicked)
            moved += moveIcon(dynamic_cast<quenvale::QVPointWallUnit*>(element.value.get()), oldBase, newBase);
    if (moved > 0) {
        kit->save();
        engine::log("Loopback server: %d saved promotion icons moved from %s to %s", moved, oldBase.c_str(),
            newBase.c_str());
    }
    return moved;
}
