/*
 * Saves and restores the player's switches and volumes through a QVCoder. Decoding passes a
 * default for each key, and both volumes go through their setters, so loaded values meet the same
 * limits as those set by the game. A null coder leaves the record unchanged.
 */
#include "data/AppSetting.h"

#include <algorithm>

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
    coder->encodeFloatForKey(musicVolume, "musicVolume");
    coder->encodeFloatForKey(effectVolume, "effectVolume");
    coder->encodeBoolForKey(isReduceFlashingOn, "isReduceFlashingOn");
}

void AppSetting::initWithCoder(quenvale::QVCoder* coder)
{
    if (!coder)
        return;
    isBackgroundSoundOn = coder->decodeBoolForKey("isBackgroundSoundOn", true);
    isEffectSoundOn = coder->decodeBoolForKey("isEffectSoundOn", true);
    isLocalNotificationOn = coder->decodeBoolForKey("isLocalNotificationOn", true);
    // Assigning the field directly would let an out-of-range stored volume past the clamp.
    setMusicVolume(coder->decodeFloatForKey("musicVolume", 1));
    setEffectVolume(coder->decodeFloatForKey("effectVolume", 1));
    isReduceFlashingOn = coder->decodeBoolForKey("isReduceFlashingOn", false);
}

void AppSetting::setMusicVolume(float value)
{
    // A hand-edited save may hold anything: a volume is kept within 0 to 1.
    musicVolume = std::clamp(value == value ? value : 1.f, 0.f, 1.f);
}

void AppSetting::setEffectVolume(float value)
{
    // Only NaN differs from itself; it becomes 1 here because std::clamp would pass it through.
    // Otherwise 1.7 gives 1 and -0.5 gives 0.
    effectVolume = std::clamp(value == value ? value : 1.f, 0.f, 1.f);
}
