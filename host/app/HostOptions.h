// HostOptions: the command line of `jubilora`, parsed with CLI11.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct HostOptions {
    bool headless = false;
    /// Headless frames take real time (1/60 s each), so captured sound keeps pace with them.
    bool realTime = false;
    /// Headless frames are drawn too, not only those a screenshot reads (benchmarks of the
    /// drawing).
    bool drawEveryFrame = false;
    /// "gles2" (the default) or "null": nothing drawn and no GL driver loaded, so the game's
    /// own time and memory can be measured apart from the driver's.
    std::string renderer = "gles2";
    /// How many batches a draw may look back over to join one of its texture and state
    /// (1: only the one before it, the order the scene gives).
    unsigned batchLookAhead = 16;
    /// The window covers the screen from the start (F11 toggles it).
    bool fullscreen = false;
    int width = 480;
    int height = 800;
    /// Where the save data goes: $XDG_DATA_HOME/jubilora, else ~/.local/share/jubilora.
    std::string dataDir;
    /// The generated assets; the build's own folder unless given.
    std::string assetsDir;
    /// "en", "zh" or "" (the device language from the environment).
    std::string language;
    std::string scriptFile;
    /// Headless: the sound the game plays, mixed in game time into this WAV file.
    std::string captureAudio;
    /// Where the session's input is written as a script (empty: not recorded).
    std::string recordFile;
    /// 0: no limit.
    unsigned frames = 0;
    std::string screenshot;
    std::string dumpState;
    std::optional<long> seed;
    /// Seconds since 1970 the session's clock starts at (the clock is then pinned).
    std::optional<double> clock;
    std::vector<std::string> onlineParams;
    std::string timeServer;
    std::string promoServer;
    /// PEM file of an authority the game's HTTP client trusts besides the system's store.
    std::string trustedAuthorityFile;
    std::string demo;
    /// Ends the session once a layer of this class is fully shown (see docs/host.md).
    std::string quitWhenShown;
    /// Each screenshot prints its screen's draw calls, as drawn and in the scene's own order.
    bool reportDrawCalls = false;
    /// Where to write each frame's times (see docs/host.md); empty: not measured.
    std::string frameTimesFile;
    float videoSeconds = 3;

    /// Whether the clock follows game time instead of the wall clock, so a session replays.
    bool pinsClock() const { return headless || clock.has_value() || !scriptFile.empty() || !recordFile.empty(); }
};

class HostOptionsParser {
public:
    /// Fills options from the command line. Returns true when the game should run; false
    /// with exitCode set when it should not (help shown: 0; bad options: not 0, message printed).
    static bool parse(int argc, char** argv, HostOptions& options, int& exitCode);
    /// $XDG_DATA_HOME/jubilora, or $HOME/.local/share/jubilora.
    static std::string defaultDataDir();
    /// The text --help ends with: the keys of the window.
    static std::string keysHelp();
};
