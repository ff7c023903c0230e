// HttpClient: runs every request sent at once on a single worker thread (a slow server
// never holds another request back), works on the answers that ask for it on a second,
// processing thread, and delivers every completion on the main thread, through the
// scheduler's next update(). Each request sent gets exactly one completion, whether it
// succeeded, failed or was cancelled; completions come in the order the requests end.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/network/HttpRequest.h"

namespace engine {

class CertificateAuthorities;
class CurlMulti;

class HttpClient {
public:
    static HttpClient* getInstance();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Main thread only. Starts the request (kept alive until its completion has run) with
    /// its own time-outs, or the client's where it sets none, and the body cap in force
    /// now. Starts the worker if needed.
    void send(HttpRequest* request);

    /// Seconds to wait for the connection (30 unless set), for requests that set none.
    void setTimeoutForConnect(int seconds) { connectTimeout = seconds; }
    int getTimeoutForConnect() const { return connectTimeout; }
    /// Seconds the whole transfer may take (60 unless set), for requests that set none.
    void setTimeoutForRead(int seconds) { readTimeout = seconds; }
    int getTimeoutForRead() const { return readTimeout; }
    /// A longer answer fails with an error text instead of filling memory (8 MiB unless set).
    void setMaxBodySize(size_t bytes) { maxBodySize = bytes; }
    size_t getMaxBodySize() const { return maxBodySize; }

    /// Certificate authorities (PEM text, one or more) trusted besides the system's store,
    /// for requests sent from now on: a private server's own authority, such as the desktop
    /// host's loopback server. Empty trusts the system's store alone. false, changing
    /// nothing, when the text holds no certificate.
    bool setExtraCertificateAuthorities(const std::string& pem);

    /// Requests sent whose completion has not run yet.
    size_t getPendingCount() const { return pending.size(); }

    /// Main thread: waits until every request sent so far has its completion on its way to
    /// the next update(), for at most maxSeconds; false when that time ran out.
    bool waitForAnswers(double maxSeconds);
    /// Above 0, send() waits (that long at most) until the answer is on its way, so it is
    /// delivered by the update that sent the request: a session against a local server then
    /// runs the same frame for frame, however fast the answer or the machine is.
    void setAnswerWait(double maxSeconds) { answerWait = maxSeconds; }
    /// Seconds send() has waited for answers so far, all told (so a frame's share can be
    /// told apart from the game's own time).
    double getAnswerWaitedSeconds() const { return answerWaited; }

    /// Cancels every request not yet delivered and waits for the threads to end. Their
    /// completions (failed, "request cancelled") arrive with the next update(); a later
    /// send() starts new threads.
    void shutdown();

private:
    struct Job;
    struct Outcome;

    HttpClient();
    void startThreads();
    void transferLoop();
    void handOver(unsigned long number, std::shared_ptr<Outcome> outcome);
    void processLoop();
    void process(Outcome& outcome);
    void postOutcome(std::shared_ptr<Outcome> outcome);
    void postCancelled(unsigned long number);
    void deliver(const Outcome& outcome);

    int connectTimeout = 30;
    int readTimeout = 60;
    size_t maxBodySize = 8 * 1024 * 1024;
    double answerWait = 0;
    double answerWaited = 0;
    std::shared_ptr<const CertificateAuthorities> extraAuthorities;

    std::unique_ptr<CurlMulti> transfers;
    std::mutex mutex;
    std::condition_variable processWake;
    // Guarded by mutex: requests sent and not yet started, answers waiting for their
    // processor, and the stop signal of both threads.
    std::condition_variable answered;
    /// Completions handed to the main thread so far (every request gets exactly one).
    unsigned long outcomesPosted = 0;
    std::deque<std::shared_ptr<Job>> queue;
    std::deque<std::shared_ptr<Outcome>> toProcess;
    bool stopping = false;
    // Worker thread only: the processors of the running transfers, by job number.
    std::map<unsigned long, HttpRequest::Processor> processors;
    std::thread worker;
    std::thread processor;

    // Main thread only: the requests sent and not yet completed, by job number.
    std::unordered_map<unsigned long, RefPtr<HttpRequest>> pending;
    unsigned long nextJob = 1;
};

} // namespace engine
