/*
 * Turns the command line into a filled HostOptions, or into an exit code when the game should not
 * run. The parser binds fields of the caller's struct by reference, so values land there while
 * CLI11 parses. The small check functions return an empty string to accept a value and a message
 * to refuse it, which is the form CLI11 expects of a validator. Two things wait until parsing is
 * over: looking up the demo's name and filling in an empty data folder.
 */
#include "host/app/HostOptions.h"

#include <cstdlib>
#include <iostream>

#include <CLI/CLI.hpp>

#include "host/app/HostDemos.h"
#include "host/app/KeyboardFocus.h"
#include "host/app/KeyboardPlay.h"

namespace {

std::string checkWindow(const std::string& text, HostOptions& options)
{
    int width = 0, height = 0;
    char extra = 0;
    // The trailing %c catches leftovers: "480x800" converts two values and passes, "480x800px"
    // converts a third and is refused, and "480" converts only one.
    if (std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &extra) != 2 || width < 64 || height < 64
        || width > 8192 || height > 8192)
        return "--window takes WIDTHxHEIGHT in pixels, each 64 to 8192, e.g. 480x800";
    // Reached only with both sizes in range, so a refused text leaves the earlier width and height
    // as they were.
    options.width = width;
    options.height = height;
    return {};
}

std::string checkBaseUrl(const std::string& url)
{
    bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!web || url.find_first_of(" \t\r\n") != std::string::npos)
        return "expected a base URL such as http://127.0.0.1:8080";
    return {};
}

// The game asks the time over https only: a plain-http time server would never be asked.
std::string checkHttpsBaseUrl(const std::string& url)
{
    if (url.rfind("https://", 0) != 0 || url.find_first_of(" \t\r\n") != std::string::npos)
        return "expected an https base URL such as https://127.0.0.1:8443 (the time is asked over https only)";
    return {};
}

std::string checkAssignment(const std::string& text)
{
    // Only the first equals sign matters, and it needs a key before it: "a=b=c" and "a=" pass,
    // "=b" and "a" do not.
    size_t equals = text.find('=');
    return equals == std::string::npos || equals == 0 ? "expected KEY=VALUE" : std::string();
}

} // namespace

std::string HostOptionsParser::defaultDataDir()
{
    // A relative or empty XDG_DATA_HOME is passed over, and HOME decides instead.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/')
        return std::string(xdg) + "/jubilora";
    // With HOME unset or empty the result is "./.local/share/jubilora", relative to the folder the
    // program was started in.
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/jubilora";
}

std::string HostOptionsParser::keysHelp()
{
    return std::string("\nKeys in the window:\n"
                       "  mouse         the finger\n"
                       "  Escape        the back key\n"
                       "  F11           full screen on and off\n"
                       "Every screen, alert and dialog (a frame shows the focused control):\n")
        + KeyboardFocus::help() + "On the play screen:\n" + KeyboardPlay::help();
}

bool HostOptionsParser::parse(int argc, char** argv, HostOptions& options, int& exitCode)
{
    CLI::App app{"Jubilora, the fruit-machine coin game, on the desktop"};
    app.set_version_flag("--version", std::string("jubilora ") + JUBILORA_VERSION);
    app.footer(keysHelp());
    // Holds the raw text for CLI11 only; the size reaches options through checkWindow.
    std::string window;
    app.add_flag("--headless", options.headless,
        "No window: no sound, fixed 1/60 s frames, drawn offscreen only when a screenshot is taken");
    app.add_flag("--draw-every-frame", options.drawEveryFrame, "Headless, draw every frame, not only the screenshots'");
    app.add_option("--renderer", options.renderer, "gles2 (default) or null: draw nothing, load no GL driver")
        ->check(CLI::IsMember({"gles2", "null"}));
    app.add_option("--batch-look-ahead", options.batchLookAhead,
           "Batches a draw may look back over to join one of its state (1: the scene's own order)")
        ->check(CLI::Range(1u, 256u));
    app.add_flag("--fullscreen", options.fullscreen, "Start covering the screen (F11 toggles)");
    app.add_flag("--realtime", options.realTime,
        "Headless frames take real time, so a recording audio driver keeps pace with the game");
    // The needs() lookup finds --headless by name and throws if it is not registered yet, so that
    // flag has to be added before this option.
    app.add_option("--capture-audio", options.captureAudio,
           "Headless: mix the game's sound in game time into this WAV file (44.1 kHz, 16-bit stereo)")
        ->needs(app.get_option("--headless"));
    app.add_option("--window", window, "Window size in pixels (default 480x800)")
        ->check([&](const std::string& text) { return checkWindow(text, options); });
    app.add_option("--data-dir", options.dataDir, "Folder of the save data (default " + defaultDataDir() + ")");
    app.add_option("--assets", options.assetsDir,
        "Folder of the generated assets (default: those installed beside the program, else the build's)");
    app.add_option("--language", options.language, "Language of the game")->check(CLI::IsMember({"en", "zh"}));
    app.add_option("--script", options.scriptFile, "Timed input to play (see docs/host.md)")->check(CLI::ExistingFile);
    app.add_option("--record", options.recordFile,
        "Write the session's input to this file as a script that --script replays");
    // Left at 0, a headless session without a script still stops, at the default limit HostSession
    // sets.
    app.add_option("--frames", options.frames, "Stop after this many frames");
    app.add_option("--screenshot", options.screenshot, "Write the last frame to this PNG file");
    app.add_option("--dump-state", options.dumpState, "Write balance, profile, timers and scene as JSON at exit");
    app.add_option("--seed", options.seed, "Seed of the game's random numbers (srand48)");
    // Giving a value also pins the clock, even in a window, because pinsClock() tests whether this
    // optional is set.
    app.add_option("--clock", options.clock, "Start the session's clock at these seconds since 1970");
    app.add_option("--online-param", options.onlineParams, "An online parameter, KEY=VALUE (repeatable)")
        ->check(checkAssignment);
    app.add_option("--time-server", options.timeServer, "Base URL of the time server (https)")->check(checkHttpsBaseUrl);
    app.add_option("--promo-server", options.promoServer,
        "Base URL of the promotion server (https; its time endpoint is asked only over https)")
        ->check(checkBaseUrl);
    app.add_option("--trust-ca", options.trustedAuthorityFile,
        "PEM file of a certificate authority to trust besides the system's, such as scripts/serve's")
        ->check(CLI::ExistingFile);
    app.add_option("--quit-when-shown", options.quitWhenShown,
        "End the session at the first frame that shows a layer of this class with no transition under way, "
        "printing when that was");
    app.add_option("--frame-times", options.frameTimesFile,
        "Write each frame's time, split into game, engine, GL calls and rasterisation, to this file (CSV)");
    app.add_flag("--draw-calls", options.reportDrawCalls,
        "Each screenshot prints its screen's draw calls and quads, as drawn and in the scene's own order");
    app.add_option("--video-seconds", options.videoSeconds, "Length of the sandbox video advert")
        ->check(CLI::Range(0.0f, 60.0f));
    std::string demoHelp = "Run a demo scene instead of the game:";
    for (const std::string& line : HostDemos::describe())
        demoHelp += "\n  " + line;
    app.add_option("--demo", options.demo, demoHelp);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Help and version requests arrive here as exceptions too: exit() prints their text and
        // returns 0, and for real errors it prints the message and returns a nonzero code.
        exitCode = app.exit(error);
        return false;
    }
    // HostSession::startGame() dereferences the result of find() without testing it, so an unknown
    // name has to be stopped here.
    if (!options.demo.empty() && !HostDemos::find(options.demo)) {
        std::cerr << "--demo: no demo named '" << options.demo << "'. Demos:\n";
        for (const std::string& line : HostDemos::describe())
            std::cerr << "  " << line << "\n";
        exitCode = 2;
        return false;
    }
    if (options.dataDir.empty())
        options.dataDir = defaultDataDir();
    return true;
}
