// AppSetting: the player's settings kept in the save file: music, sound effects and the
// reminder notifications.
#pragma once

#include "formats/QVCoding.h"

class AppSetting : public quenvale::QVCoding {
public:
    /// Autoreleased; everything switched on.
    static AppSetting* create();

    /// A stored file without a key reads that switch as on.
    void encodeWithCoder(quenvale::QVCoder* coder) override;
    void initWithCoder(quenvale::QVCoder* coder) override;

    bool getIsBackgroundSoundOn() const { return isBackgroundSoundOn; }
    void setIsBackgroundSoundOn(bool value) { isBackgroundSoundOn = value; }
    bool getIsEffectSoundOn() const { return isEffectSoundOn; }
    void setIsEffectSoundOn(bool value) { isEffectSoundOn = value; }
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
    bool showAD = false;
};
