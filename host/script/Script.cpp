/*
 * Turns script text into a list of timed commands. parse drops the earlier result and carries one
 * running time through parseLine, which strips the comment, reads an optional time and hands the
 * remaining words to parseAction, where the kActions table decides what may follow each name. A
 * bad line ends the parse through fail, which empties the list, so a caller gets the whole script
 * or no commands.
 */
#include "host/script/Script.h"

#include "host/app/KeyboardFocus.h"
#include "host/app/KeyboardPlay.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

enum class Operand { None, Key, File, Expectation };

// Describes the words after a command name. parseAction reads them in the order points, seconds,
// operand, so a new command has to fit that order.
struct ActionSpec {
    const char* name;
    ScriptAction action;
    int points;       // coordinates that follow the name
    bool seconds;     // a duration follows them
    double defaultSeconds; // used when the duration may be left out (>= 0), else required
    Operand operand;
};

// Any negative default marks the duration as required, because parseAction tests for >= 0.
constexpr double kRequired = -1;
constexpr double kDefaultDragSeconds = 0.3;

// "wait" and "wait-up-to" share one action. The plain form takes no duration, so its seconds stay
// 0 and the player applies its own limit.
constexpr ActionSpec kActions[] = {
    {"tap", ScriptAction::Tap, 2, false, kRequired, Operand::None},
    {"hold", ScriptAction::Hold, 2, true, kRequired, Operand::None},
    {"drag", ScriptAction::Drag, 4, true, kDefaultDragSeconds, Operand::None},
    {"down", ScriptAction::Down, 2, false, kRequired, Operand::None},
    {"move", ScriptAction::Move, 2, false, kRequired, Operand::None},
    {"up", ScriptAction::Up, 2, false, kRequired, Operand::None},
    {"cancel", ScriptAction::Cancel, 2, false, kRequired, Operand::None},
    {"key", ScriptAction::Key, 0, false, kRequired, Operand::Key},
    {"screenshot", ScriptAction::Screenshot, 0, false, kRequired, Operand::File},
    {"expect", ScriptAction::Expect, 0, false, kRequired, Operand::Expectation},
    {"wait", ScriptAction::Wait, 0, false, kRequired, Operand::Expectation},
    {"wait-up-to", ScriptAction::Wait, 0, true, kRequired, Operand::Expectation},
    {"advance", ScriptAction::Advance, 0, true, kRequired, Operand::None},
    {"background", ScriptAction::Background, 0, false, kRequired, Operand::None},
    {"foreground", ScriptAction::Foreground, 0, false, kRequired, Operand::None},
    {"minimise", ScriptAction::Minimise, 0, false, kRequired, Operand::None},
    {"restore", ScriptAction::Restore, 0, false, kRequired, Operand::None},
    {"lose-context", ScriptAction::LoseContext, 0, false, kRequired, Operand::None},
    {"quit", ScriptAction::Quit, 0, false, kRequired, Operand::None},
};

std::vector<std::string> splitWords(const std::string& line)
{
    std::vector<std::string> words;
    std::istringstream stream(line);
    std::string word;
    while (stream >> word)
        words.push_back(word);
    return words;
}

bool readNumber(const std::string& word, double& value)
{
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    // The number must fill the whole word, so "1.5s" is refused. The finite test turns away "inf",
    // "nan" and overflows such as "1e999", which strtod accepts.
    return !word.empty() && end && *end == '\0' && std::isfinite(value);
}

/// The rest of the line after its first `skip` words, as written.
std::string restAfterWords(const std::string& line, size_t skip)
{
    size_t at = 0;
    // Each pass moves to the start of a word and then to the blank behind it. When the line runs
    // out, the position becomes npos and stays there, which gives an empty result.
    for (size_t i = 0; i < skip; ++i) {
        at = line.find_first_not_of(" \t", at);
        at = line.find_first_of(" \t", at);
    }
    at = line.find_first_not_of(" \t", at);
    if (at == std::string::npos)
        return {};
    // Dropping a trailing carriage return lets a script with Windows line ends compare its
    // expected values correctly.
    size_t last = line.find_last_not_of(" \t\r");
    return line.substr(at, last - at + 1);
}

} // namespace

bool Script::load(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    // An unreadable file also discards the commands of an earlier load, just as a failed parse
    // does.
    if (!file) {
        commands.clear();
        sourceName = path;
        error = path + ": cannot read the script";
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return parse(text.str(), path);
}

bool Script::parse(const std::string& text, const std::string& name)
{
    commands.clear();
    error.clear();
    sourceName = name;
    std::istringstream lines(text);
    std::string line;
    double time = 0;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (!parseLine(line, number, time))
            return false;
    }
    return true;
}

bool Script::parseLine(const std::string& rawLine, int number, double& time)
{
    // A '#' starts a comment anywhere in the line, even inside an expected value: "expect title
    // A#1" compares with "A". Without one, find gives npos and the whole line is kept.
    std::string line = rawLine.substr(0, rawLine.find('#'));
    std::vector<std::string> words = splitWords(line);
    if (words.empty())
        return true;
    size_t first = 0;
    if (words[0] == "at" || words[0] == "after") {
        double value = 0;
        if (words.size() < 2 || !readNumber(words[1], value) || value < 0)
            return fail(number, "'" + words[0] + "' needs a time in seconds (0 or more)");
        // With the running time at 1.5, "after 0.5" gives 2.0, and a following "at 1" is refused
        // because the player relies on times that never fall.
        double next = words[0] == "at" ? value : time + value;
        if (next < time) {
            std::ostringstream message;
            message << "time " << next << " is before the previous line's " << time;
            return fail(number, message.str());
        }
        time = next;
        first = 2;
        if (words.size() == first)
            return fail(number, "a command must follow the time");
    }
    ScriptCommand command;
    command.line = number;
    command.time = time;
    // This must succeed before the value is cut from the line, since it guarantees the words being
    // skipped. In "at 2 wait-up-to 30 a.b x y" first is 2, so five words are skipped and the value
    // is "x y".
    if (!parseAction(words, first, command))
        return false;
    // The expected value is the rest of the line, so texts with spaces can be compared.
    if (command.action == ScriptAction::Expect || command.action == ScriptAction::Wait)
        command.value = restAfterWords(line, first + (words[first] == "wait-up-to" ? 3 : 2));
    commands.push_back(command);
    return true;
}

bool Script::parseAction(const std::vector<std::string>& words, size_t first, ScriptCommand& command)
{
    const std::string& name = words[first];
    const ActionSpec* shape = nullptr;
    for (const ActionSpec& candidate : kActions)
        if (name == candidate.name)
            shape = &candidate;
    if (!shape)
        return fail(command.line, "unknown command '" + name + "'");
    command.action = shape->action;
    size_t at = first + 1;
    // For "drag" this is 4 points plus 1 duration, so 5. An expectation's value counts as no
    // operand here, because it may be several words long.
    size_t operands = shape->points + (shape->seconds ? 1 : 0) + (shape->operand != Operand::None ? 1 : 0);
    size_t given = words.size() - at;
    bool secondsOptional = shape->seconds && shape->defaultSeconds >= 0;
    if (shape->operand == Operand::Expectation && given < 2 + (shape->seconds ? 1 : 0))
        return fail(command.line, shape->seconds ? "'" + name + "' needs seconds, a state name and a value, e.g. '"
                                                       + name + " 30 promotion.iconShown true'"
                                                 : "expect needs a state name and a value, e.g. 'expect coins 120'");
    // "drag" passes with 5 values or with 4, when its duration is left out; "hold" needs exactly
    // 3. Expectations were already checked for their minimum. The unchecked indexing of words
    // below depends on this test.
    bool countFits = shape->operand == Operand::Expectation || given == operands
        || (secondsOptional && given == operands - 1);
    if (!countFits)
        return fail(command.line, "wrong number of values for '" + name + "'");
    for (int i = 0; i < shape->points; ++i, ++at) {
        double value = 0;
        if (!readNumber(words[at], value))
            return fail(command.line, "'" + words[at] + "' is not a number");
        command.numbers.push_back(float(value));
    }
    if (shape->seconds) {
        // The default stands when the words have run out, which the count check allows only for an
        // optional duration. Otherwise the index moves on, so that it points at the operand
        // afterwards.
        command.seconds = shape->defaultSeconds;
        if (at < words.size() && !readNumber(words[at++], command.seconds))
            return fail(command.line, "'" + words[at - 1] + "' is not a number of seconds");
        if (command.seconds < 0)
            return fail(command.line, "a duration cannot be negative");
        // Zero is refused because it is the value by which a plain "wait" asks for the player's
        // default limit.
        if (command.action == ScriptAction::Wait && command.seconds <= 0)
            return fail(command.line, "a wait's limit must be more than 0 seconds");
    }
    if (shape->operand == Operand::Key && words[at] != "back" && words[at] != "menu"
        && !KeyboardPlay::isPlayKey(words[at]) && !KeyboardFocus::isFocusKey(words[at]))
        return fail(command.line, "unknown key '" + words[at] + "' (back, menu, a focus key: tab, shift-tab, up, down, "
                                  "left, right, enter, or a play key: 1 to 8, space, b, s)");
    // For an expectation this is the state path; parseLine fills in the value to compare.
    if (shape->operand != Operand::None)
        command.text = words[at];
    return true;
}

bool Script::fail(int line, const std::string& message)
{
    commands.clear();
    error = sourceName + ":" + std::to_string(line) + ": " + message;
    return false;
}
