/*
 * Drives the HTTP client against loopback servers that live in the test process and answer from
 * their own threads. A test queues requests with send() and then steps the Scheduler; callbacks
 * run inside update() and append to completions, so the test reads its results on its own thread
 * without a lock. The client is a singleton that outlives each test, so a changed time-out, body
 * cap or answer wait must be put back. Tests that leave a slow answer running call shutdown() and
 * pump once more, so that the cancelled requests reach their callbacks while the captured fixture
 * still exists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/events/Scheduler.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/network/LoopbackHttpServer.h"
#include "support/TestCertificates.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// A loopback server with one path per way an answer can go wrong.
class LoopbackServer {
public:
    LoopbackServer()
    {
        http.routes().Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        http.routes().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        http.routes().Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("oops", "text/plain");
        });
        http.routes().Get("/drip", [](const httplib::Request&, httplib::Response& res) {
            // The offset counts the body bytes written so far. Calls at 0, 5, 10, 15 and 20 each
            // write five bytes after a 50 ms pause, and the call at 25 ends the body, so the whole
            // answer takes about 250 ms.
            res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                if (offset >= 25) {
                    sink.done();
                    return true;
                }
                std::this_thread::sleep_for(50ms);
                return sink.write("drip\n", 5);
            });
        });
        http.routes().Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            // Set before the body begins, so that a test can wait until its request has really
            // reached the server.
            hangStarted = true;
            // Bytes keep coming about every 100 ms, so the connection is never silent. A
            // one-second read time-out can therefore only fire here if arriving bytes do not reset
            // it.
            res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                std::this_thread::sleep_for(100ms);
                // Returning false breaks off the answer, which lets the server's thread end soon
                // after its destructor has begun.
                return !http.isStopping() && sink.write("x", 1);
            });
        });
        // One byte a second, for as long as the test lasts.
        http.routes().Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [this](size_t offset, httplib::DataSink& sink) {
                // The first byte goes out at once, so the answer is under way early. Later ones
                // wait a second in ten steps, checking for the stop at each, so that teardown is
                // held up by about 100 ms rather than a full second.
                if (offset > 0)
                    for (int tick = 0; tick < 10 && !http.isStopping(); ++tick)
                        std::this_thread::sleep_for(100ms);
                return !http.isStopping() && sink.write("t", 1);
            });
        });
        http.routes().Get("/cut", [](const httplib::Request&, httplib::Response& res) {
            // Announces 100 bytes, writes 10 and gives up on the second call, where the offset is
            // 10. The client is left 90 short, the number the failure test looks for.
            res.set_content_provider(100, "text/plain", [](size_t offset, size_t, httplib::DataSink& sink) {
                return offset == 0 && sink.write("0123456789", 10);
            });
        });
        http.routes().Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            // 9 MiB is 9437184 bytes, above the 8388608 that the tests use as the usual cap.
            res.set_content(std::string(9 * 1024 * 1024, 'h'), "text/plain");
        });
        http.routes().Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                // Chunked answers announce no length, so a cap can only be applied to what has
                // arrived. With a cap of 100000, the first 65536 bytes fit and the second chunk,
                // making 131072, goes over.
                static const std::string chunk(65536, 'e');
                return !http.isStopping() && sink.write(chunk.data(), chunk.size());
            });
        });
        // Comes after all the routes, so the listening thread never reads the table while it is
        // being filled.
        http.start();
    }

    std::string url(const std::string& path) const { return http.url(path); }

    // Atomic because a server thread writes it while the test polls it. It stands before http so
    // that it still exists while that member's destructor joins the thread.
    std::atomic<bool> hangStarted{false};

private:
    LoopbackHttpServer http;
};

// Holds copies of what a response said, so that assertions can run long after the callback
// returned. The code starts at -1 because 0 is a real outcome: a request that never got an answer
// reports it.
struct Completion {
    bool succeed = false;
    long code = -1;
    std::string body;
    std::string error;
    std::string tag;
    std::thread::id thread;
};

class HttpClientTest : public ::testing::Test {
protected:
    // Puts back the settings the tests change, since the next test gets the same client. Draining
    // the pool then releases the objects this test autoreleased, instead of leaving them to the
    // next one.
    void TearDown() override
    {
        client->setTimeoutForConnect(30);
        client->setTimeoutForRead(60);
        client->setMaxBodySize(8 * 1024 * 1024);
        AutoreleasePool::getInstance()->drain();
    }

    // Builds a request whose callback records a Completion. Answers may come in another order than
    // they were sent, so the tag is what ties a completion to its request.
    HttpRequest* get(const std::string& url, const std::string& tag = "")
    {
        HttpRequest* request = HttpRequest::create();
        request->setUrl(url);
        request->setTag(tag);
        // The callback captures the fixture, so it has to run, or be cancelled and delivered,
        // before the test ends. A test that sets its own callback replaces this one and must push
        // a Completion itself, or pumpFor() will not count it.
        request->setResponseCallback([this](HttpClient*, HttpResponse* response) {
            completions.push_back({response->isSucceed(), response->getResponseCode(),
                                   response->getResponseDataString(), response->getErrorBuffer(),
                                   response->getHttpRequest()->getTag(), std::this_thread::get_id()});
        });
        return request;
    }

    // Steps frames until the condition holds; the limit only stops a broken build hanging.
    bool pumpUntil(const std::function<bool()>& condition)
    {
        auto limit = std::chrono::steady_clock::now() + 120s;
        // The condition is tested before the first frame, so one that already holds steps none.
        while (!condition() && std::chrono::steady_clock::now() < limit) {
            Scheduler::getInstance()->update(1 / 60.0f);
            // Gives the client's and the server's threads time to work between frames.
            std::this_thread::sleep_for(2ms);
        }
        // Asked again because the last update before the limit may have made it true.
        return condition();
    }
    // The count is the total since the test began, not the number still to come: after three
    // completions, pumpFor(4) waits for one more.
    bool pumpFor(size_t count)
    {
        return pumpUntil([&] { return completions.size() >= count; });
    }

    LoopbackServer server;
    HttpClient* client = HttpClient::getInstance();
    std::vector<Completion> completions;
};

// Adds one to a counter owned by the test when it is destroyed, which shows when the last
// reference was dropped. The counter must outlive the request.
class KitRequest : public HttpRequest {
public:
    static KitRequest* create(int* destroyed)
    {
        auto request = new KitRequest(destroyed);
        // Hands the creator's reference to the pool. Once the pool is drained, only references
        // taken by others, such as the client's, keep the request alive.
        request->autorelease();
        return request;
    }
    ~KitRequest() override { ++*destroyed; }

private:
    explicit KitRequest(int* destroyed) : destroyed(destroyed) {}
    int* destroyed;
};

// Receives a completion through a target and member function instead of a lambda. Its client
// pointer stays null until then, so the test also uses it to ask whether anything was delivered.
class Downloader : public Ref {
public:
    void didLoad(HttpClient* from, HttpResponse* response)
    {
        client = from;
        body = response->getResponseDataString();
        userData = refCast<String>(response->getHttpRequest()->getUserData())->getString();
    }
    HttpClient* client = nullptr;
    std::string body, userData;
};

} // namespace

TEST_F(HttpClientTest, CompletionArrivesOnTheMainThreadOnlyInsideUpdate)
{
    int destroyed = 0;
    Downloader downloader;
    KitRequest* request = KitRequest::create(&destroyed);
    request->setUrl(server.url("/ok"));
    request->setUserData(String::create("unit"));
    request->setResponseCallback(&downloader, &Downloader::didLoad);
    client->send(request);
    // Drops the pool's reference while the request is under way, so the zero checked next proves
    // that the client holds one of its own.
    AutoreleasePool::getInstance()->drain();
    EXPECT_EQ(destroyed, 0) << "the client keeps the request while it runs";

    // Long enough for a loopback answer to finish. The null pointer afterwards shows that a
    // finished answer waits for update() and is not delivered from the worker.
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(downloader.client, nullptr) << "nothing is delivered outside update()";
    ASSERT_TRUE(pumpUntil([&] { return downloader.client != nullptr; }));
    EXPECT_EQ(downloader.client, client);
    EXPECT_EQ(downloader.body, "hello");
    EXPECT_EQ(downloader.userData, "unit");
    // Drained before counting, so that an autoreleased reference cannot hide that the client let
    // go.
    AutoreleasePool::getInstance()->drain();
    EXPECT_EQ(destroyed, 1) << "released once delivered";

    client->send(get(server.url("/ok"), "plain"));
    ASSERT_TRUE(pumpFor(1));
    EXPECT_TRUE(completions[0].succeed);
    EXPECT_EQ(completions[0].code, 200);
    EXPECT_EQ(completions[0].error, "");
    EXPECT_EQ(completions[0].tag, "plain");
    EXPECT_EQ(completions[0].thread, std::this_thread::get_id());
}

TEST_F(HttpClientTest, FailuresCarryStatusAndReason)
{
    // One failing request and what it must report. The error is only a part of the expected
    // message, and a separate check requires the message not to be empty.
    struct Case {
        std::string url;
        int readTimeout;
        size_t maxBody;
        long code;
        std::string body;
        std::string error;
    };
    const size_t defaultCap = 8 * 1024 * 1024;
    // An HTTP error status keeps its body, while an answer that was cut, too large or too slow
    // reports the 200 already received with an empty body. Requests that never got a status report
    // 0. Fragments such as "onnect" leave out the first letter so that its case does not matter.
    const Case cases[] = {
        {server.url("/missing"), 60, defaultCap, 404, "not here", "HTTP status 404"},
        {server.url("/broken"), 60, defaultCap, 500, "oops", "HTTP status 500"},
        {LoopbackHttpServer::urlOfPort(LoopbackHttpServer::closedPort()) + "/ok", 60, defaultCap, 0, "", "onnect"},
        {server.url("/hang"), 1, defaultCap, 200, "", "timed out"},
        {server.url("/cut"), 60, defaultCap, 200, "", "90 bytes remaining"},
        {server.url("/huge"), 60, defaultCap, 200, "", "response body larger than 8388608 bytes"},
        {server.url("/endless"), 60, 100000, 200, "", "response body larger than 100000 bytes"},
        {"file:///etc/hostname", 60, defaultCap, 0, "", "rotocol"},
        {"", 60, defaultCap, 0, "", ""},
    };
    LogCapture capture;
    for (const Case& c : cases) {
        // The settings change between sends while earlier requests may still be running, so each
        // request has to keep the values in force when it was sent. Otherwise /hang would lose its
        // one second to the 60 set for the next case.
        client->setTimeoutForRead(c.readTimeout);
        client->setMaxBodySize(c.maxBody);
        // The URL doubles as the tag, so no two cases may share one.
        client->send(get(c.url, c.url));
    }
    ASSERT_TRUE(pumpFor(std::size(cases)));
    for (const Case& c : cases) {
        auto found = std::find_if(completions.begin(), completions.end(),
                                  [&](const Completion& done) { return done.tag == c.url; });
        // Stops the test here if nothing was found, because the iterator is dereferenced next.
        ASSERT_NE(found, completions.end()) << c.url;
        const Completion& done = *found;
        EXPECT_FALSE(done.succeed) << c.url;
        EXPECT_EQ(done.code, c.code) << c.url;
        EXPECT_EQ(done.body, c.body) << c.url;
        EXPECT_FALSE(done.error.empty()) << c.url;
        EXPECT_NE(done.error.find(c.error), std::string::npos) << c.url << ": " << done.error;
    }
    // One line per failed request, nine here: neither a silent failure nor one logged twice would
    // pass.
    EXPECT_EQ(capture.countContaining("HttpClient:"), std::size(cases));
}

TEST_F(HttpClientTest, SlowDripWithinTheTimeOutArrivesWhole)
{
    // The drip needs about a quarter of a second, far below ten, so pauses between its pieces must
    // not count as a failure.
    client->setTimeoutForRead(10);
    client->send(get(server.url("/drip"), "drip"));
    ASSERT_TRUE(pumpFor(1));
    EXPECT_TRUE(completions[0].succeed) << completions[0].error;
    EXPECT_EQ(completions[0].body, "drip\ndrip\ndrip\ndrip\ndrip\n");
}

// The trickle never ends while the test runs, so every answer that arrives has passed it.
TEST_F(HttpClientTest, ARequestSentBehindATrickleIsNotHeldBackByIt)
{
    client->send(get(server.url("/trickle"), "trickle 1"));
    client->send(get(server.url("/trickle"), "trickle 2"));
    client->send(get(server.url("/ok"), "quick"));
    client->send(get(server.url("/missing"), "quick failure"));
    ASSERT_TRUE(pumpFor(2));
    std::vector<std::string> tags;
    for (const Completion& done : completions)
        tags.push_back(done.tag);
    // Either of the two quick requests may finish first, so the order is taken out of the
    // comparison.
    std::sort(tags.begin(), tags.end());
    EXPECT_EQ(tags, (std::vector<std::string>{"quick", "quick failure"}));
    // The two trickles are still running. After shutdown() they too arrive as completions, which
    // brings the total to four and the pending count to zero.
    EXPECT_EQ(client->getPendingCount(), 2u);
    client->shutdown();
    ASSERT_TRUE(pumpFor(4));
    EXPECT_EQ(completions[2].error, "request cancelled");
    EXPECT_EQ(client->getPendingCount(), 0u);
}

TEST_F(HttpClientTest, ARequestsOwnTimeOutAppliesToItAloneAndLeavesTheClientsAlone)
{
    client->setTimeoutForRead(60);
    HttpRequest* impatient = get(server.url("/hang"), "impatient");
    impatient->setTimeoutForRead(1);
    // The patient request goes first, so the other one finishing earlier comes from its own
    // time-out and not from its place in the queue.
    client->send(get(server.url("/hang"), "patient"));
    client->send(impatient);
    ASSERT_TRUE(pumpFor(1));
    EXPECT_EQ(completions[0].tag, "impatient");
    EXPECT_NE(completions[0].error.find("timed out"), std::string::npos) << completions[0].error;
    EXPECT_EQ(client->getTimeoutForRead(), 60);
    EXPECT_EQ(client->getPendingCount(), 1u) << "the request under the client's time-out still waits";
    // Without this the patient request would keep running under its 60 seconds; cancelling gives
    // it a completion at once.
    client->shutdown();
    ASSERT_TRUE(pumpFor(2));
    EXPECT_EQ(completions[1].tag, "patient");
}

TEST_F(HttpClientTest, ShutdownCancelsRunningAndQueuedRequestsThenTheClientStartsAgain)
{
    // Whether the last ones have started by the time of the shutdown or are still waiting
    // for the worker, each ends cancelled.
    client->send(get(server.url("/hang"), "running"));
    // Makes sure that one request is in the middle of its answer when the shutdown comes.
    while (!server.hangStarted)
        std::this_thread::sleep_for(5ms);
    client->send(get(server.url("/hang"), "just sent 1"));
    client->send(get(server.url("/hang"), "just sent 2"));

    client->shutdown();
    // shutdown() runs no callback itself. The cancelled requests come through update() like other
    // answers.
    EXPECT_TRUE(completions.empty());
    ASSERT_TRUE(pumpFor(3));
    for (const Completion& done : completions) {
        EXPECT_FALSE(done.succeed) << done.tag;
        EXPECT_EQ(done.error, "request cancelled") << done.tag;
    }

    // A second shutdown with nothing left to cancel must do no harm, and the send() after it has
    // to bring the client back to work.
    client->shutdown();
    client->send(get(server.url("/ok"), "after shutdown"));
    ASSERT_TRUE(pumpFor(4));
    EXPECT_TRUE(completions[3].succeed);
    EXPECT_EQ(completions[3].body, "hello");
}

namespace {

// Records the thread it dies on, to show who owned it last.
class Made : public Ref {
public:
    // The pointer is written in the destructor, on whichever thread that runs, so its target must
    // be atomic and outlive the object.
    static Made* create(std::string text, std::atomic<std::thread::id>* diedOn)
    {
        auto made = new Made(std::move(text), diedOn);
        made->autorelease();
        return made;
    }
    ~Made() override { *diedOn = std::this_thread::get_id(); }
    std::string text;

private:
    Made(std::string value, std::atomic<std::thread::id>* where) : text(std::move(value)), diedOn(where) {}
    std::atomic<std::thread::id>* diedOn;
};

} // namespace

TEST_F(HttpClientTest, AProcessorWorksOffTheMainThreadAndHandsItsResultToTheCompletion)
{
    std::atomic<std::thread::id> ranOn;
    std::atomic<std::thread::id> diedOn;
    std::atomic<int> runs{0};
    // Runs on a worker thread while the test's thread pumps, which is why the thread ids and the
    // run count are atomics.
    auto processor = [&](const std::vector<char>& body) -> RefPtr<Ref> {
        ranOn = std::this_thread::get_id();
        ++runs;
        log("processed %zu bytes", body.size());
        // Made and autoreleased here: it must not land in the main thread's pool.
        return RefPtr<Ref>(Made::create(std::string(body.begin(), body.end()) + "!", &diedOn));
    };
    LogCapture capture;
    std::string processedText;
    bool sawLineFirst = false;
    HttpRequest* request = get(server.url("/ok"), "processed");
    request->setResponseProcessor(processor);
    request->setResponseCallback([&](HttpClient*, HttpResponse* response) {
        // Looks from inside the callback for the line logged on the worker. The body "hello" gives
        // "processed 5 bytes", and the result becomes "hello!".
        sawLineFirst = capture.contains("processed 5 bytes");
        auto* made = refCast<Made>(response->getProcessedObject());
        processedText = made ? made->text : "<nothing>";
        completions.push_back({response->isSucceed(), response->getResponseCode(), "", "", "processed", {}});
    });
    client->send(request);
    // The 404 has a body too, "not here", so running the processor on it would show as a second
    // run.
    HttpRequest* failed = get(server.url("/missing"), "failed");
    failed->setResponseProcessor(processor);
    client->send(failed);
    ASSERT_TRUE(pumpFor(2));
    // Releases what the main thread's pool still holds, so that the result is gone before its last
    // thread is checked.
    AutoreleasePool::getInstance()->drain();

    EXPECT_EQ(processedText, "hello!");
    EXPECT_TRUE(sawLineFirst) << "the processor's line is written before the completion runs";
    EXPECT_EQ(runs, 1) << "a failed answer is not processed";
    EXPECT_NE(ranOn.load(), std::this_thread::get_id());
    EXPECT_EQ(diedOn.load(), std::this_thread::get_id()) << "the result's last owner is the main thread";
}

TEST_F(HttpClientTest, AProcessorThatMakesNothingOrThrowsLeavesASucceededAnswerWithoutResult)
{
    // The first yields an empty pointer and the second throws on the worker. In both cases the
    // request itself still counts as succeeded and keeps its body.
    const std::function<RefPtr<Ref>(const std::vector<char>&)> processors[] = {
        [](const std::vector<char>&) { return RefPtr<Ref>(); },
        [](const std::vector<char>&) -> RefPtr<Ref> { throw std::runtime_error("no memory"); },
    };
    std::vector<bool> hadResult;
    for (const auto& processor : processors) {
        HttpRequest* request = get(server.url("/ok"));
        request->setResponseProcessor(processor);
        request->setResponseCallback([&](HttpClient*, HttpResponse* response) {
            hadResult.push_back(response->getProcessedObject() != nullptr);
            completions.push_back({response->isSucceed(), 0, response->getResponseDataString(), "", "", {}});
        });
        client->send(request);
    }
    LogCapture capture;
    ASSERT_TRUE(pumpFor(2));
    // Both entries are false, so it does not matter which answer came first.
    EXPECT_EQ(hadResult, (std::vector<bool>{false, false}));
    for (const Completion& done : completions) {
        EXPECT_TRUE(done.succeed);
        EXPECT_EQ(done.body, "hello");
    }
    EXPECT_TRUE(capture.contains("HttpClient: processing the answer failed: no memory"));
}

TEST_F(HttpClientTest, AwaitedAnswersComeWithTheNextUpdateOrTheUpdateThatAskedForThem)
{
    // The drip answer takes about a quarter of a second: waiting, the very next update has it.
    client->send(get(server.url("/drip"), "slow"));
    client->send(get(server.url("/ok"), "quick"));
    ASSERT_TRUE(client->waitForAnswers(10));
    // Exactly one frame: the wait collected both answers without delivering them, and this update
    // must hand over both, in the order they ended.
    Scheduler::getInstance()->update(1 / 60.0f);
    ASSERT_EQ(completions.size(), 2u);
    EXPECT_EQ(completions[0].tag, "quick") << "the quick answer ends first";
    EXPECT_EQ(completions[1].tag, "slow");
    EXPECT_EQ(completions[1].body, "drip\ndrip\ndrip\ndrip\ndrip\n");
    EXPECT_TRUE(client->waitForAnswers(0)) << "nothing left to wait for";

    // Waiting in send(): the answer comes with the update that sent the request.
    client->setAnswerWait(10);
    client->send(get(server.url("/drip"), "awaited"));
    // Reset straight after each send(), so that later requests, in this test or another, do not
    // block.
    client->setAnswerWait(0);
    Scheduler::getInstance()->update(1 / 60.0f);
    ASSERT_EQ(completions.size(), 3u);
    EXPECT_EQ(completions[2].tag, "awaited");

    LogCapture capture;
    client->setAnswerWait(0.2);
    // /hang never finishes by itself, so send() blocks for the 0.2 seconds, logs that it gives up
    // and leaves the request running.
    client->send(get(server.url("/hang"), "hung"));
    client->setAnswerWait(0);
    EXPECT_TRUE(capture.contains("within 0.2 s; going on without it")) << "send gives up on an answer that does not come";
    EXPECT_FALSE(client->waitForAnswers(0.2)) << "so does the wait";
    client->shutdown();
    EXPECT_TRUE(client->waitForAnswers(0)) << "a cancelled request has its completion too";
    ASSERT_TRUE(pumpFor(4));
    EXPECT_EQ(completions[3].error, "request cancelled");
}

// TLS: a server is believed only through the system's store or the authorities the client
// was given, and a request that must be private never goes, nor is redirected, to plain http.
TEST_F(HttpClientTest, HttpsTrustsOnlyTheGivenAuthoritiesAndHttpsOnlyNeverSpeaksPlainHttp)
{
    ASSERT_TRUE(testsupport::testCertificates().ok()) << testsupport::testCertificates().error;
    // Declared before the servers because their answers count into it. The plain server likewise
    // comes before the trusted one, whose redirect asks it for its URL.
    std::atomic<int> plainHits{0};
    LoopbackHttpServer plain;
    plain.routes().Get("/ok", [&](const httplib::Request&, httplib::Response& res) {
        ++plainHits;
        res.set_content("plain", "text/plain");
    });
    plain.start();
    LoopbackHttpServer trusted(LoopbackHttpServer::Scheme::Https);
    trusted.routes().Get("/ok", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("private", "text/plain");
    });
    trusted.routes().Get("/to-plain", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(plain.url("/ok"));
    });
    trusted.routes().Get("/long", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(5000, 'l'), "text/plain");
    });
    trusted.start();
    LoopbackHttpServer stranger(LoopbackHttpServer::Scheme::HttpsSignedByStranger);
    stranger.routes().Get("/ok", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("forged", "text/plain");
    });
    stranger.start();

    EXPECT_FALSE(client->setExtraCertificateAuthorities("no certificate here"));
    LogCapture capture;
    // Must fail although the authority is given right after it, so the later trust may not reach
    // back to a request already sent.
    client->send(get(trusted.url("/ok"), "before the authority is given"));
    ASSERT_TRUE(testsupport::trustTestAuthority());
    struct Case {
        std::string tag, url;
        bool httpsOnly;
        // Zero is not a cap of no bytes: the trusted case has it and still receives its seven.
        size_t maxBody;
        std::string body; // empty: the request fails
    };
    const Case cases[] = {
        {"trusted", trusted.url("/ok"), true, 0, "private"},
        {"signed by a stranger", stranger.url("/ok"), false, 0, ""},
        {"plain http, https only", plain.url("/ok"), true, 0, ""},
        {"redirected to plain http, https only", trusted.url("/to-plain"), true, 0, ""},
        {"plain http allowed", plain.url("/ok"), false, 0, "plain"},
        {"longer than its own cap", trusted.url("/long"), true, 4096, ""},
    };
    for (const Case& c : cases) {
        HttpRequest* request = get(c.url, c.tag);
        request->setHttpsOnly(c.httpsOnly);
        request->setMaxBodySize(c.maxBody);
        client->send(request);
    }
    // One more than the cases, for the request sent before the authority was given.
    ASSERT_TRUE(pumpFor(std::size(cases) + 1));
    ASSERT_TRUE(client->setExtraCertificateAuthorities(""));
    // Finds a completion by tag, as these requests may end in any order.
    auto outcome = [&](const std::string& tag) {
        auto found = std::find_if(
            completions.begin(), completions.end(), [&](const Completion& done) { return done.tag == tag; });
        return found == completions.end() ? Completion{} : *found;
    };
    EXPECT_FALSE(outcome("before the authority is given").succeed);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        Completion done = outcome(c.tag);
        EXPECT_EQ(done.succeed, !c.body.empty()) << done.error;
        EXPECT_EQ(done.body, c.body);
    }
    EXPECT_NE(outcome("longer than its own cap").error.find("larger than 4096 bytes"), std::string::npos);
    // Three cases lead to the plain server, two of them barred, one directly and one by redirect.
    // Counting on the server shows that those were never sent, which a failed completion alone
    // would not prove.
    EXPECT_EQ(plainHits, 1) << "only the request that allowed plain http reached the plain server";
}
