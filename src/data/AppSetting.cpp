#include "data/AppSetting.h"

#include "formats/QVCoder.h"

AppSetting* AppSetting::create()
{
    return engine::autoreleased(new AppSetting());
}

void AppSetting::encodeWithCoder(quenvale::QVCoder* coder)
{
    if (!coder)
        return;
    coder->encodeBoolForKey(isBackgroundSoundOn, "isBackgroundSoundOn");
    coder->encodeBoolForKey(isEffectSoundOn, "isEffectSoundOn");
    coder->encodeBoolForKey(isLocalNotificationOn, "isLocalNotificationOn");
}

void AppSetting::initWithCoder(quenvale::QVCoder* coder)
{
    if (!coder)
        return;
    isBackgroundSoundOn = coder->decodeBoolForKey("isBackgroundSoundOn", true);
    isEffectSoundOn = coder->decodeBoolForKey("isEffectSoundOn", true);
    isLocalNotificationOn = coder->decodeBoolForKey("isLocalNotificationOn", true);
}
