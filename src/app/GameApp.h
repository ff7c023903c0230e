// GameApp: the game's one application object. The launch hook fits the design
// resolution, sets the frame rate and the texture key, loads the configuration and shows
// the first scene (the splash, or the developer chooser when a test switch is set); the
// background hook saves everything that matters; the foreground hook picks the game up
// again. The desktop host makes it through createGameApplication().
#pragma once

#include "engine/platform/Application.h"
#include "ui/AppNotifications.h"

class GameApp : public engine::Application {
public:
    /// The switches of the developer chooser; a release build passes neither.
    explicit GameApp(bool isLanguageTest = false, bool isResolutionTest = false);
    ~GameApp() override;

    /// The running application when it is a GameApp, else null.
    static GameApp* sharedGameApp();

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    /// The design resolution, content scale and search paths of the resolution helper.
    void fitResolution();
    /// Writes the save file and the promotion kit's file and returns once both are on disk:
    /// the platform may end the process at any moment after the app leaves the screen.
    static void saveGameAndWait();
    /// Cancels every pending reminder; none is scheduled.
    void scheduleLocalNotifications();

    bool getIsLanguageTest() const { return isLanguageTest; }
    bool getIsResolutionTest() const { return isResolutionTest; }

private:
    bool isLanguageTest;
    bool isResolutionTest;
};

/// The host's factory: a new GameApp with both switches off; the caller owns it.
engine::Application* createGameApplication();
