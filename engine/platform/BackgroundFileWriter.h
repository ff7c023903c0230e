// BackgroundFileWriter: the engine's one writer thread for files that must reach the disk
// whole (saves). The main thread hands over a request and goes on with its frame; the
// writer makes the bytes, replaces the file through DurableFile, and hands the outcome
// back through the scheduler. Requests for one path that queue up behind a write in
// progress are merged: only the newest is written, so the file always ends up holding
// the latest state, whole. Whoever must not go on before the disk has the data (a paid
// purchase, going to the background) waits on the request's ticket.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

class BackgroundFileWriter {
public:
    /// Names one request; number 0 is no request at all.
    struct Ticket {
        std::string path;
        uint64_t number = 0;
    };
    /// Makes the file's bytes on the writer's thread: it may use only what it owns (plain
    /// strings, shared immutable buffers), never the engine's reference-counted objects.
    using Contents = std::function<std::string()>;
    /// Runs (and is destroyed) on the main thread after the request's bytes were written
    /// (true) or could not be (false, and the file is as it was).
    using Completion = std::function<void(bool written)>;

    static BackgroundFileWriter* getInstance();
    /// Finishes every queued request before the thread ends.
    ~BackgroundFileWriter();
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

    /// Main thread. Queues a replacement of the file at path (absolute) and returns at once;
    /// with a backup path the file it replaces is kept there (DurableFile::replace). A
    /// request of the same path still waiting is merged into the new one: only the new
    /// bytes are written, its ticket counts for both, and both completions run with its
    /// outcome (the newer bytes hold the older request's state too).
    Ticket write(const std::string& path, Contents contents, const std::string& backup = "",
                 Completion completion = nullptr);
    /// Main thread. Blocks until the ticket's request (or the newer one that took its place)
    /// has been written; true when its bytes reached the disk. A ticket of number 0 is
    /// false at once. Runs the completions of the requests that have ended.
    bool waitUntilWritten(const Ticket& ticket);
    /// Main thread. Blocks until every queued request has been written, then runs the
    /// completions.
    void waitForAll();
    /// Main thread. Runs the completions of the requests that have ended (the scheduler
    /// calls it after each write; waiting calls it too).
    void deliverCompletions();
    /// Asked on the writer's thread before each write, with the file's path: false (and
    /// the reason in error) fails the write, leaving the file as it is. The desktop game
    /// checks that its data folder is still the one it locked. None by default.
    using WriteGuard = std::function<bool(const std::string& path, std::string& error)>;
    void setWriteGuard(WriteGuard guard);

private:
    struct Request {
        uint64_t number = 0;
        std::string path;
        std::string backup;
        Contents contents;
        std::vector<Completion> completions;
    };
    struct Outcome {
        bool written = false;
        std::string error;
        std::vector<Completion> completions;
    };
    // The newest request of a path that has been written, and the newest that failed.
    struct PathState {
        uint64_t lastWritten = 0;
        uint64_t lastFailed = 0;
    };

    BackgroundFileWriter();
    void run();
    void finish(Request&& request, bool written, std::string error);
    bool idle() const { return queue.empty() && !busy; }

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable ended;
    std::deque<Request> queue;
    std::unordered_map<std::string, PathState> paths;
    std::vector<Outcome> outcomes;
    WriteGuard writeGuard;
    uint64_t nextNumber = 1;
    bool busy = false;
    bool deliveryPosted = false;
    bool stopping = false;
    std::thread worker;
};

} // namespace engine
