// The "promotion" section of the state document: the promotion alert on the stage (null
// when none shows), which game it promotes and whether its icon arrived, so a script can
// check that the featured game shows its picture.
#include <nlohmann/json.hpp>

#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "host/app/HostState.h"
#include "promo/QVAdAlertBase.h"
#include "promo/QVAdUnit.h"

namespace {

quenvale::QVAdAlertBase* findAlert(engine::Node* node)
{
    if (!node)
        return nullptr;
    if (auto* alert = dynamic_cast<quenvale::QVAdAlertBase*>(node))
        return alert;
    for (const auto& child : node->getChildren())
        if (quenvale::QVAdAlertBase* alert = findAlert(child.get()))
            return alert;
    return nullptr;
}

nlohmann::json promotionState()
{
    quenvale::QVAdAlertBase* alert = findAlert(engine::Director::getInstance()->getRunningScene());
    if (!alert)
        return nullptr;
    quenvale::QVAdUnit* unit = alert->getUnit();
    engine::String* appId = unit ? unit->getAppID() : nullptr;
    return {
        {"appId", appId ? appId->getString() : ""},
        {"iconShown", alert->getIconSprite() != nullptr},
        {"iconLoading", alert->getLoadingIcon() != nullptr},
    };
}

HostStateSection promotion("promotion", promotionState);

} // namespace
