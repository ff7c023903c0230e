#include "host/app/HostSession.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "ZEVav/QVLanguageHelper.h"
#include "app/GameApp.h"
#include "data/QVDateKitHelper.h"
#include "engine/app/sdl/AppLoop.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/capture/CaptureBackend.h"
#include "engine/base/Log.h"
#include "engine/events/KeypadDispatcher.h"
#include "engine/events/TouchDispatcher.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/Application.h"
#include "engine/platform/BackgroundFileWriter.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionScene.h"
#include "game/QVRandomHelper.h"
#include "game/RandomUtil.h"
#include "host/app/BackKeyFilter.h"
#include "host/app/HostDemos.h"
#include "host/app/HostState.h"
#include "host/app/KeyboardFocus.h"
#include "host/app/KeyboardPlay.h"
#include "host/desktop/DesktopJava.h"
#include "host/desktop/OverlayLayer.h"
#include "host/desktop/SavedPromotions.h"
#include "host/script/ScriptPlayer.h"
#include "host/script/SessionRecorder.h"
#include "host/server/LoopbackPortFile.h"
#include "host/server/LoopbackServer.h"
#include "platform/QVGameCommon.h"
#include "promo/QVAdRequestManager.h"

namespace fs = std::filesystem;

namespace {

// Headless with nothing else to end it, a session stops after ten seconds of frames.
constexpr unsigned kDefaultHeadlessFrames = 600;
// The longest a request of a session with a pinned clock waits for its answer.
constexpr double kAnswerWaitSeconds = 2;
constexpr int kMinimumWindowWidth = 336;
constexpr int kMinimumWindowHeight = 560;
// How long the app stays away when it opens the store or the browser.
constexpr double kAwaySeconds = 0.5;

double wallClock()
{
    // Whole microseconds divided by 1e6 keep the fraction of a second; a pinned clock starts here
    // when no --clock is given.
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count() / 1e6;
}

/// The installed program's assets lie beside it; a program in the build tree uses the
/// build's.
std::string defaultAssetsDir()
{
    // The link names the real program file even when it was started through PATH or a symbolic
    // link. The overloads that take an error code do not throw, so a failed lookup falls through
    // to the build's folder.
    std::error_code error;
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        fs::path installed = (program.parent_path() / JUBILORA_INSTALLED_ASSETS).lexically_normal();
        if (fs::is_directory(installed, error))
            return installed.string();
    }
    return JUBILORA_ASSET_DIR;
}

bool hasDisplay()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

std::string deviceLanguage()
{
    // The first variable that is set and not empty decides, and just its beginning counts:
    // LANG=zh_TW.UTF-8 gives "zh", but LANGUAGE=de:zh gives "en" even if LANG is Chinese.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return std::string(value).rfind("zh", 0) == 0 ? "zh" : "en";
    }
    return "en";
}

} // namespace

// hostOptions is moved from, so clock and opener read the member instead. Members are initialised
// in the order the class declares them, so options has to be declared before those two.
HostSession::HostSession(HostOptions hostOptions)
    : options(std::move(hostOptions)), clock(options.pinsClock(), options.clock.value_or(wallClock())),
      opener(!options.headless)
{
}

HostSession::~HostSession()
{
    // The game goes first: its objects may still call the stand-in while they die.
    application.reset();
    // The writer's guard asks the folder lock, which goes with this session.
    engine::BackgroundFileWriter::getInstance()->waitForAll();
    engine::BackgroundFileWriter::getInstance()->setWriteGuard(nullptr);
    java.reset();
    focus.reset();
    // Off the stage now, while the director that the layer unregisters from still lives.
    if (overlays.get() && overlays->getParent())
        overlays->removeFromParentAndCleanup(true);
    overlays = nullptr;
    if (server)
        server->stop();
}

int HostSession::run()
{
    // Said first, before anything starts or is written: a window needs a display.
    if (!options.headless && !hasDisplay()) {
        std::cerr << "jubilora: there is no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY "
                     "is set); run it in a desktop session, or pass --headless to play without a window\n";
        return 1;
    }
    if (!prepareFolders() || !prepareScript() || !prepareRecording() || !prepareAudioCapture())
        return 1;
    prepareLanguageAndSeed();
    if (!prepareServers() || !openWindow() || !startGame())
        return 1;
    loop->setFrameCallback([this](unsigned frame, double) { onFrame(frame); });
    loop->setTouchCallback([this](const engine::TouchDispatcher::TouchEvent& event) {
        using Phase = engine::TouchDispatcher::Phase;
        ScriptTouchPhase phase = event.phase == Phase::Began ? ScriptTouchPhase::Began
                               : event.phase == Phase::Moved ? ScriptTouchPhase::Moved
                               : event.phase == Phase::Ended ? ScriptTouchPhase::Ended : ScriptTouchPhase::Cancelled;
        focus->touched();
        deliverTouch(phase, event.location.x, event.location.y);
    });
    loop->setKeyCallback([this](const std::string& name) { onWindowKey(name); });
    // A minimised window goes through the same door as a script's trip, so it is recorded.
    loop->setLifecycleCallback([this](bool toBackground) { toBackground ? background() : foreground(); });
    unsigned frames = options.frames;
    if (frames == 0 && options.headless && !player)
        frames = kDefaultHeadlessFrames;
    framesRun = loop->run(frames);
    return finish() ? 0 : 1;
}

bool HostSession::openWindow()
{
    engine::GLViewOptions view;
    view.headless = options.headless;
    view.openGL = options.renderer != "null";
    view.width = options.width;
    view.height = options.height;
    view.fullscreen = options.fullscreen;
    // Seven tenths of the design: the smallest window whose captions (15 design points and
    // up) still stand at least ten pixels high.
    view.minWidth = kMinimumWindowWidth;
    view.minHeight = kMinimumWindowHeight;
    loop = engine::AppLoop::create(view);
    if (!loop) {
        std::cerr << "jubilora: cannot open a window or GL ES context (see the log above)\n";
        return false;
    }
    // A recorded session steps exactly one frame interval per frame, as its replay will.
    loop->setFixedStep(recorder != nullptr);
    loop->setRealTime(options.realTime);
    loop->getRenderer().setBatchLookAhead(options.batchLookAhead);
    // Headless, nothing sees a frame but a screenshot, which draws its own: the others
    // are stepped undrawn, most of a session's time in the software rasteriser saved. A
    // session that times its showing a layer, or its frames, counts the drawing in.
    engine::Director::getInstance()->setDrawsFrames(!options.headless || options.drawEveryFrame
        || !options.quitWhenShown.empty() || !options.frameTimesFile.empty());
    loop->getRenderer().setMeasuresRasterisation(!options.frameTimesFile.empty());
    setWindowIcon();
    return true;
}

void HostSession::setWindowIcon()
{
    if (options.headless)
        return;
    engine::Image* icon = engine::Image::createWithFile("Icon/jubilora.png");
    // The session goes on without an icon when the image cannot be loaded or its colours are
    // already multiplied by alpha.
    if (icon && !icon->hasPremultipliedAlpha())
        loop->getView().setIcon(icon->getData().data(), icon->getWidth(), icon->getHeight());
}

bool HostSession::prepareFolders()
{
    std::error_code error;
    fs::create_directories(options.dataDir, error);
    if (error || !fs::is_directory(options.dataDir)) {
        std::cerr << "jubilora: cannot create the data folder " << options.dataDir << ": " << error.message() << "\n";
        return false;
    }
    options.dataDir = fs::absolute(options.dataDir).lexically_normal().string();
    if (!options.dataDir.empty() && options.dataDir.back() == '/')
        options.dataDir.pop_back();
    switch (dataFolderLock.lock(options.dataDir)) {
    case engine::FolderLock::Result::Locked:
        break;
    case engine::FolderLock::Result::InUse:
        std::cerr << "jubilora: the data folder " << options.dataDir << " is in use by another jubilora\n";
        return false;
    case engine::FolderLock::Result::Failed:
        // Unlocked, a second game on the folder would save over this one's coins.
        std::cerr << "jubilora: cannot lock the data folder " << options.dataDir
                  << " (see the line above); not starting without the lock that keeps a second game out\n";
        return false;
    }
    // Saves go by path: a folder renamed away and made again is no longer this game's.
    engine::BackgroundFileWriter::getInstance()->setWriteGuard(
        [lock = &dataFolderLock, folder = options.dataDir](const std::string& path, std::string& error) {
            if (path.compare(0, folder.size() + 1, folder + "/") != 0 || lock->holds(folder))
                return true;
            error = "cannot write \"" + path + "\": the data folder is no longer the one this game locked";
            return false;
        });
    std::string assets = options.assetsDir.empty() ? defaultAssetsDir() : options.assetsDir;
    if (!fs::is_directory(assets))
        engine::log("The assets folder %s does not exist: build the assets target", assets.c_str());
    else
        engine::log("Assets from %s", assets.c_str());
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(assets);
    files->setWritablePath(options.dataDir + "/");
    params.loadSettings(options.dataDir + "/" + OnlineParams::kSettingsFile);
    for (const std::string& assignment : options.onlineParams)
        params.setFromAssignment(assignment);
    return true;
}

bool HostSession::prepareScript()
{
    if (options.scriptFile.empty())
        return true;
    if (!script.load(options.scriptFile)) {
        std::cerr << "jubilora: " << script.getError() << "\n";
        return false;
    }
    // The player gets this session as the target of its input and is driven from onFrame.
    // Elsewhere a null player means that no script was given.
    player = std::make_unique<ScriptPlayer>(script, *this);
    return true;
}

bool HostSession::prepareAudioCapture()
{
    if (options.captureAudio.empty())
        return true;
    auto capture = std::make_unique<engine::CaptureBackend>(options.captureAudio);
    if (!capture->isOpen()) {
        std::cerr << "jubilora: cannot write the sound to " << options.captureAudio << " (see the log above)\n";
        return false;
    }
    engine::AudioEngine::getInstance()->setBackend(std::move(capture));
    return true;
}

bool HostSession::prepareRecording()
{
    if (options.recordFile.empty())
        return true;
    // The replay needs the seed and the clock this session runs with: pick them now if the
    // command line did not.
    if (!options.seed)
        options.seed = long(std::chrono::system_clock::now().time_since_epoch().count() % 1000000007);
    // The replay may run under another locale, so the language is written down. Filling it in also
    // makes prepareLanguageAndSeed set the game's language outright, in this session as in the
    // replay.
    if (options.language.empty())
        options.language = deviceLanguage();
    // Recording pins the clock, and no frame has moved it yet, so now() is still the start time.
    // Seed 42, clock 1000 and English give "--seed 42 --clock 1000.000000 --language en".
    char replay[160];
    std::snprintf(replay, sizeof replay, "--seed %ld --clock %.6f --language %s", *options.seed, clock.now(),
        options.language.c_str());
    recorder = std::make_unique<SessionRecorder>();
    if (!recorder->open(options.recordFile, replay)) {
        std::cerr << "jubilora: " << recorder->getError() << "\n";
        return false;
    }
    return true;
}

void HostSession::prepareLanguageAndSeed()
{
    // The device reports a language in any case; the game's own setting is touched just when the
    // options name one.
    engine::Device::getInstance()->setLanguageCode(options.language.empty() ? deviceLanguage() : options.language);
    if (!options.language.empty())
        quenvale::QVLanguageHelper::setCurrentLanguage(
            options.language == "zh" ? quenvale::kQVLanguageChinese : quenvale::kQVLanguageEnglish);
    if (options.seed) {
        // The game seeds on its first draw; do that first so the given seed is the one used.
        RandomUtil::lazyInitialize();
        quenvale::QVRandomHelper::initialize();
        srand48(*options.seed);
    }
}

bool HostSession::prepareServers()
{
    std::string timeUrl = options.timeServer, promoUrl = options.promoServer;
    std::string authorities;
    if (!options.trustedAuthorityFile.empty()) {
        std::ifstream file(options.trustedAuthorityFile);
        std::stringstream text;
        text << file.rdbuf();
        authorities = text.str();
        if (!engine::HttpClient::getInstance()->setExtraCertificateAuthorities(authorities)) {
            std::cerr << "jubilora: --trust-ca: no certificate in " << options.trustedAuthorityFile << "\n";
            return false;
        }
    }
    if (timeUrl.empty() || promoUrl.empty()) {
        server = std::make_unique<LoopbackServer>([this] { return clock.now(); },
            quenvale::QVGameCommon::getStoreWebHost());
        // The same port as last time, so the promotion list saved then still finds its icons.
        const int remembered = LoopbackPortFile::read(options.dataDir);
        if (!server->start({remembered, LoopbackServer::kDefaultPort})) {
            std::cerr << "jubilora: cannot start the loopback server; pass --time-server and --promo-server\n";
            return false;
        }
        engine::log("Loopback server for time and promotions at %s", server->getBaseUrl().c_str());
        // The game checks the loopback server's certificate as it checks any other: its own
        // authority is trusted besides the system's store, never verification turned off.
        engine::HttpClient::getInstance()->setExtraCertificateAuthorities(server->getAuthorityPem() + authorities);
        if (timeUrl.empty())
            timeUrl = server->getBaseUrl();
        if (promoUrl.empty()) {
            promoUrl = server->getBaseUrl();
            // Promotions saved by an earlier session name its port, and plain http before the
            // server spoke https: both move to this server.
            if (remembered > 0)
                movedPromotionsFrom = {"http://127.0.0.1:" + std::to_string(remembered),
                    LoopbackServer::urlOfPort(remembered)};
            if (remembered != server->getPort())
                LoopbackPortFile::write(options.dataDir, server->getPort());
        }
    }
    // A pinned clock moves only with the frames, which run at any speed: waiting for each
    // answer as it is asked for puts it (and the time it gives) on the frame of its request,
    // so a session with a pinned clock, and the replay of a recorded one, run the same frame
    // for frame, and a real server's time meets the session's clock where it was asked. The
    // loopback server answers within milliseconds; a real one at most kAnswerWaitSeconds.
    if (clock.isPinned())
        engine::HttpClient::getInstance()->setAnswerWait(kAnswerWaitSeconds);
    // The second time endpoint lives on the promotion server.
    quenvale::QVDateKitHelper::sharedDateKitHelper()->setServerUrls(timeUrl, promoUrl);
    quenvale::QVAdRequestManager::setServerUrl(promoUrl);
    return true;
}

bool HostSession::startGame()
{
    engine::Director* director = engine::Director::getInstance();
    director->setDesignResolutionSize(480, 800, engine::ResolutionPolicy::ShowAll);
    overlays.reset(OverlayLayer::create());
    focus = std::make_unique<KeyboardFocus>(*overlays);
    java = std::make_unique<DesktopJava>(options.dataDir, *overlays, opener, params);
    java->getAdverts().setVideoSeconds(options.videoSeconds);
    java->install();
    java->getContext().setAwayTrip([this] { leaveForAnotherApp(); });
    for (const std::string& oldBase : movedPromotionsFrom)
        SavedPromotions::moveIcons(oldBase, server->getBaseUrl());

    if (!options.demo.empty()) {
        engine::Scene* scene = (*HostDemos::find(options.demo))();
        if (!scene) {
            std::cerr << "jubilora: the demo '" << options.demo << "' could not start\n";
            return false;
        }
        director->runWithScene(scene);
        return true;
    }
    application.reset(createGameApplication());
    if (!application || !application->run()) {
        std::cerr << "jubilora: the game did not start\n";
        return false;
    }
    return true;
}

void HostSession::quitIfShown(unsigned frame)
{
    // Called before the frame's input: the frame before it was the last one drawn.
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    // While a transition is under way it is the running scene itself, so the layer that is
    // arriving does not count as shown yet.
    if (!running || dynamic_cast<engine::TransitionScene*>(running))
        return;
    // Just the scene's direct children are compared; a layer nested deeper does not end the
    // session.
    for (const auto& child : running->getChildren()) {
        if (HostState::className(*child) != options.quitWhenShown)
            continue;
        // The steady clock measures real time even when the session's clock is pinned, and a
        // change of the system time does not disturb it.
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - created).count();
        std::printf("jubilora: %s fully shown in frame %u, %.1f ms after the session began\n",
            options.quitWhenShown.c_str(), frame - 1, ms);
        // Flushed at once, so a program reading the output through a pipe gets the line without
        // waiting for the exit.
        std::fflush(stdout);
        loop->quit();
        return;
    }
}

void HostSession::onFrame(unsigned frame)
{
    if (!options.frameTimesFile.empty() && frame > 0) {
        frameTimes.push_back(engine::Director::getInstance()->getLastFrameTimes());
        const double waited = engine::HttpClient::getInstance()->getAnswerWaitedSeconds();
        frameServerWaits.push_back(std::min(waited - serverWaitSoFar, frameTimes.back().gameSeconds));
        serverWaitSoFar = waited;
    }
    if (!options.quitWhenShown.empty() && frame > 0)
        quitIfShown(frame);
    // Headless frames are exactly one interval; a window's frames take what really passed.
    double interval = engine::Director::getInstance()->getAnimationInterval();
    if (frame == 0)
        started = std::chrono::steady_clock::now();
    double now = options.headless || recorder
        ? (frame - heldFrames) * interval
        : std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    double dt = now - sessionTime;
    sessionTime = now;
    // A fixed-step frame takes far less real time than the interval it stands for: the saves
    // get the frame's real time, so their completions come back in the frames they would on
    // a phone, and scripted sessions stay repeatable.
    if (options.headless || recorder)
        engine::BackgroundFileWriter::getInstance()->waitForAll();
    // The sound of the frame just run, with what it started at its first sample.
    if (!options.captureAudio.empty() && dt > 0)
        engine::AudioEngine::getInstance()->advance(dt);
    if (clock.isPinned() && dt > 0)
        clock.advance(dt);
    // A clock pinned only because the session is headless started at the wall clock when the
    // session was made; the start-up (seconds of it under an emulator) has passed since, and a
    // real server's time has moved on with it. Game time starts here, so the clock does too.
    if (frame == 0 && clock.isPinned() && !options.clock && !recorder)
        clock.advance(std::max(0.0, wallClock() - clock.now()));

    if (awayUntil > 0 && sessionTime >= awayUntil)
        comeBackFromAnotherApp();
    java->update();
    if (overlays->isModalShowing())
        BackKeyFilter::takeBackKeys([this] { key("back"); });
    overlays->attachTo(engine::Director::getInstance()->getRunningScene());
    overlays->advance(float(dt));
    focus->update();
    // Kept for the state document: once the game has exited, its last scene is what it showed.
    if (engine::Director::getInstance()->getRunningScene())
        lastScene = HostState::scene();
    if (player) {
        player->runUntil(sessionTime);
        holdTimeForWait();
        // Headless, a finished script ends the session one frame later (its last input lands).
        if (scriptDone && options.headless && options.frames == 0)
            loop->quit();
        scriptDone = player->isFinished();
    }
}

void HostSession::holdTimeForWait()
{
    // Headless, game time stands still while a wait line waits for something that comes in
    // real time; the frames go slowly meanwhile, leaving the machine to what is awaited.
    if (!player->isHolding() || !options.headless)
        return;
    // Both counts have to stop together: holdTime stops the loop's time, and heldFrames takes the
    // same frame out of the session time in onFrame. Without the second, script times would run
    // ahead of the game.
    loop->holdTime();
    ++heldFrames;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

bool HostSession::writeFrameTimes() const
{
    std::ofstream file(options.frameTimesFile);
    // A session with a pinned clock waits in the frame for each server's answer (see
    // HttpClient::setAnswerWait()): that wait is its own column, out of the game's time.
    file << "frame,game_ms,engine_ms,gl_ms,raster_ms,texture_uploads,texture_upload_kb,server_wait_ms\n";
    char line[200];
    for (size_t frame = 0; frame < frameTimes.size(); ++frame) {
        const engine::FrameTimes& times = frameTimes[frame];
        const double wait = frameServerWaits[frame];
        std::snprintf(line, sizeof line, "%zu,%.3f,%.3f,%.3f,%.3f,%u,%zu,%.3f\n", frame,
            (times.gameSeconds - wait) * 1e3, times.engineSeconds * 1e3, times.deviceSeconds * 1e3,
            times.rasterSeconds * 1e3, times.textureUploads, times.textureUploadBytes / 1024, wait * 1e3);
        file << line;
    }
    return bool(file);
}

bool HostSession::finish()
{
    bool ok = true;
    // The replay quits before the frame this session would have run next.
    if (recorder && !recorder->finish(framesRun * engine::Director::getInstance()->getAnimationInterval())) {
        std::cerr << "jubilora: " << recorder->getError() << "\n";
        ok = false;
    }
    // Closing the window is leaving the app: save as the app does when it goes away.
    if (application && !inBackground && !loop->isInBackground())
        application->applicationDidEnterBackground();
    if (!options.captureAudio.empty()) {
        engine::AudioEngine::getInstance()->advance(engine::Director::getInstance()->getAnimationInterval());
        engine::AudioEngine::getInstance()->end();
    }
    if (!options.screenshot.empty() && !screenshot(options.screenshot)) {
        std::cerr << "jubilora: cannot write the screenshot " << options.screenshot << "\n";
        ok = false;
    }
    if (!options.frameTimesFile.empty() && !writeFrameTimes()) {
        std::cerr << "jubilora: cannot write the frame times to " << options.frameTimesFile << "\n";
        ok = false;
    }
    if (!options.dumpState.empty()) {
        std::ofstream file(options.dumpState);
        file << state().dump(2) << "\n";
        if (!file) {
            std::cerr << "jubilora: cannot write the state to " << options.dumpState << "\n";
            ok = false;
        }
    }
    if (player) {
        for (const std::string& failure : player->getFailures())
            std::cerr << failure << "\n";
        if (!player->getFailures().empty())
            ok = false;
        if (!player->isFinished())
            std::cerr << "jubilora: the session ended before the script did\n";
    }
    return ok;
}

void HostSession::touch(ScriptTouchPhase phase, float x, float y)
{
    deliverTouch(phase, x, y);
}

void HostSession::deliverTouch(ScriptTouchPhase phase, float x, float y)
{
    // Recorded with the session time before it is posted, whether the touch came from the window
    // or from a script.
    if (recorder)
        recorder->touch(sessionTime, phase, x, y);
    using Phase = engine::TouchDispatcher::Phase;
    Phase converted = phase == ScriptTouchPhase::Began ? Phase::Began
                    : phase == ScriptTouchPhase::Moved ? Phase::Moved
                    : phase == ScriptTouchPhase::Ended ? Phase::Ended : Phase::Cancelled;
    engine::Director::getInstance()->getTouchDispatcher()->postEvent({converted, 0, engine::Point(x, y)});
}

void HostSession::onWindowKey(const std::string& name)
{
    if (name == "f11") {
        loop->getView().setFullscreen(!loop->getView().isFullscreen());
        return;
    }
    if (name == "back" || name == "menu" || KeyboardPlay::isPlayKey(name) || KeyboardFocus::isFocusKey(name))
        key(name);
}

void HostSession::key(const std::string& name)
{
    if (recorder)
        recorder->key(sessionTime, name);
    // The play screen's own keys while nothing is over it; Enter presses the focused
    // control there too (it starts on Play), and everywhere else the focus keys lead.
    focus->update();
    if (KeyboardPlay::isPlayKey(name) && name != "enter" && focus->isPlayScreenOnTop()) {
        pressPlayKey(name);
        return;
    }
    if (focus->handleKey(name))
        return;
    if (KeyboardPlay::isPlayKey(name))
        return;
    if (name == "back" && overlays->handleBack())
        return;
    auto* keypad = engine::Director::getInstance()->getKeypadDispatcher();
    keypad->postKey(name == "menu" ? engine::KeypadDispatcher::Key::Menu : engine::KeypadDispatcher::Key::Back);
}

void HostSession::pressPlayKey(const std::string& name)
{
    // A stand-in dialog or advert over the game keeps the keys from the screen under it.
    engine::Point at;
    // at is read just when pointFor returns true, for a key that has a place to press on the
    // current screen.
    if (overlays->isModalShowing() || !KeyboardPlay::pointFor(name, at))
        return;
    // A tap is a press and a release at one point. It is posted directly instead of through
    // deliverTouch because key() has already recorded the key; recording the touches as well would
    // make the replay press twice.
    auto* touches = engine::Director::getInstance()->getTouchDispatcher();
    touches->postEvent({engine::TouchDispatcher::Phase::Began, 0, at});
    touches->postEvent({engine::TouchDispatcher::Phase::Ended, 0, at});
}

bool HostSession::screenshot(const std::string& path)
{
    fs::path target(path);
    std::error_code ignored;
    if (target.has_parent_path())
        fs::create_directories(target.parent_path(), ignored);
    if (!loop)
        return false;
    if (!options.reportDrawCalls)
        return loop->saveScreenshot(path);
    // The screen drawn once more in the scene's own order, to count what joining saved.
    engine::Renderer& renderer = loop->getRenderer();
    const size_t lookAhead = renderer.getBatchLookAhead();
    renderer.setBatchLookAhead(1);
    engine::Director::getInstance()->drawScene();
    const unsigned inOrder = renderer.getLastFrameStats().drawCalls;
    renderer.setBatchLookAhead(lookAhead);
    const bool saved = loop->saveScreenshot(path);
    const engine::RenderStats& drawn = renderer.getLastFrameStats();
    std::printf("jubilora: screenshot %s: %u draw calls (%u in the scene's own order), %u quads\n",
        target.filename().string().c_str(), drawn.drawCalls, inOrder, drawn.quads);
    std::fflush(stdout);
    return saved;
}

nlohmann::json HostSession::state()
{
    nlohmann::json document = HostState::collect();
    if (document["scene"].is_null() && !lastScene.is_null()) {
        document["scene"] = lastScene;
        document["scene"]["ended"] = true;
    }
    document["session"] = {{"time", sessionTime}, {"clock", clock.now()}, {"inBackground", inBackground},
        {"bannerShowing", overlays.get() && overlays->isBannerShowing()},
        {"overlayShowing", overlays.get() && overlays->isModalShowing()},
        {"dialogButtons", overlays.get() ? overlays->getButtonTitles() : std::vector<std::string>()},
        {"focus", focus ? focus->state() : nlohmann::json()}};
    return document;
}

void HostSession::advanceClock(double seconds)
{
    // The jump moves the clock and leaves sessionTime alone, so later script lines keep their
    // times. A free clock does not move.
    if (recorder)
        recorder->advance(sessionTime, seconds);
    clock.advance(seconds);
}

void HostSession::background()
{
    // A repeated call does nothing, so the recorder and the game see background and foreground
    // strictly in turn.
    if (inBackground)
        return;
    if (recorder)
        recorder->background(sessionTime);
    inBackground = true;
    // The flag set above also keeps finish() from sending this a second time if the session ends
    // in the background.
    if (application)
        application->applicationDidEnterBackground();
}

void HostSession::leaveForAnotherApp()
{
    // As a phone does when the game opens the store or the browser: the app goes to the
    // background and comes back a moment later. Not recorded: a replay's own press makes
    // the same trip.
    if (inBackground || !application)
        return;
    inBackground = true;
    awayUntil = sessionTime + kAwaySeconds;
    application->applicationDidEnterBackground();
}

void HostSession::comeBackFromAnotherApp()
{
    awayUntil = 0;
    if (!inBackground)
        return;
    inBackground = false;
    if (application)
        application->applicationWillEnterForeground();
}

void HostSession::foreground()
{
    awayUntil = 0;
    if (!inBackground)
        return;
    if (recorder)
        recorder->foreground(sessionTime);
    inBackground = false;
    if (application)
        application->applicationWillEnterForeground();
}

void HostSession::minimiseWindow(bool minimised)
{
    if (loop)
        loop->postWindowState(minimised);
}

bool HostSession::loseContext()
{
    // False before the window is open, otherwise the loop's own answer.
    return loop && loop->recreateContext();
}

void HostSession::quit()
{
    // A call before the window is open has no loop to stop and does nothing.
    if (loop)
        loop->quit();
}
