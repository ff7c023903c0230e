/*
 * Formats each message into one line and passes it to the first taker: the calling thread's
 * innermost buffer, else the installed handler, else the platform's writer. Captures and buffers
 * save the one they displace and put it back when destroyed, so they must end in the reverse order
 * of their making.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>

#include "engine/base/LogOutput.h"

namespace engine {

namespace {
LogHandler& currentHandler()
{
    // Built on first use, so a log call during another file's static initialisation finds it
    // ready.
    static LogHandler handler;
    return handler;
}

thread_local ThreadLogBuffer* threadBuffer = nullptr;
} // namespace

void log(const char* format, ...)
{
    char buffer[1024];
    va_list arguments;
    va_start(arguments, format);
    int size = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    std::string line;
    // The size excludes the terminator, so 1024 already means a cut line: it is formatted again
    // into 1025 bytes, then trimmed to 1024. The first pass used up the arguments, hence the
    // second va_start.
    if (size >= static_cast<int>(sizeof buffer)) {
        line.resize(static_cast<size_t>(size) + 1);
        va_start(arguments, format);
        std::vsnprintf(&line[0], line.size(), format, arguments);
        va_end(arguments);
        line.resize(static_cast<size_t>(size));
    } else if (size > 0) {
        line.assign(buffer, static_cast<size_t>(size));
    }
    if (threadBuffer) {
        threadBuffer->add(std::move(line));
        return;
    }
    LogHandler& handler = currentHandler();
    if (handler)
        handler(line);
    else
        writeLogLine(line);
}

LogHandler setLogHandler(LogHandler handler)
{
    LogHandler previous = std::move(currentHandler());
    currentHandler() = std::move(handler);
    return previous;
}

LogCapture::LogCapture()
{
    previous = setLogHandler([this](const std::string& line) { lines.push_back(line); });
}

LogCapture::~LogCapture()
{
    setLogHandler(std::move(previous));
}

ThreadLogBuffer::ThreadLogBuffer() : previous(threadBuffer)
{
    threadBuffer = this;
}

ThreadLogBuffer::~ThreadLogBuffer()
{
    threadBuffer = previous;
}

std::vector<std::string> ThreadLogBuffer::takeLines()
{
    std::vector<std::string> taken;
    taken.swap(lines);
    return taken;
}

bool LogCapture::contains(const std::string& text) const
{
    return countContaining(text) > 0;
}

size_t LogCapture::countContaining(const std::string& text) const
{
    size_t count = 0;
    for (const std::string& line : lines) {
        if (line.find(text) != std::string::npos)
            ++count;
    }
    return count;
}

} // namespace engine
