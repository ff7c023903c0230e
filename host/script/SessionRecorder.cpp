#include "host/script/SessionRecorder.h"

#include <cerrno>
#include <cstring>

namespace {

// Enough digits that a float point reads back as the same float, so a replayed drag
// scrolls exactly as far.
std::string point(float x, float y)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.9g %.9g", double(x), double(y));
    return text;
}

} // namespace

SessionRecorder::~SessionRecorder()
{
    // Without finish() the file is still closed, but the script then has no quit line.
    if (file)
        std::fclose(file);
}

bool SessionRecorder::open(const std::string& target, const std::string& replayOptions)
{
    path = target;
    file = std::fopen(path.c_str(), "w");
    if (!file) {
        error = "cannot write the recording " + path + ": " + std::strerror(errno);
        return false;
    }
    std::fprintf(file,
        "# A session of jubilora, recorded. Replay it on the data folder it started from with\n"
        "#   jubilora --script %s %s\n",
        path.c_str(), replayOptions.c_str());
    std::fflush(file);
    return true;
}

void SessionRecorder::line(double time, const std::string& command)
{
    // Frame times are sums of 1/60 s: six decimals land within the replay's slack of them.
    // Each line reaches the file as it happens, so a session that is killed or crashes
    // keeps everything up to that moment.
    if (file && (std::fprintf(file, "at %.6f %s\n", time, command.c_str()) < 0 || std::fflush(file) != 0))
        failed = true;
}

void SessionRecorder::touch(double time, ScriptTouchPhase phase, float x, float y)
{
    // Indexed by the value of ScriptTouchPhase, from Began (0, "down") to Cancelled (3, "cancel"),
    // so the two orders must change together.
    static const char* const kNames[] = {"down", "move", "up", "cancel"};
    line(time, std::string(kNames[int(phase)]) + " " + point(x, y));
}

void SessionRecorder::key(double time, const std::string& name)
{
    line(time, "key " + name);
}

void SessionRecorder::advance(double time, double seconds)
{
    char text[48];
    // Seventeen significant digits bring a double back exactly when it is read.
    std::snprintf(text, sizeof text, "advance %.17g", seconds);
    line(time, text);
}

void SessionRecorder::background(double time)
{
    line(time, "background");
}

void SessionRecorder::foreground(double time)
{
    line(time, "foreground");
}

bool SessionRecorder::finish(double time)
{
    if (!file)
        return false;
    line(time, "quit");
    // Closing writes out what stdio still buffers, so a full disk may show up only here.
    const bool closed = std::fclose(file) == 0;
    // Keeps the destructor from closing the file twice and makes later events no-ops.
    file = nullptr;
    if (failed || !closed)
        error = "cannot write the recording " + path;
    return !failed && closed;
}
