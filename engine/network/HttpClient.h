// HttpClient: sends requests one after another on a single worker thread and delivers
// every completion on the main thread, through the scheduler's next update(). Each request
// sent gets exactly one completion, whether it succeeded, failed or was cancelled.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/network/HttpRequest.h"

namespace engine {

class CurlTransfer;

class HttpClient {
public:
    static HttpClient* getInstance();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Main thread only. Queues the request (kept alive until its completion has run); the
    /// time-outs and the body cap in force now apply to it. Starts the worker if needed.
    void send(HttpRequest* request);

    /// Seconds to wait for the connection (30 unless set).
    void setTimeoutForConnect(int seconds) { connectTimeout = seconds; }
    int getTimeoutForConnect() const { return connectTimeout; }
    /// Seconds the whole transfer may take (60 unless set).
    void setTimeoutForRead(int seconds) { readTimeout = seconds; }
    int getTimeoutForRead() const { return readTimeout; }
    /// A longer answer fails with an error text instead of filling memory (8 MiB unless set).
    void setMaxBodySize(size_t bytes) { maxBodySize = bytes; }
    size_t getMaxBodySize() const { return maxBodySize; }

    /// Cancels the running transfer and the queued ones and waits for the worker to end.
    /// Their completions (failed, "request cancelled") arrive with the next update(); a
    /// later send() starts a new worker.
    void shutdown();

private:
    struct Job;
    struct Outcome;

    HttpClient();
    void startWorker();
    void workerLoop();
    void postOutcome(std::shared_ptr<Outcome> outcome);
    void deliver(const Outcome& outcome);

    int connectTimeout = 30;
    int readTimeout = 60;
    size_t maxBodySize = 8 * 1024 * 1024;

    std::unique_ptr<CurlTransfer> transfer;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::shared_ptr<Job>> queue;
    bool stopping = false;
    std::thread worker;

    // Main thread only: the requests sent and not yet completed, by job number.
    std::unordered_map<unsigned long, RefPtr<HttpRequest>> pending;
    unsigned long nextJob = 1;
};

} // namespace engine
