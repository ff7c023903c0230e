// HostSession: one run of the desktop game. It prepares the data folder, the assets,
// the language, the random seed and the clock; starts the loopback server unless both
// servers are given; installs the Java stand-in; starts the game's application (or a
// demo, or the host's own scene while the game has none) on the engine's SDL loop; plays
// the script; and at the end saves as the app would on leaving, then writes the
// screenshot and the state dump.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/platform/FolderLock.h"
#include "engine/scene/Director.h"
#include "host/app/HostClock.h"
#include "host/app/HostOptions.h"
#include "host/desktop/OnlineParams.h"
#include "host/desktop/UrlOpener.h"
#include "host/script/Script.h"
#include "host/script/ScriptTarget.h"

namespace engine {
class AppLoop;
class Application;
}
class DesktopJava;
class KeyboardFocus;
class LoopbackServer;
class OverlayLayer;
class ScriptPlayer;
class SessionRecorder;

class HostSession : public ScriptTarget {
public:
    explicit HostSession(HostOptions options);
    ~HostSession() override;

    /// Runs the session; the process's exit code (0, or 1 when something failed: the
    /// window, the start-up, a script expectation or a file to write).
    int run();

    void touch(ScriptTouchPhase phase, float x, float y) override;
    void key(const std::string& name) override;
    bool screenshot(const std::string& path) override;
    nlohmann::json state() override;
    void advanceClock(double seconds) override;
    void background() override;
    void foreground() override;
    void minimiseWindow(bool minimised) override;
    bool loseContext() override;
    void quit() override;

private:
    bool prepareFolders();
    void prepareLanguageAndSeed();
    bool prepareServers();
    bool prepareScript();
    bool prepareRecording();
    bool prepareAudioCapture();
    bool openWindow();
    void setWindowIcon();
    bool startGame();
    void onFrame(unsigned frame);
    void quitIfShown(unsigned frame);
    /// Every touch of the session, the mouse's and the script's, goes to the game here.
    void deliverTouch(ScriptTouchPhase phase, float x, float y);
    /// A key of the window: F11 toggles full screen, every other goes on as the script's would.
    void onWindowKey(const std::string& name);
    void pressPlayKey(const std::string& name);
    void holdTimeForWait();
    void leaveForAnotherApp();
    void comeBackFromAnotherApp();
    bool finish();
    bool writeFrameTimes() const;

    HostOptions options;
    // Held for the whole session: a second game on the folder would overwrite our saves.
    engine::FolderLock dataFolderLock;
    HostClock clock;
    OnlineParams params;
    UrlOpener opener;
    Script script;
    std::unique_ptr<ScriptPlayer> player;
    std::unique_ptr<SessionRecorder> recorder;
    std::unique_ptr<LoopbackServer> server;
    std::unique_ptr<engine::AppLoop> loop;
    engine::RefPtr<OverlayLayer> overlays;
    std::unique_ptr<DesktopJava> java;
    std::unique_ptr<KeyboardFocus> focus;
    std::unique_ptr<engine::Application> application;
    std::chrono::steady_clock::time_point started;
    std::chrono::steady_clock::time_point created = std::chrono::steady_clock::now();
    nlohmann::json lastScene;
    double sessionTime = 0;
    unsigned heldFrames = 0;
    bool inBackground = false;
    // Session time at which a trip to another app (the store, the browser) comes back; 0: none.
    double awayUntil = 0;
    bool scriptDone = false;
    unsigned framesRun = 0;
    // Each frame's times, when asked for (--frame-times).
    std::vector<engine::FrameTimes> frameTimes;
    // Of each frame's game time, what send() spent waiting for the servers' answers.
    std::vector<double> frameServerWaits;
    double serverWaitSoFar = 0;
    /// The loopback address of the last run when this one had to listen elsewhere.
    // Addresses of the loopback server of earlier sessions that the saved promotions name.
    std::vector<std::string> movedPromotionsFrom;
};
