// ScriptTarget: what a script drives. The host's session implements it on the engine;
// the tests implement it with a recorder.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

enum class ScriptTouchPhase { Began, Moved, Ended, Cancelled };

class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;

    /// x, y: design points, origin bottom left.
    virtual void touch(ScriptTouchPhase phase, float x, float y) = 0;
    /// "back", "menu" or a play key.
    virtual void key(const std::string& name) = 0;
    virtual bool screenshot(const std::string& path) = 0;
    /// The same document --dump-state writes.
    virtual nlohmann::json state() = 0;
    virtual void advanceClock(double seconds) = 0;
    virtual void background() = 0;
    virtual void foreground() = 0;
    /// The window minimised (true) or restored, as by the window manager: the window's
    /// events then send the game to the background and back.
    virtual void minimiseWindow(bool minimised) = 0;
    /// Destroys the GL context and makes a new one; false when no new one could be made.
    virtual bool loseContext() = 0;
    virtual void quit() = 0;
};
