#include "screens/PlayScreenAlerts.h"

// Each screen is taken in when its header is part of the build. A build folder that compiled
// this file before a header arrived keeps the old object until this file is compiled again.

#include "engine/scene/Scene.h"
#include "ui/AlertBase.h"

#if __has_include("screens/StoreAlert.h")
#include "screens/StoreAlert.h"
#define JUBILORA_HAS_STORE_ALERT 1
#endif
#if __has_include("screens/DiscountAlert.h")
#include "screens/DiscountAlert.h"
#define JUBILORA_HAS_DISCOUNT_ALERT 1
#endif
#if __has_include("screens/VideoAlert.h")
#include "screens/VideoAlert.h"
#define JUBILORA_HAS_VIDEO_ALERT 1
#endif
#if __has_include("screens/EvaluateAlert.h")
#include "screens/EvaluateAlert.h"
#define JUBILORA_HAS_EVALUATE_ALERT 1
#endif
#if __has_include("screens/MainMenuLayer.h")
#include "screens/MainMenuLayer.h"
#define JUBILORA_HAS_MAIN_MENU 1
#endif
#if __has_include("ui/LabelSpriteFrame.h")
#include "ui/LabelSpriteFrame.h"
#define JUBILORA_HAS_LABEL_SPRITE_FRAME 1
#endif

AlertBase* PlayScreenAlerts::createStoreAlert()
{
#ifdef JUBILORA_HAS_STORE_ALERT
    return StoreAlert::create();
#else
    return nullptr;
#endif
}

AlertBase* PlayScreenAlerts::createDiscountAlert()
{
#ifdef JUBILORA_HAS_DISCOUNT_ALERT
    return DiscountAlert::create();
#else
    return nullptr;
#endif
}

AlertBase* PlayScreenAlerts::createVideoAlert(bool collect)
{
#ifdef JUBILORA_HAS_VIDEO_ALERT
    return VideoAlert::create(collect);
#else
    (void)collect;
    return nullptr;
#endif
}

AlertBase* PlayScreenAlerts::createRateAlert()
{
#ifdef JUBILORA_HAS_EVALUATE_ALERT
    return EvaluateAlert::create();
#else
    return nullptr;
#endif
}

engine::Scene* PlayScreenAlerts::createMainMenuScene()
{
#ifdef JUBILORA_HAS_MAIN_MENU
    return MainMenuLayer::scene(true);
#else
    return nullptr;
#endif
}

engine::Node* PlayScreenAlerts::createVideoBadgeDigit()
{
#ifdef JUBILORA_HAS_LABEL_SPRITE_FRAME
    LabelSpriteFrame* digit = LabelSpriteFrame::create("1", "VideoADNumFont/", "Font/VideoADNumFont.pvr.ccz");
    if (digit)
        digit->setScale(0.736f);
    return digit;
#else
    return nullptr;
#endif
}
