/*
 * Sends one GET through the engine's HTTP client and turns its callback into a blocking call: the
 * request is queued, then the engine's scheduler is run in a loop on the calling thread until the
 * callback has filled the answer.
 */
#include "GameHttp.h"

#include <chrono>
#include <thread>

#include "engine/events/Scheduler.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpResponse.h"
#include "promo/QVAdKitRequest.h"

namespace {

constexpr float kFrame = 1 / 60.0f;

} // namespace

GameHttp::Answer GameHttp::get(const std::string& url, int timeoutSeconds)
{
    Answer answer;
    bool done = false;
    quenvale::QVAdKitRequest* request = quenvale::QVAdKitRequest::create();
    request->setRequestType(engine::HttpRequest::Type::Get);
    request->setUrl(url);
    request->setTimeoutForConnect(timeoutSeconds);
    request->setTimeoutForRead(timeoutSeconds);
    // The callback writes to locals by reference, so get must not return before it has run; the
    // loop below keeps to that by waiting for done.
    request->setResponseCallback([&answer, &done](engine::HttpClient*, engine::HttpResponse* response) {
        done = true;
        if (!response) {
            answer.error = "no answer";
            return;
        }
        answer.succeeded = response->isSucceed();
        answer.status = response->getResponseCode();
        answer.body = response->getResponseData();
        answer.error = response->getErrorBuffer();
    });
    engine::HttpClient* client = engine::HttpClient::getInstance();
    client->send(request);
    // The client answers every request, at the latest when the time-outs run out.
    while (!done) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        engine::Scheduler::getInstance()->update(kFrame);
    }
    return answer;
}
