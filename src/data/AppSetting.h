// AppSetting: the player's settings kept in the save file: music and sound effects (each a
// switch and a volume), the reminder notifications, and calm lights (the lucky runs and the
// win banners without flashing).
#pragma once

#include "formats/QVCoding.h"

class AppSetting : public quenvale::QVCoding {
public:
    /// Autoreleased; everything switched on.
    static AppSetting* create();

    /// A stored file without a key reads that switch as on, a volume as full and calm
    /// lights as off: an older save plays as it always did.
    void encodeWithCoder(quenvale::QVCoder* coder) override;
    void initWithCoder(quenvale::QVCoder* coder) override;

    bool getIsBackgroundSoundOn() const { return isBackgroundSoundOn; }
    void setIsBackgroundSoundOn(bool value) { isBackgroundSoundOn = value; }
    bool getIsEffectSoundOn() const { return isEffectSoundOn; }
    void setIsEffectSoundOn(bool value) { isEffectSoundOn = value; }
    /// 0 to 1, applied while the switch is on.
    float getMusicVolume() const { return musicVolume; }
    void setMusicVolume(float value);
    float getEffectVolume() const { return effectVolume; }
    void setEffectVolume(float value);
    bool getIsReduceFlashingOn() const { return isReduceFlashingOn; }
    void setIsReduceFlashingOn(bool value) { isReduceFlashingOn = value; }
    bool getIsLocalNotificationOn() const { return isLocalNotificationOn; }
    void setIsLocalNotificationOn(bool value) { isLocalNotificationOn = value; }
    /// Not persisted: flipped each time the play screen has entered.
    bool getShowAD() const { return showAD; }
    void setShowAD(bool value) { showAD = value; }

private:
    AppSetting() = default;

    bool isBackgroundSoundOn = true;
    bool isEffectSoundOn = true;
    bool isLocalNotificationOn = true;
    float musicVolume = 1;
    float effectVolume = 1;
    bool isReduceFlashingOn = false;
    bool showAD = false;
};
