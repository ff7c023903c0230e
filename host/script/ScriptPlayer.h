// ScriptPlayer: plays a parsed script against a target as game time passes. Gestures
// become timed touch events (a tap lifts after kTapSeconds, a drag moves once per
// 1/60 s); a gesture's events go out one per call at most, so each lands in its own
// frame even when a slow frame covers several of them.
//
// A "wait" line holds the script where it stands, and the session holds game time, until the
// state has the value (an answer from a server that arrives in real time, say), for at most
// kWaitSeconds of real time (or the line's own limit); then it fails as an expectation does
// and the script goes on.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/script/Script.h"
#include "host/script/ScriptTarget.h"

class ScriptPlayer {
public:
    static constexpr double kTapSeconds = 0.05;
    static constexpr double kDragStepSeconds = 1.0 / 60;
    static constexpr double kWaitSeconds = 10;

    ScriptPlayer(const Script& script, ScriptTarget& target);

    /// Runs every command and touch event due at gameTime (seconds since the start).
    void runUntil(double gameTime);
    /// Every command has run and every touch has been delivered.
    bool isFinished() const;
    /// A wait line is due and its state has not come: game time must not move on.
    bool isHolding() const { return holdingSince >= 0; }
    /// Seconds of real time, for the limit of a wait (a steady clock unless replaced).
    void setRealClock(std::function<double()> clock);

    /// One line per failed expectation or screenshot: "NAME:LINE: ...".
    const std::vector<std::string>& getFailures() const { return failures; }

    /// The value at a dotted path ("user.coinsCount") of a state document; null if none.
    static const nlohmann::json* findState(const nlohmann::json& state, const std::string& path);
    /// Whether a state value equals the text of an expectation (numbers by value).
    static bool matches(const nlohmann::json& actual, const std::string& expected);

private:
    struct TimedTouch {
        double time;
        int gesture;
        ScriptTouchPhase phase;
        float x;
        float y;
    };

    void run(const ScriptCommand& command);
    void addGesture(const ScriptCommand& command);
    void deliverTouches(double gameTime);
    void expect(const ScriptCommand& command);
    bool waitIsOver(const ScriptCommand& command);
    /// "PATH VALUE: the state has ..." when the state does not match; empty when it does.
    std::string mismatch(const ScriptCommand& command);
    void failAt(const ScriptCommand& command, const std::string& message);

    std::vector<ScriptCommand> commands;
    std::string sourceName;
    ScriptTarget& target;
    size_t next = 0;
    int gestures = 0;
    std::vector<TimedTouch> touches;
    std::vector<std::string> failures;
    std::function<double()> realClock;
    double holdingSince = -1;
};
