/*
 * Plays commands in order as runUntil is called with advancing game time. Taps, holds and drags
 * are only queued as touch events, which deliverTouches sends at the end of the call, while other
 * commands act on the target directly. A wait whose state has not come keeps the index on its
 * line, so nothing behind it runs. Failures are collected as text and do not stop the script.
 */
#include "host/script/ScriptPlayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>

namespace {

// Frame times are sums of 1/60: a command due "at 0.5" must not wait a frame for rounding.
constexpr double kTimeSlack = 1e-6;

// run passes only the four raw finger actions, so the default case stands for Cancel.
ScriptTouchPhase rawPhase(ScriptAction action)
{
    switch (action) {
    case ScriptAction::Down: return ScriptTouchPhase::Began;
    case ScriptAction::Move: return ScriptTouchPhase::Moved;
    case ScriptAction::Up: return ScriptTouchPhase::Ended;
    default: return ScriptTouchPhase::Cancelled;
    }
}

} // namespace

// The commands are copied, so the script may go away after construction, but the target is held by
// reference and must outlive the player.
ScriptPlayer::ScriptPlayer(const Script& script, ScriptTarget& scriptTarget)
    : commands(script.getCommands()), sourceName(script.getSourceName()), target(scriptTarget)
{
    // Passing null installs the steady clock, so waitIsOver has a clock to call from the start.
    setRealClock(nullptr);
}

void ScriptPlayer::setRealClock(std::function<double()> clock)
{
    if (clock) {
        realClock = std::move(clock);
        return;
    }
    realClock = [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
}

void ScriptPlayer::runUntil(double gameTime)
{
    while (next < commands.size() && commands[next].time <= gameTime + kTimeSlack) {
        if (commands[next].action == ScriptAction::Wait && !waitIsOver(commands[next]))
            break;
        run(commands[next++]);
    }
    // Touches go out after the commands, so a tap that falls due now begins in this same call.
    // They are also sent while a wait is holding.
    deliverTouches(gameTime);
}

bool ScriptPlayer::waitIsOver(const ScriptCommand& command)
{
    const double now = realClock();
    // The limit counts from the first call that finds the wait due. A negative value means no wait
    // is in progress, which is what isHolding reads.
    if (holdingSince < 0)
        holdingSince = now;
    const double limit = command.seconds > 0 ? command.seconds : kWaitSeconds;
    const std::string wrong = mismatch(command);
    // The state is looked at before the limit matters, so a value that arrives late still passes
    // if this check is the first to see it.
    if (!wrong.empty() && now - holdingSince < limit)
        return false;
    if (!wrong.empty()) {
        std::ostringstream seconds;
        seconds << limit;
        failAt(command, "wait " + wrong + " after " + seconds.str() + " s");
    }
    // Without this reset the next wait would inherit the old start time, and isHolding would stay
    // true.
    holdingSince = -1;
    return true;
}

bool ScriptPlayer::isFinished() const
{
    return next == commands.size() && touches.empty();
}

void ScriptPlayer::run(const ScriptCommand& command)
{
    switch (command.action) {
    case ScriptAction::Tap:
    case ScriptAction::Hold:
    case ScriptAction::Drag:
        addGesture(command);
        break;
    case ScriptAction::Down:
    case ScriptAction::Move:
    case ScriptAction::Up:
    case ScriptAction::Cancel:
        // A recorded finger event: at once, in order with the others of its frame.
        target.touch(rawPhase(command.action), command.numbers[0], command.numbers[1]);
        break;
    case ScriptAction::Key:
        target.key(command.text);
        break;
    case ScriptAction::Screenshot:
        if (!target.screenshot(command.text))
            failAt(command, "could not write the screenshot " + command.text);
        break;
    case ScriptAction::Expect:
        expect(command);
        break;
    // Nothing is left to do: runUntil gets here only after waitIsOver has settled the line.
    case ScriptAction::Wait:
        break;
    case ScriptAction::Advance:
        target.advanceClock(command.seconds);
        break;
    case ScriptAction::Background:
        target.background();
        break;
    case ScriptAction::Foreground:
        target.foreground();
        break;
    case ScriptAction::Minimise:
    case ScriptAction::Restore:
        target.minimiseWindow(command.action == ScriptAction::Minimise);
        break;
    case ScriptAction::LoseContext:
        if (!target.loseContext())
            failAt(command, "could not make a new GL context");
        break;
    case ScriptAction::Quit:
        target.quit();
        break;
    }
}

void ScriptPlayer::addGesture(const ScriptCommand& command)
{
    // The number ties a gesture's events together, so overlapping gestures are held back
    // separately in deliverTouches.
    int gesture = ++gestures;
    const std::vector<float>& p = command.numbers;
    double start = command.time;
    touches.push_back({start, gesture, ScriptTouchPhase::Began, p[0], p[1]});
    if (command.action == ScriptAction::Tap) {
        touches.push_back({start + kTapSeconds, gesture, ScriptTouchPhase::Ended, p[0], p[1]});
        return;
    }
    // Even a duration of 0 leaves one step between the first and last event.
    double duration = std::max(command.seconds, kDragStepSeconds);
    float endX = p[0], endY = p[1];
    if (command.action == ScriptAction::Drag) {
        endX = p[2];
        endY = p[3];
        // A drag of 0.3 s makes 18 steps: 17 interpolated moves in the loop, then the move to the
        // exact end point below.
        int steps = std::max(1, int(std::lround(duration / kDragStepSeconds)));
        for (int i = 1; i < steps; ++i) {
            float f = float(i) / float(steps);
            touches.push_back({start + duration * f, gesture, ScriptTouchPhase::Moved,
                p[0] + (endX - p[0]) * f, p[1] + (endY - p[1]) * f});
        }
        touches.push_back({start + duration, gesture, ScriptTouchPhase::Moved, endX, endY});
    }
    touches.push_back({start + duration, gesture, ScriptTouchPhase::Ended, endX, endY});
}

void ScriptPlayer::deliverTouches(double gameTime)
{
    // Events stay in the order they were added; a gesture that has sent one this call waits.
    std::set<int> sent;
    // If a tap due at 1.0 is first seen at 1.2, its Began goes out now and its Ended, due at 1.05,
    // waits for the next call although it is overdue.
    for (auto it = touches.begin(); it != touches.end();) {
        bool due = it->time <= gameTime + kTimeSlack;
        if (!due || sent.count(it->gesture)) {
            sent.insert(it->gesture); // later events of this gesture wait behind this one
            ++it;
            continue;
        }
        sent.insert(it->gesture);
        target.touch(it->phase, it->x, it->y);
        it = touches.erase(it);
    }
}

void ScriptPlayer::expect(const ScriptCommand& command)
{
    const std::string wrong = mismatch(command);
    if (!wrong.empty())
        failAt(command, "expect " + wrong);
}

std::string ScriptPlayer::mismatch(const ScriptCommand& command)
{
    // The found value points into this local document, so its text has to be made before
    // returning.
    nlohmann::json state = target.state();
    const nlohmann::json* actual = findState(state, command.text);
    if (!actual)
        return command.text + " " + command.value + ": the state has no " + command.text;
    if (!matches(*actual, command.value))
        return command.text + " " + command.value + ": the state has " + actual->dump();
    return {};
}

void ScriptPlayer::failAt(const ScriptCommand& command, const std::string& message)
{
    failures.push_back(sourceName + ":" + std::to_string(command.line) + ": " + message);
}

const nlohmann::json* ScriptPlayer::findState(const nlohmann::json& state, const std::string& path)
{
    const nlohmann::json* node = &state;
    size_t start = 0;
    // The <= lets a path ending in a dot look up an empty last name instead of quietly matching
    // the parent.
    while (start <= path.size()) {
        size_t dot = path.find('.', start);
        std::string name = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (node->is_object()) {
            auto found = node->find(name);
            if (found == node->end())
                return nullptr;
            node = &*found;
        } else if (node->is_array() && !name.empty()
            && name.find_first_not_of("0123456789") == std::string::npos) {
            // A number too large for strtoul comes back as its maximum, which the size check then
            // rejects.
            size_t index = std::strtoul(name.c_str(), nullptr, 10);
            if (index >= node->size())
                return nullptr;
            node = &(*node)[index];
        } else {
            return nullptr;
        }
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }
    return node;
}

bool ScriptPlayer::matches(const nlohmann::json& actual, const std::string& expected)
{
    if (actual.is_number()) {
        char* end = nullptr;
        double value = std::strtod(expected.c_str(), &end);
        if (expected.empty() || *end != '\0')
            return false;
        double have = actual.get<double>();
        // The tolerance is absolute up to 1 and relative above it: 0.000001 for an expected 0.5,
        // but 0.00012 for 120.
        return std::fabs(have - value) <= 1e-6 * std::max(1.0, std::fabs(value));
    }
    if (actual.is_boolean())
        return expected == (actual.get<bool>() ? "true" : "false");
    if (actual.is_string())
        return actual.get<std::string>() == expected;
    if (actual.is_null())
        return expected == "null";
    // Objects and arrays compare with their compact dump, so a list must be written as [1,2]
    // without spaces.
    return actual.dump() == expected;
}
