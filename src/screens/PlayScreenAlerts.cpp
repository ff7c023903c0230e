/*
 * Forwards each request to the factory of one concrete class and returns the result as a base
 * pointer, so the play screen depends on none of those classes. It holds no state and passes a
 * null result straight on.
 */
#include "screens/PlayScreenAlerts.h"

#include "engine/scene/Scene.h"
#include "screens/DiscountAlert.h"
#include "screens/EvaluateAlert.h"
#include "screens/MainMenuLayer.h"
#include "screens/StoreAlert.h"
#include "screens/VideoAlert.h"
#include "ui/AlertBase.h"
#include "ui/LabelSpriteFrame.h"

AlertBase* PlayScreenAlerts::createStoreAlert()
{
    return StoreAlert::create();
}

AlertBase* PlayScreenAlerts::createDiscountAlert()
{
    return DiscountAlert::create();
}

AlertBase* PlayScreenAlerts::createVideoAlert(bool collect)
{
    return VideoAlert::create(collect);
}

AlertBase* PlayScreenAlerts::createRateAlert()
{
    return EvaluateAlert::create();
}

engine::Scene* PlayScreenAlerts::createMainMenuScene()
{
    // The menu's pictures went while the play screen showed: decoded side by side again.
    MainMenuLayer::decodePicturesInBackground();
    return MainMenuLayer::scene(true);
}

engine::Node* PlayScreenAlerts::createVideoBadgeDigit()
{
    LabelSpriteFrame* digit = LabelSpriteFrame::create("1", "VideoADNumFont/", "Font/VideoADNumFont.pvr.ccz");
    // A digit that could not be made is returned as null, so the scale is set only on a real one.
    if (digit)
        digit->setScale(0.736f);
    return digit;
}
