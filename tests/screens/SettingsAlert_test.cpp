/*
 * Drives the settings alert by calling its menu actions directly and checks three places for the
 * result: the stored settings, the widgets shown and the audio engine. The settings, sound manager
 * and audio engine are shared singletons, so a test first puts them into a known state and only
 * then creates the alert, which takes its starting look from the stored values. Later presses have
 * to change the store and the widgets together. The help test also runs a real scene, because its
 * result is a scene change.
 */
#include "screens/SettingsAlert.h"

#include "ScreenFixture.h"
#include "data/AppSetting.h"
#include "engine/scene/MenuItemLabel.h"
#include "screens/GameLayer.h"
#include "ui/GameSound.h"

using screentest::ScreenTest;

namespace {

class SettingsTest : public ScreenTest {
protected:
    // Looks the settings up on each call instead of keeping a pointer, so a rebuilt data source is
    // picked up.
    static AppSetting* settings() { return DataSource::sharedDataSource()->getAppSetting(); }
};

} // namespace

TEST_F(SettingsTest, SwitchesShowTheStoredStateAndTwoPressesReturnToIt)
{
    // Pointers to members let one loop body check every switch. A row must name the button,
    // action, getter and setter of the same setting, or the checks compare unrelated values.
    struct Row {
        const char* name;
        SwitchButton* (SettingsAlert::*button)() const;
        void (SettingsAlert::*press)(engine::Ref*);
        bool (AppSetting::*flag)() const;
        void (AppSetting::*setFlag)(bool);
    };
    const Row rows[] = {
        {"music", &SettingsAlert::getMusicSwitch, &SettingsAlert::musicMenuItemAction,
         &AppSetting::getIsBackgroundSoundOn, &AppSetting::setIsBackgroundSoundOn},
        {"sound", &SettingsAlert::getSoundSwitch, &SettingsAlert::soundMenuItemAction, &AppSetting::getIsEffectSoundOn,
         &AppSetting::setIsEffectSoundOn},
        {"reminders", &SettingsAlert::getNotificationSwitch, &SettingsAlert::notificationMenuItemAction,
         &AppSetting::getIsLocalNotificationOn, &AppSetting::setIsLocalNotificationOn},
        {"calm lights", &SettingsAlert::getCalmLightsSwitch, &SettingsAlert::calmLightsMenuItemAction,
         &AppSetting::getIsReduceFlashingOn, &AppSetting::setIsReduceFlashingOn},
    };
    for (const Row& row : rows) {
        for (bool stored : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (stored ? " on" : " off"));
            (settings()->*row.setFlag)(stored);
            // Created after the flag is stored, and anew for each state, because the first checks
            // are about what a new alert shows.
            SettingsAlert* alert = SettingsAlert::create();
            SwitchButton* button = (alert->*row.button)();
            EXPECT_EQ(button->isOn(), stored);
            EXPECT_EQ(button->getOnKnob()->isVisible(), stored);
            EXPECT_EQ(button->getOffKnob()->isVisible(), !stored);
            (alert->*row.press)(nullptr);
            // After one press the setting and the knob must both be flipped. With stored = true
            // the flag reads false and the on knob is hidden.
            EXPECT_EQ((settings()->*row.flag)(), !stored);
            EXPECT_EQ(button->getOnKnob()->isVisible(), !stored);
            (alert->*row.press)(nullptr);
            EXPECT_EQ((settings()->*row.flag)(), stored);
            EXPECT_EQ(button->getOnKnob()->isVisible(), stored);
            EXPECT_EQ(button->getOffKnob()->isVisible(), !stored);
        }
    }
}

TEST_F(SettingsTest, MusicSwitchStartsAndStopsTheTune)
{
    // The sound manager lives across tests: start from silence.
    GameSound::sharedGameSound()->stopBackground();
    // Stored as off, so that the first press is the one that starts the music and the second stops
    // it.
    settings()->setIsBackgroundSoundOn(false);
    SettingsAlert* alert = SettingsAlert::create();
    alert->musicMenuItemAction(nullptr);
    EXPECT_EQ(audio->count(engine::RecordingBackend::Kind::PlayMusic), 1u);
    EXPECT_TRUE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
    alert->musicMenuItemAction(nullptr);
    EXPECT_FALSE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
}

TEST_F(SettingsTest, VolumesStepBetweenAQuarterAndFullAndTheSoundFollows)
{
    GameSound::sharedGameSound()->stopBackground();
    settings()->setIsBackgroundSoundOn(true);
    settings()->setMusicVolume(0.5f);
    settings()->setEffectVolume(1);
    GameSound::sharedGameSound()->fadeToBackground(SoundBackgroundMain, 1);
    // Three seconds let the fade finish before the volume is read.
    stepSeconds(3);
    auto* engineAudio = engine::AudioEngine::getInstance();
    EXPECT_FLOAT_EQ(engineAudio->getBackgroundMusicVolume(), 0.5f) << "the screen's full volume at the player's half";

    SettingsAlert* alert = SettingsAlert::create();
    VolumeStepper* music = alert->getMusicVolume();
    VolumeStepper* sound = alert->getSoundVolume();
    ASSERT_NE(music, nullptr);
    ASSERT_NE(sound, nullptr);
    // A level is a quarter of full volume: 0.5 is level 2 and 1 is level 4. One raise from level 2
    // gives level 3, or 0.75.
    EXPECT_EQ(music->getLevel(), 2);
    EXPECT_EQ(sound->getLevel(), 4);
    music->raiseAction(nullptr);
    EXPECT_FLOAT_EQ(settings()->getMusicVolume(), 0.75f);
    EXPECT_FLOAT_EQ(engineAudio->getBackgroundMusicVolume(), 0.75f) << "the music playing follows at once";
    // From level 4, three presses reach level 1 (0.25), and the last two must change nothing.
    for (int press = 0; press < 5; ++press)
        sound->lowerAction(nullptr);
    EXPECT_FLOAT_EQ(settings()->getEffectVolume(), 0.25f) << "a quarter is the least: off is the switch";
    EXPECT_FLOAT_EQ(engineAudio->getEffectsVolume(), 0.25f);
    // One raise from the floor gives 0.5 at once, so the extra presses below it were not counted.
    // At level 2 both buttons have room to move and must be enabled.
    sound->raiseAction(nullptr);
    EXPECT_FLOAT_EQ(settings()->getEffectVolume(), 0.5f);
    EXPECT_TRUE(sound->getLowerButton()->isEnabled() && sound->getRaiseButton()->isEnabled());
}

TEST_F(SettingsTest, HelpReplaysTheTutorialOnlyWithCoins)
{
    engine::Scene* scene = engine::Scene::create();
    director().runWithScene(scene);
    SettingsAlert* alert = SettingsAlert::create();
    alert->showInNode(scene, true);
    stepSeconds(0.6);
    user()->setCoinsCount(0);
    alert->helpMenuItemAction(nullptr);
    // As long a wait as in the paying case below, so a delayed scene change would show here too.
    stepSeconds(1);
    EXPECT_EQ(director().getRunningScene(), scene);

    user()->setCoinsCount(1);
    alert->helpMenuItemAction(nullptr);
    stepSeconds(1);
    // Asserted, not expected: the lines below read the first child of the new scene as the play
    // screen.
    ASSERT_NE(director().getRunningScene(), scene);
    auto* play = dynamic_cast<GameLayer*>(director().getRunningScene()->getChildren().front().get());
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(play->getRound().getIsHelpMode());
}
