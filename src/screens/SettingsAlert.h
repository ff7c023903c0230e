// SettingsAlert: switches for the music, the sound effects and the reminders, a volume
// under the music's and the effects' switch, calm lights (the lucky runs and win banners
// without flashing), the support mail and the tutorial replay. Each control writes the
// settings record at once; the file is written at the next save point.
#pragma once

#include "screens/SwitchButton.h"
#include "screens/VolumeStepper.h"
#include "ui/AlertBase.h"

class SettingsAlert : public AlertBase {
public:
    /// Autoreleased; null when the panel picture cannot be loaded.
    static SettingsAlert* create();

    bool initWithBackgroundNode(engine::Node* node) override;
    void load() override;
    void unload() override;
    bool createView() override;

    void closeMenuItemAction(engine::Ref* sender);
    void musicMenuItemAction(engine::Ref* sender);
    void soundMenuItemAction(engine::Ref* sender);
    void notificationMenuItemAction(engine::Ref* sender);
    void calmLightsMenuItemAction(engine::Ref* sender);
    void supportMenuItemAction(engine::Ref* sender);
    void helpMenuItemAction(engine::Ref* sender);

    SwitchButton* getMusicSwitch() const { return musicSwitch; }
    SwitchButton* getSoundSwitch() const { return soundSwitch; }
    SwitchButton* getNotificationSwitch() const { return notificationSwitch; }
    SwitchButton* getCalmLightsSwitch() const { return calmLightsSwitch; }
    VolumeStepper* getMusicVolume() const { return musicVolume; }
    VolumeStepper* getSoundVolume() const { return soundVolume; }

private:
    SettingsAlert() = default;
    SwitchButton* addSwitch(int row, bool on, void (SettingsAlert::*action)(engine::Ref*));

    // Owned by the menu.
    SwitchButton* musicSwitch = nullptr;
    SwitchButton* soundSwitch = nullptr;
    SwitchButton* notificationSwitch = nullptr;
    SwitchButton* calmLightsSwitch = nullptr;
    // Owned by the panel.
    VolumeStepper* musicVolume = nullptr;
    VolumeStepper* soundVolume = nullptr;
};
