#include <gtest/gtest.h>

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
            hangStarted = true;
            res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                std::this_thread::sleep_for(100ms);
                return !http.isStopping() && sink.write("x", 1);
            });
        });
        http.routes().Get("/cut", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(100, "text/plain", [](size_t offset, size_t, httplib::DataSink& sink) {
                return offset == 0 && sink.write("0123456789", 10);
            });
        });
        http.routes().Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(9 * 1024 * 1024, 'h'), "text/plain");
        });
        http.routes().Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                static const std::string chunk(65536, 'e');
                return !http.isStopping() && sink.write(chunk.data(), chunk.size());
            });
        });
        http.start();
    }

    std::string url(const std::string& path) const { return http.url(path); }

    std::atomic<bool> hangStarted{false};

private:
    LoopbackHttpServer http;
};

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
    void TearDown() override
    {
        client->setTimeoutForConnect(30);
        client->setTimeoutForRead(60);
        client->setMaxBodySize(8 * 1024 * 1024);
        AutoreleasePool::getInstance()->drain();
    }

    HttpRequest* get(const std::string& url, const std::string& tag = "")
    {
        HttpRequest* request = HttpRequest::create();
        request->setUrl(url);
        request->setTag(tag);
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
        auto limit = std::chrono::steady_clock::now() + 20s;
        while (!condition() && std::chrono::steady_clock::now() < limit) {
            Scheduler::getInstance()->update(1 / 60.0f);
            std::this_thread::sleep_for(2ms);
        }
        return condition();
    }
    bool pumpFor(size_t count)
    {
        return pumpUntil([&] { return completions.size() >= count; });
    }

    LoopbackServer server;
    HttpClient* client = HttpClient::getInstance();
    std::vector<Completion> completions;
};

class KitRequest : public HttpRequest {
public:
    static KitRequest* create(int* destroyed)
    {
        auto request = new KitRequest(destroyed);
        request->autorelease();
        return request;
    }
    ~KitRequest() override { ++*destroyed; }

private:
    explicit KitRequest(int* destroyed) : destroyed(destroyed) {}
    int* destroyed;
};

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
    AutoreleasePool::getInstance()->drain();
    EXPECT_EQ(destroyed, 0) << "the client keeps the request while it runs";

    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(downloader.client, nullptr) << "nothing is delivered outside update()";
    ASSERT_TRUE(pumpUntil([&] { return downloader.client != nullptr; }));
    EXPECT_EQ(downloader.client, client);
    EXPECT_EQ(downloader.body, "hello");
    EXPECT_EQ(downloader.userData, "unit");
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
    struct Case {
        std::string url;
        int readTimeout;
        size_t maxBody;
        long code;
        std::string body;
        std::string error;
    };
    const size_t defaultCap = 8 * 1024 * 1024;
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
        client->setTimeoutForRead(c.readTimeout);
        client->setMaxBodySize(c.maxBody);
        client->send(get(c.url, c.url));
    }
    ASSERT_TRUE(pumpFor(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const Completion& done = completions[i];
        EXPECT_EQ(done.tag, c.url) << "completions come in the order sent";
        EXPECT_FALSE(done.succeed) << c.url;
        EXPECT_EQ(done.code, c.code) << c.url;
        EXPECT_EQ(done.body, c.body) << c.url;
        EXPECT_FALSE(done.error.empty()) << c.url;
        EXPECT_NE(done.error.find(c.error), std::string::npos) << c.url << ": " << done.error;
    }
    EXPECT_EQ(capture.countContaining("HttpClient:"), std::size(cases));
}

TEST_F(HttpClientTest, SlowDripWithinTheTimeOutArrivesWhole)
{
    client->setTimeoutForRead(10);
    client->send(get(server.url("/drip"), "drip"));
    client->send(get(server.url("/ok"), "after"));
    ASSERT_TRUE(pumpFor(2));
    EXPECT_TRUE(completions[0].succeed) << completions[0].error;
    EXPECT_EQ(completions[0].body, "drip\ndrip\ndrip\ndrip\ndrip\n");
    EXPECT_EQ(completions[1].tag, "after") << "one worker: transfers run one after another";
}

TEST_F(HttpClientTest, ShutdownCancelsRunningAndQueuedRequestsThenTheClientStartsAgain)
{
    client->send(get(server.url("/hang"), "running"));
    client->send(get(server.url("/ok"), "queued 1"));
    client->send(get(server.url("/ok"), "queued 2"));
    while (!server.hangStarted)
        std::this_thread::sleep_for(5ms);

    client->shutdown();
    EXPECT_TRUE(completions.empty());
    ASSERT_TRUE(pumpFor(3));
    for (const Completion& done : completions) {
        EXPECT_FALSE(done.succeed) << done.tag;
        EXPECT_EQ(done.error, "request cancelled") << done.tag;
    }

    client->shutdown();
    client->send(get(server.url("/ok"), "after shutdown"));
    ASSERT_TRUE(pumpFor(4));
    EXPECT_TRUE(completions[3].succeed);
    EXPECT_EQ(completions[3].body, "hello");
}
