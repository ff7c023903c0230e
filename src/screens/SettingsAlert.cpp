/*
 * Shows the settings panel and carries each tap straight into the shared settings record. create()
 * makes the panel, and initialisation then loads the textures before building the view, because
 * the view looks its pictures up by frame name. Each switch is set from its setting once, while
 * the view is built; after that a tap flips the button and the setting separately, so the two
 * agree only because they started equal.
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
// About half of 255 in each channel, which darkens the pressed picture to roughly half brightness.
const Color3B kPressedTint(128, 128, 128);

AppSetting* settings()
{
    return DataSource::sharedDataSource()->getAppSetting();
}

// Heights of the three rows: music, sound, reminders.
struct Row {
    float at480;
    float at960;
};
// The index ties three things together: this table, the labels array in createView and the row
// number given to addSwitch. Reorder one and the others must follow.
constexpr Row kRows[] = {{372, 496}, {299, 399}, {226, 302}};
} // namespace

SettingsAlert* SettingsAlert::create()
{
    auto* alert = new SettingsAlert();
    Sprite* panel = Sprite::create("Common/AlertBg_1.pvr.ccz");
    // A missing picture is not handled here: the null goes on to the initialisation, and its
    // failure makes create() return null.
    if (panel)
        panel->setCascadeOpacityEnabled(true);
    if (!alert->initWithBackgroundNode(panel)) {
        // Drops the reference that new gave, as the alert has not been handed to the autorelease
        // pool yet.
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
    load();
    return createView();
}

void SettingsAlert::load()
{
    AlertBase::load();
    loadTextureForKey("MainMenuLayer/SettingsAlert");
}

void SettingsAlert::unload()
{
    unloadTextureForKey("MainMenuLayer/SettingsAlert");
    // The panel picture is not in load(), since create() brings it in through Sprite::create, but
    // it is given up here with the rest.
    unloadTextureForKey("Common/AlertBg_1");
    AlertBase::unload();
}

bool SettingsAlert::createView()
{
    // A second call must not add the buttons, labels and switches again.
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
    // The Chinese and English titles have different left edges, 92 and 0 on the 480 design, but
    // the same height.
    title->setPosition(zh ? L::point(Point(92, 408), Point(123, 544)) : L::point(Point(0, 408), Point(0, 544)));
    addChild(title);
    const char* labels[][2] = {{"SettingsAlert/music-zh.png", "SettingsAlert/music-en.png"},
                               {"SettingsAlert/sound-zh.png", "SettingsAlert/sound-en.png"},
                               {"SettingsAlert/notification-zh.png", "SettingsAlert/notification-en.png"}};
    for (int row = 0; row < 3; ++row) {
        Sprite* label = L::frameSprite(labels[row][zh ? 0 : 1]);
        label->setAnchorPoint(Point(0, 0.5f));
        label->setPosition(L::point(Point(60, kRows[row].at480), Point(80, kRows[row].at960)));
        addChild(label);
    }

    // The same frame is fetched twice because the normal and the pressed picture are separate
    // nodes and only the pressed one may be tinted.
    MenuItemSprite* support = L::tintedButton(L::frameSprite("SettingsAlert/button_support.png"),
                                              L::frameSprite("SettingsAlert/button_support.png"), kPressedTint);
    support->setTarget(this, &SettingsAlert::supportMenuItemAction);
    // Support is held by its right edge and help by its left, so the gap between them stays 236 -
    // 166 = 70 on the 480 design whatever the widths of the pictures.
    support->setAnchorPoint(Point(1, 0.5f));
    support->setPosition(L::point(Point(166, 100), Point(222, 134)));
    rootMenu->addChild(support);
    MenuItemSprite* help = L::tintedButton(L::frameSprite("SettingsAlert/button_help.png"),
                                           L::frameSprite("SettingsAlert/button_help.png"), kPressedTint);
    help->setTarget(this, &SettingsAlert::helpMenuItemAction);
    help->setAnchorPoint(Point(0, 0.5f));
    help->setPosition(L::point(Point(236, 100), Point(315, 134)));
    rootMenu->addChild(help);

    AppSetting* setting = settings();
    musicSwitch = addSwitch(0, setting->getIsBackgroundSoundOn(), &SettingsAlert::musicMenuItemAction);
    soundSwitch = addSwitch(1, setting->getIsEffectSoundOn(), &SettingsAlert::soundMenuItemAction);
    notificationSwitch = addSwitch(2, setting->getIsLocalNotificationOn(), &SettingsAlert::notificationMenuItemAction);
    return true;
}

// Makes the switch in its off state and toggles it once when the setting is on, so the picture
// matches the record before the first tap. row indexes kRows directly and must be 0 to 2.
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

void SettingsAlert::musicMenuItemAction(Ref*)
{
    playEffect(SoundEffectButton, false);
    musicSwitch->toggle();
    AppSetting* setting = settings();
    setting->setIsBackgroundSoundOn(!setting->getIsBackgroundSoundOn());
    // Read again after the flip, so the music follows the new value: turning it on starts the main
    // background track, turning it off stops the track.
    if (setting->getIsBackgroundSoundOn())
        GameSound::sharedGameSound()->playBackground(SoundBackgroundMain);
    else
        GameSound::sharedGameSound()->stopBackground();
}

void SettingsAlert::soundMenuItemAction(Ref*)
{
    // The click is requested before the flip, so it is asked for while the old sound setting still
    // stands.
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

void SettingsAlert::supportMenuItemAction(Ref*)
{
    playEffect(SoundEffectButton, false);
    quenvale::QVGameCommon::showGameSupport();
}

void SettingsAlert::helpMenuItemAction(Ref*)
{
    playEffect(SoundEffectButton, false);
    // The replay needs at least one coin: with 0 the tap only clicks. If the tutorial scene cannot
    // be made, this alert simply stays open.
    if (DataSource::sharedDataSource()->getGameUser()->getCoinsCount() < 1)
        return;
    if (Scene* tutorial = GameLayer::scene(true))
        replaseScene(tutorial);
}
