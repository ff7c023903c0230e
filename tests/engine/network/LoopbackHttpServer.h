// LoopbackHttpServer: an HTTP server on 127.0.0.1 for tests. Add the answers to routes(),
// then start(): it listens on a free port on its own thread until it is destroyed. Slow
// answers check isStopping() so that the destructor does not wait on them. Made with a
// Scheme of https, it speaks TLS with the test certificate (support/TestCertificates.h),
// which the game's client trusts once the test calls trustTestAuthority(), or with one an
// authority nobody trusts signed.
//
// Declare it after every member its answers touch: members go in reverse order, and this
// one must stop the thread before the others go.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "support/TestCertificates.h"

class LoopbackHttpServer {
public:
    enum class Scheme { Http, Https, HttpsSignedByStranger };

    explicit LoopbackHttpServer(Scheme wanted = Scheme::Http) : scheme(wanted), server(makeServer(wanted)) {}
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;
    ~LoopbackHttpServer()
    {
        stopping = true;
        if (!thread.joinable())
            return;
        server->stop();
        thread.join();
    }

    httplib::Server& routes() { return *server; }
    void start()
    {
        // One request per connection, so stopping never waits on an idle kept-alive one.
        server->set_keep_alive_max_count(1);
        port = server->bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server->listen_after_bind(); });
        // stop() does nothing to a server that has not started listening yet, so a test that
        // ends at once would wait for ever on a thread blocked in accept: start only returns
        // once it listens.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (port > 0 && !server->is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    bool isStopping() const { return stopping; }
    std::string url(const std::string& path = "") const { return urlOfPort(port, scheme != Scheme::Http) + path; }

    /// A port that was free a moment ago, so connecting to it is refused.
    static int closedPort()
    {
        int descriptor = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(descriptor);
        return ntohs(address.sin_port);
    }
    static std::string urlOfPort(int port, bool https = false)
    {
        return (https ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port);
    }

private:
    static std::unique_ptr<httplib::Server> makeServer(Scheme scheme)
    {
        if (scheme == Scheme::Http)
            return std::make_unique<httplib::Server>();
        const testsupport::TestCertificates& made = testsupport::testCertificates();
        const bool stranger = scheme == Scheme::HttpsSignedByStranger;
        return std::make_unique<httplib::SSLServer>((stranger ? made.strangerCertificateFile : made.certificateFile).c_str(),
            (stranger ? made.strangerKeyFile : made.keyFile).c_str());
    }

    Scheme scheme;
    std::unique_ptr<httplib::Server> server;
    std::atomic<bool> stopping{false};
    int port = 0;
    std::thread thread;
};
