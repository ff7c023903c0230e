#include "engine/network/HttpClient.h"

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/events/Scheduler.h"
#include "engine/network/HttpResponse.h"
#include "engine/network/curl/CurlTransfer.h"

namespace engine {

struct HttpClient::Job {
    unsigned long number;
    CurlTransfer::Job transfer;
};

struct HttpClient::Outcome {
    unsigned long number;
    CurlTransfer::Result result;
};

HttpClient* HttpClient::getInstance()
{
    // The scheduler is made first so that it outlives the client and its worker.
    Scheduler::getInstance();
    static HttpClient instance;
    return &instance;
}

HttpClient::HttpClient()
{
    CurlTransfer::globalInit();
    transfer = std::make_unique<CurlTransfer>();
}

HttpClient::~HttpClient()
{
    shutdown();
    transfer.reset();
    CurlTransfer::globalCleanup();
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
    job->transfer.connectTimeoutSeconds = connectTimeout;
    job->transfer.totalTimeoutSeconds = readTimeout;
    job->transfer.maxBodySize = maxBodySize;
    pending.emplace(job->number, RefPtr<HttpRequest>(request));
    startWorker();
    {
        std::lock_guard<std::mutex> lock(mutex);
        queue.push_back(std::move(job));
    }
    wake.notify_one();
}

void HttpClient::startWorker()
{
    if (worker.joinable())
        return;
    transfer->reset();
    stopping = false;
    worker = std::thread(&HttpClient::workerLoop, this);
}

void HttpClient::workerLoop()
{
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(mutex);
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (stopping)
                return;
            job = std::move(queue.front());
            queue.pop_front();
        }
        auto outcome = std::make_shared<Outcome>();
        outcome->number = job->number;
        outcome->result = transfer->perform(job->transfer);
        postOutcome(std::move(outcome));
    }
}

// The hand-over carries plain data only; the engine objects are made on the main thread.
void HttpClient::postOutcome(std::shared_ptr<Outcome> outcome)
{
    Scheduler::getInstance()->performFunctionInMainThread([this, outcome] { deliver(*outcome); });
}

void HttpClient::deliver(const Outcome& outcome)
{
    auto found = pending.find(outcome.number);
    if (found == pending.end())
        return;
    RefPtr<HttpRequest> request = std::move(found->second);
    pending.erase(found);

    RefPtr<HttpResponse> response(HttpResponse::create(request.get()));
    response->setSucceed(outcome.result.succeed);
    response->setResponseCode(outcome.result.responseCode);
    response->setResponseData(outcome.result.body);
    response->setErrorBuffer(outcome.result.error);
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
        dropped.swap(queue);
    }
    wake.notify_all();
    transfer->cancel();
    if (worker.joinable())
        worker.join();
    for (const auto& job : dropped) {
        auto outcome = std::make_shared<Outcome>();
        outcome->number = job->number;
        outcome->result.error = "request cancelled";
        postOutcome(std::move(outcome));
    }
}

} // namespace engine
