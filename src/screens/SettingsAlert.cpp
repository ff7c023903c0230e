/*
 * Lays out the settings panel and turns taps into changes of the shared AppSetting record.
 * create() brings in the panel picture, initWithBackgroundNode() loads the other art and then has
 * createView() place the controls, each starting from the stored value. From then on a switch
 * handler flips the switch and its stored flag together, and a volume callback stores the value
 * before GameSound applies it. Tappable items go into rootMenu, while the title and captions go on
 * the alert itself.
 */
#include "screens/SettingsAlert.h"

#include "data/AppSetting.h"
#include "data/DataSource.h"
#include "data/GameUser.h"
#include "engine/scene/Sprite.h"
#include "screens/GameLayer.h"
#include "ui/GameSound.h"
#include "platform/QVGameCommon.h"
#include "screens/ScreenLayout.h"

using namespace engine;
using L = ScreenLayout;

namespace {
const Color3B kPressedTint(128, 128, 128);

AppSetting* settings()
{
    return DataSource::sharedDataSource()->getAppSetting();
}

// Heights of the switch rows (music, sound, reminders, calm lights) and of the volumes
// under the music's and the sound's switch.
struct Row {
    float at480;
    float at960;
};
// The index is the row number used by both the caption table in createView() and the addSwitch()
// calls, so all three must keep one order.
constexpr Row kRows[] = {{376, 502}, {284, 379}, {192, 256}, {146, 195}};
// Each volume lies the same step below its switch: 376 - 334 and 284 - 242 are both 42, and on the
// other design the step is 56.
constexpr Row kVolumeRows[] = {{334, 446}, {242, 323}};
constexpr Row kButtonRow = {84, 112};
} // namespace

SettingsAlert* SettingsAlert::create()
{
    auto* alert = new SettingsAlert();
    Sprite* panel = Sprite::create("Common/AlertBg_1.pvr.ccz");
    if (panel)
        panel->setCascadeOpacityEnabled(true);
    // The panel may be null here. When initialization fails, the alert has not been autoreleased
    // yet, so this function drops the only reference itself.
    if (!alert->initWithBackgroundNode(panel)) {
        alert->release();
        return nullptr;
    }
    alert->autorelease();
    return alert;
}

bool SettingsAlert::initWithBackgroundNode(Node* node)
{
    if (!AlertBase::initWithBackgroundNode(node))
        return false;
    // The art must be loaded before the view is built, because createView() asks for its sprites
    // by frame name.
    load();
    return createView();
}

void SettingsAlert::load()
{
    AlertBase::load();
    loadTextureForKey("MainMenuLayer/SettingsAlert");
}

// Also lets go of the panel picture, which create() brought in and load() does not name.
void SettingsAlert::unload()
{
    unloadTextureForKey("MainMenuLayer/SettingsAlert");
    unloadTextureForKey("Common/AlertBg_1");
    AlertBase::unload();
}

bool SettingsAlert::createView()
{
    // A second call leaves the existing controls alone instead of adding another set.
    if (getViewBuilded())
        return true;
    AlertBase::createView();
    setAnimationType(kAlertAnimationScale);
    MenuItemSprite* close = L::frameButton("SettingsAlert/button_close_1.png", "SettingsAlert/button_close_2.png");
    close->setTarget(this, &SettingsAlert::closeMenuItemAction);
    close->setPosition(L::point(Point(380, 441), Point(507, 588)));
    rootMenu->addChild(close);

    const bool zh = L::isChinese();
    Sprite* title = L::frameSprite(zh ? "SettingsAlert/title-zh.png" : "SettingsAlert/title-en.png");
    title->setAnchorPoint(Point(0, 0));
    // The two titles are anchored at their lower left corner but start at different places: the
    // Chinese one at x 92 on the 480 design, the English one at the panel's left edge.
    title->setPosition(zh ? L::point(Point(92, 408), Point(123, 544)) : L::point(Point(0, 408), Point(0, 544)));
    addChild(title);
    const char* labels[][2] = {{"SettingsAlert/music-zh.png", "SettingsAlert/music-en.png"},
                               {"SettingsAlert/sound-zh.png", "SettingsAlert/sound-en.png"},
                               {"SettingsAlert/notification-zh.png", "SettingsAlert/notification-en.png"},
                               {"SettingsAlert/calm-zh.png", "SettingsAlert/calm-en.png"}};
    for (int row = 0; row < 4; ++row) {
        Sprite* label = L::frameSprite(labels[row][zh ? 0 : 1]);
        // Anchored at the left middle, captions of different widths start on one line and stay
        // level with their switches.
        label->setAnchorPoint(Point(0, 0.5f));
        label->setPosition(L::point(Point(60, kRows[row].at480), Point(80, kRows[row].at960)));
        addChild(label);
    }

    // Two sprites of the same frame, because only the pressed one may take the tint.
    MenuItemSprite* support = L::tintedButton(L::frameSprite("SettingsAlert/button_support.png"),
                                              L::frameSprite("SettingsAlert/button_support.png"), kPressedTint);
    support->setTarget(this, &SettingsAlert::supportMenuItemAction);
    // Support is anchored by its right edge at 166 and help by its left edge at 236, so the gap of
    // 70 between them holds whatever the widths of their pictures.
    support->setAnchorPoint(Point(1, 0.5f));
    support->setPosition(L::point(Point(166, kButtonRow.at480), Point(222, kButtonRow.at960)));
    rootMenu->addChild(support);
    MenuItemSprite* help = L::tintedButton(L::frameSprite("SettingsAlert/button_help.png"),
                                           L::frameSprite("SettingsAlert/button_help.png"), kPressedTint);
    help->setTarget(this, &SettingsAlert::helpMenuItemAction);
    help->setAnchorPoint(Point(0, 0.5f));
    help->setPosition(L::point(Point(236, kButtonRow.at480), Point(315, kButtonRow.at960)));
    rootMenu->addChild(help);

    AppSetting* setting = settings();
    musicSwitch = addSwitch(0, setting->getIsBackgroundSoundOn(), &SettingsAlert::musicMenuItemAction);
    soundSwitch = addSwitch(1, setting->getIsEffectSoundOn(), &SettingsAlert::soundMenuItemAction);
    notificationSwitch = addSwitch(2, setting->getIsLocalNotificationOn(), &SettingsAlert::notificationMenuItemAction);
    calmLightsSwitch = addSwitch(3, setting->getIsReduceFlashingOn(), &SettingsAlert::calmLightsMenuItemAction);
    musicVolume = VolumeStepper::create(rootMenu,
        L::point(Point(274, kVolumeRows[0].at480), Point(366, kVolumeRows[0].at960)), setting->getMusicVolume(),
        [this](float volume) {
            playEffect(SoundEffectButton, false);
            // Stored first, because applyPlayerVolumes() is not handed the volume.
            settings()->setMusicVolume(volume);
            GameSound::sharedGameSound()->applyPlayerVolumes();
        });
    soundVolume = VolumeStepper::create(rootMenu,
        L::point(Point(274, kVolumeRows[1].at480), Point(366, kVolumeRows[1].at960)), setting->getEffectVolume(),
        [this](float volume) {
            settings()->setEffectVolume(volume);
            GameSound::sharedGameSound()->applyPlayerVolumes();
            // Heard at the new volume, so the player hears what was chosen.
            playEffect(SoundEffectButton, false);
        });
    // A stepper that could not be made is left out, and the alert still opens without it.
    for (VolumeStepper* stepper : {musicVolume, soundVolume})
        if (stepper)
            addChild(stepper);
    return true;
}

// Creates the switch off and toggles it once when the setting is on, so picture and record start
// equal. The handlers flip each of them relative to its present state, so a switch that started
// out wrong would stay reversed.
SwitchButton* SettingsAlert::addSwitch(int row, bool on, void (SettingsAlert::*action)(Ref*))
{
    SwitchButton* button = SwitchButton::create(false);
    button->setTarget(this, action);
    const Row& place = kRows[row];
    button->setPosition(L::point(Point(274, place.at480), Point(366, place.at960)));
    rootMenu->addChild(button);
    if (on)
        button->toggle();
    return button;
}

void SettingsAlert::closeMenuItemAction(Ref*)
{
    playEffect(SoundEffectButton, false);
    dismiss(true);
}

// The flag is read again after the flip: on starts the main background music, off stops it, so the
// change is heard at once.
void SettingsAlert::musicMenuItemAction(Ref*)
{
    playEffect(SoundEffectButton, false);
    musicSwitch->toggle();
    AppSetting* setting = settings();
    setting->setIsBackgroundSoundOn(!setting->getIsBackgroundSoundOn());
    if (setting->getIsBackgroundSoundOn())
        GameSound::sharedGameSound()->playBackground(SoundBackgroundMain);
    else
        GameSound::sharedGameSound()->stopBackground();
}

void SettingsAlert::soundMenuItemAction(Ref*)
{
    playEffect(SoundEffectButton, false);
    soundSwitch->toggle();
    settings()->setIsEffectSoundOn(!settings()->getIsEffectSoundOn());
}

void SettingsAlert::notificationMenuItemAction(Ref*)
{
    playEffect(SoundEffectButton, false);
    notificationSwitch->toggle();
    settings()->setIsLocalNotificationOn(!settings()->getIsLocalNotificationOn());
}

// Flips the stored flag only; nothing on this panel is redrawn beyond the switch.
void SettingsAlert::calmLightsMenuItemAction(Ref*)
{
    playEffect(SoundEffectButton, false);
    calmLightsSwitch->toggle();
    settings()->setIsReduceFlashingOn(!settings()->getIsReduceFlashingOn());
}

void SettingsAlert::supportMenuItemAction(Ref*)
{
    playEffect(SoundEffectButton, false);
    quenvale::QVGameCommon::showGameSupport();
}

// Needs at least one coin: with 0 the tap only clicks. The scene is replaced only when the
// tutorial could be made; otherwise the settings stay open.
void SettingsAlert::helpMenuItemAction(Ref*)
{
    playEffect(SoundEffectButton, false);
    if (DataSource::sharedDataSource()->getGameUser()->getCoinsCount() < 1)
        return;
    if (Scene* tutorial = GameLayer::scene(true))
        replaseScene(tutorial);
}
