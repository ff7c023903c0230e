/*
 * Carries each HTTP request from the main thread to a worker and its answer back. send() turns the
 * request into a numbered Job in queue, transferLoop() feeds it to CurlMulti, and handOver() sends
 * the finished Outcome either through processLoop() or straight to postOutcome(), which schedules
 * deliver() on the main thread. The HttpRequest itself waits in pending, and the number is what
 * joins the answer to it again. While the threads run, queue, toProcess, stopping and
 * outcomesPosted are shared under one mutex.
 */
#include "engine/network/HttpClient.h"

#include <chrono>
#include <exception>
#include <string>
#include <vector>

#include "engine/base/Assert.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/events/Scheduler.h"
#include "engine/network/HttpResponse.h"
#include "engine/network/curl/CertificateAuthorities.h"
#include "engine/network/curl/CurlMulti.h"

namespace engine {

namespace {
// How long the worker waits at most for the network before it looks for new requests
// again; send() and shutdown() wake it at once, so this only bounds a lost wake-up.
constexpr int kMaxWaitMs = 1000;
} // namespace

struct HttpClient::Job {
    unsigned long number;
    CurlTransfer::Job transfer;
    HttpRequest::Processor processor;
};

// Plain data, and objects made on the processing thread that nothing else holds yet.
struct HttpClient::Outcome {
    unsigned long number;
    CurlTransfer::Result result;
    HttpRequest::Processor processor;
    // Null when the request had no processor, when the transfer failed, or when the processor
    // threw.
    RefPtr<Ref> processed;
    std::vector<std::string> logLines;
};

HttpClient* HttpClient::getInstance()
{
    // The scheduler is made first so that it outlives the client and its threads.
    Scheduler::getInstance();
    static HttpClient instance;
    return &instance;
}

HttpClient::HttpClient()
{
    CurlMulti::globalInit();
    transfers = std::make_unique<CurlMulti>();
}

HttpClient::~HttpClient()
{
    // The threads use transfers, so they must have ended before it is destroyed, and curl's global
    // state has to outlast the multi object.
    shutdown();
    transfers.reset();
    CurlMulti::globalCleanup();
}

void HttpClient::send(HttpRequest* request)
{
    ENGINE_ASSERT(request != nullptr);
    if (!request)
        return;
    auto job = std::make_shared<Job>();
    job->number = nextJob++;
    job->transfer.url = request->getUrl();
    job->transfer.post = request->getRequestType() == HttpRequest::Type::Post;
    job->transfer.postData = request->getRequestData();
    job->transfer.headers = request->getHeaders();
    // The request's own value wins when above zero. With the default settings, a request with 0
    // for connecting and 10 for reading gets 30 and 10 seconds.
    job->transfer.connectTimeoutSeconds =
        request->getTimeoutForConnect() > 0 ? request->getTimeoutForConnect() : connectTimeout;
    job->transfer.totalTimeoutSeconds = request->getTimeoutForRead() > 0 ? request->getTimeoutForRead() : readTimeout;
    job->transfer.maxBodySize = request->getMaxBodySize() > 0 ? request->getMaxBodySize() : maxBodySize;
    job->transfer.httpsOnly = request->isHttpsOnly();
    job->transfer.extraAuthorities = extraAuthorities;
    job->processor = request->getResponseProcessor();
    pending.emplace(job->number, RefPtr<HttpRequest>(request));
    startThreads();
    {
        std::lock_guard<std::mutex> lock(mutex);
        queue.push_back(std::move(job));
    }
    // Must follow the push: a worker woken earlier could find the queue empty and go back to
    // waiting for up to kMaxWaitMs.
    transfers->wakeup();
    if (answerWait > 0) {
        const auto waitStarted = std::chrono::steady_clock::now();
        // This waits for the earlier unanswered requests too, not just for this one.
        const bool answered = waitForAnswers(answerWait);
        answerWaited += std::chrono::duration<double>(std::chrono::steady_clock::now() - waitStarted).count();
        if (!answered)
            log("HttpClient: no answer from %s within %.1f s; going on without it", request->getUrl().c_str(),
                answerWait);
    }
}

bool HttpClient::setExtraCertificateAuthorities(const std::string& pem)
{
    if (pem.empty()) {
        extraAuthorities.reset();
        return true;
    }
    auto authorities = std::make_shared<CertificateAuthorities>(pem);
    if (authorities->empty())
        return false;
    // Replaces the pointer, not the object, so jobs already sent keep the authorities they were
    // given.
    extraAuthorities = std::move(authorities);
    return true;
}

void HttpClient::startThreads()
{
    // shutdown() joins both threads, so a joinable worker means that both are running.
    if (worker.joinable())
        return;
    // Has to be cleared before the threads start, or both loops would leave at once. No lock is
    // needed while neither exists.
    stopping = false;
    worker = std::thread(&HttpClient::transferLoop, this);
    processor = std::thread(&HttpClient::processLoop, this);
}

void HttpClient::transferLoop()
{
    for (;;) {
        std::deque<std::shared_ptr<Job>> started;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (stopping)
                break;
            // Takes the whole queue in one step, so the lock is not held during the network work
            // below.
            started.swap(queue);
        }
        for (const std::shared_ptr<Job>& job : started) {
            processors[job->number] = std::move(job->processor);
            transfers->add(job->number, std::move(job->transfer));
        }
        for (CurlMulti::Finished& done : transfers->step(kMaxWaitMs)) {
            auto outcome = std::make_shared<Outcome>();
            outcome->number = done.number;
            outcome->result = std::move(done.result);
            handOver(done.number, std::move(outcome));
        }
    }
    for (const CurlMulti::Finished& done : transfers->cancelAll())
        postCancelled(done.number);
    processors.clear();
}

// A successful answer with a processor goes to the processing thread, so that the worker
// goes straight back to the other transfers; everything else goes to the main thread.
void HttpClient::handOver(unsigned long number, std::shared_ptr<Outcome> outcome)
{
    auto found = processors.find(number);
    if (found != processors.end()) {
        outcome->processor = std::move(found->second);
        processors.erase(found);
    }
    // The worker stores an entry for every job, even an empty processor, so being found is not
    // enough. A failed transfer drops its processor unrun.
    if (!outcome->result.succeed || !outcome->processor) {
        outcome->processor = nullptr;
        postOutcome(std::move(outcome));
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        toProcess.push_back(std::move(outcome));
    }
    processWake.notify_one();
}

void HttpClient::processLoop()
{
    // What the processors make and log stays on this thread until it is handed over.
    AutoreleasePool::ThreadScope pool;
    ThreadLogBuffer logs;
    for (;;) {
        std::shared_ptr<Outcome> outcome;
        {
            std::unique_lock<std::mutex> lock(mutex);
            processWake.wait(lock, [this] { return stopping || !toProcess.empty(); });
            // Stopping wins over waiting answers: those left in toProcess are reported as
            // cancelled by shutdown(), although their transfers succeeded.
            if (stopping)
                return;
            outcome = std::move(toProcess.front());
            toProcess.pop_front();
        }
        process(*outcome);
        outcome->logLines = logs.takeLines();
        postOutcome(std::move(outcome));
    }
}

void HttpClient::process(Outcome& outcome)
{
    try {
        outcome.processed = outcome.processor(outcome.result.body);
    } catch (const std::exception& error) {
        log("HttpClient: processing the answer failed: %s", error.what());
        // Only the processed object is lost; the result keeps its success flag and body, so the
        // callback still gets the answer.
        outcome.processed = nullptr;
    }
    outcome.processor = nullptr;
    // Only the outcome keeps what was made; the pool lets go of it here, on this thread.
    AutoreleasePool::getInstance()->drain();
}

// The hand-over gives the main thread the only reference to the outcome, so that it is
// destroyed there, with whatever the processor made.
void HttpClient::postOutcome(std::shared_ptr<Outcome> outcome)
{
    // Scheduled before it is counted: a thread released by waitForAnswers() can then rely on the
    // completion already being with the scheduler.
    Scheduler::getInstance()->performFunctionInMainThread(
        [this, outcome = std::move(outcome)] { deliver(*outcome); });
    {
        std::lock_guard<std::mutex> lock(mutex);
        ++outcomesPosted;
    }
    answered.notify_all();
}

bool HttpClient::waitForAnswers(double maxSeconds)
{
    // Job numbers start at 1 and each job is counted once when posted, cancelled ones included, so
    // comparing totals works in whatever order requests end. After three sends nextJob is 4, and
    // the wait lasts until outcomesPosted reaches 3; with nothing sent it returns true at once.
    const unsigned long sent = nextJob - 1;
    std::unique_lock<std::mutex> lock(mutex);
    return answered.wait_for(lock, std::chrono::duration<double>(maxSeconds), [&] { return outcomesPosted >= sent; });
}

void HttpClient::postCancelled(unsigned long number)
{
    auto outcome = std::make_shared<Outcome>();
    outcome->number = number;
    outcome->result = CurlTransfer::cancelled();
    postOutcome(std::move(outcome));
}

void HttpClient::deliver(const Outcome& outcome)
{
    // Lines logged on the processing thread come out here, ahead of the callback. Passing them
    // through "%s" keeps percent signs in them from being read as formats.
    for (const std::string& line : outcome.logLines)
        log("%s", line.c_str());
    auto found = pending.find(outcome.number);
    if (found == pending.end())
        return;
    // The entry goes before the callback runs, so the callback may call send(), which changes
    // pending, and getPendingCount() no longer includes this request. The local reference keeps
    // the request alive until the end.
    RefPtr<HttpRequest> request = std::move(found->second);
    pending.erase(found);

    RefPtr<HttpResponse> response(HttpResponse::create(request.get()));
    response->setSucceed(outcome.result.succeed);
    response->setResponseCode(outcome.result.responseCode);
    response->setResponseData(outcome.result.body);
    response->setErrorBuffer(outcome.result.error);
    response->setProcessedObject(outcome.processed.get());
    if (!outcome.result.succeed)
        log("HttpClient: %s failed: %s", request->getUrl().c_str(), outcome.result.error.c_str());
    if (request->getResponseCallback())
        request->getResponseCallback()(this, response.get());
}

void HttpClient::shutdown()
{
    std::deque<std::shared_ptr<Job>> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
        // Emptied under the same lock that sets stopping, so each job is either already with the
        // worker or dropped here, and gets one completion either way.
        dropped.swap(queue);
    }
    processWake.notify_all();
    transfers->wakeup();
    // The worker is joined first because it can still add to toProcess while finishing its last
    // step. A processor already running is waited for and its answer is posted normally.
    if (worker.joinable())
        worker.join();
    if (processor.joinable())
        processor.join();
    std::deque<std::shared_ptr<Outcome>> unprocessed;
    // Both threads have ended, so toProcess can be read without the lock.
    unprocessed.swap(toProcess);
    for (const auto& outcome : unprocessed)
        postCancelled(outcome->number);
    for (const auto& job : dropped)
        postCancelled(job->number);
}

} // namespace engine
