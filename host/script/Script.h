// Script: a session's input as a text file of timed lines, parsed once before the run.
//
//     # the first round of a new player
//     at 1.5 tap 240 120
//     after 0.5 key back
//     screenshot menu.png
//     expect coins 120
//
// Each line is one command, optionally preceded by "at SECONDS" (game time since start)
// or "after SECONDS" (since the previous line); a line without either runs at the time of
// the line before it. Times never go backwards. docs/host.md lists every command.
#pragma once

#include <string>
#include <vector>

enum class ScriptAction {
    Tap,        // x y
    Hold,       // x y seconds
    Drag,       // x1 y1 x2 y2 seconds
    Down,       // x y: one finger event on its own (recorded sessions)
    Move,       // x y
    Up,         // x y
    Cancel,     // x y
    Key,        // text: "back", "menu", a focus key (host/app/KeyboardFocus.h) or a play key (KeyboardPlay.h)
    Screenshot, // text: file
    Expect,     // text: dotted path of the state, value: the expected text
    Wait,       // as Expect, but game time stands still until the state has the value;
                // seconds: the real-time limit ("wait-up-to"), 0 for the default
    Advance,    // seconds: the clock moves forward
    Background,
    Foreground,
    Minimise, // the window is minimised, as the window manager does it (recorded as background)
    Restore,  // and restored (recorded as foreground)
    LoseContext, // the GL context is destroyed and made again
    Quit,
};

struct ScriptCommand {
    int line = 0;
    /// Game seconds since the start of the session.
    double time = 0;
    ScriptAction action = ScriptAction::Quit;
    /// Points of the design area, origin at the bottom left (the game's own coordinates).
    std::vector<float> numbers;
    double seconds = 0;
    std::string text;
    std::string value;
};

class Script {
public:
    /// Parses the whole text; on the first bad line returns false with error set to
    /// "NAME:LINE: what is wrong" (NAME is sourceName).
    bool parse(const std::string& text, const std::string& sourceName);
    /// Reads and parses a file; an unreadable file is an error naming it.
    bool load(const std::string& path);

    const std::vector<ScriptCommand>& getCommands() const { return commands; }
    const std::string& getError() const { return error; }
    const std::string& getSourceName() const { return sourceName; }

private:
    bool parseLine(const std::string& line, int number, double& time);
    bool parseAction(const std::vector<std::string>& words, size_t first, ScriptCommand& command);
    bool fail(int line, const std::string& message);

    std::vector<ScriptCommand> commands;
    std::string error;
    std::string sourceName;
};
