// SessionRecorder: writes what the player did in a session as a script that --script plays
// back: every finger event (down, move, up, cancel) at the game time of the frame it reached
// the game in, every key, the clock's jumps and the trips to the background (a minimised
// window too), then quit at the time the session ended. Each line is written as it
// happens, so a killed session leaves the file up to its last event. With the same --seed, --clock and --language, on the data
// folder the session started from, the replay ends in the same state, frame for frame; a
// player can send the file with a bug report.
#pragma once

#include <cstdio>
#include <string>

#include "host/script/ScriptTarget.h"

class SessionRecorder {
public:
    SessionRecorder() = default;
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    /// Starts the file with a comment naming the options of the replay; false (with the
    /// reason in error) when it cannot be written.
    bool open(const std::string& path, const std::string& replayOptions);
    bool isOpen() const { return file != nullptr; }
    const std::string& getError() const { return error; }

    /// Times are game seconds since the start; points are design points, bottom left.
    void touch(double time, ScriptTouchPhase phase, float x, float y);
    void key(double time, const std::string& name);
    void advance(double time, double seconds);
    void background(double time);
    void foreground(double time);
    /// Ends the script with quit at time and closes it; false when anything failed to write.
    bool finish(double time);

private:
    void line(double time, const std::string& command);

    std::FILE* file = nullptr;
    std::string path;
    std::string error;
    bool failed = false;
};
