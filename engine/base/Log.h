// The engine's log: one line per call, printf-style, to standard error unless a handler
// (a test's LogCapture, say) takes the lines instead.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

void log(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

using LogHandler = std::function<void(const std::string& line)>;
/// Replaces the handler (an empty one restores standard error); returns the previous one.
LogHandler setLogHandler(LogHandler handler);

/// Records every line logged while it lives, instead of printing them.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& getLines() const { return lines; }
    /// True when some line contains text.
    bool contains(const std::string& text) const;
    size_t countContaining(const std::string& text) const;
    void clear() { lines.clear(); }

private:
    std::vector<std::string> lines;
    LogHandler previous;
};

/// Keeps the lines logged on the thread that made it, while it lives, instead of passing
/// them to the handler, which belongs to the main thread: a worker thread collects its
/// lines and hands them over, and the main thread logs them.
class ThreadLogBuffer {
public:
    ThreadLogBuffer();
    ~ThreadLogBuffer();
    ThreadLogBuffer(const ThreadLogBuffer&) = delete;
    ThreadLogBuffer& operator=(const ThreadLogBuffer&) = delete;

    void add(std::string line) { lines.push_back(std::move(line)); }
    /// The lines kept since the last call.
    std::vector<std::string> takeLines();

private:
    std::vector<std::string> lines;
    ThreadLogBuffer* previous;
};

} // namespace engine
