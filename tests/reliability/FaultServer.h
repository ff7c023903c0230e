// FaultServer: a loopback HTTP server that answers the game's endpoints (the two time
// endpoints, the promotion list, icons) well or in one of the ways real networks fail:
// refused connections, no answer, 500, garbage, a reply without the time field, a 50 MB
// body, one byte a second, or a connection reset in the middle of the body; or a list of
// promoted games long but within the client's cap (66,000 games, 8 MB). Raw sockets,
// one thread per connection, so that every fault is exactly what goes over the wire; over
// TLS with the test certificate (support/TestCertificates.h) when made so.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct ssl_ctx_st;

class FaultServer {
public:
    enum class Mode { Good, Refuse, Hang, ServerError, Garbage, NoTimeField, Huge, Drip, ResetMidBody, LongList };
    static const char* nameOf(Mode mode);

    explicit FaultServer(bool overTls = true);
    ~FaultServer();
    FaultServer(const FaultServer&) = delete;
    FaultServer& operator=(const FaultServer&) = delete;

    /// "https://127.0.0.1:PORT" ("http://" without TLS).
    std::string url() const;
    /// Takes effect for the next connection. Refuse closes the listening socket (the same
    /// port listens again at the next other mode).
    void setMode(Mode mode);
    /// Milliseconds since 1970 that the time endpoints answer.
    void setMilliseconds(long long value) { milliseconds = value; }
    int requestsServed() const { return served; }

private:
    void listenLoop();
    struct Connection;
    void serve(int client);
    void answer(Connection& client, const std::string& path);
    std::string goodBody(const std::string& path) const;
    std::string longList() const;
    bool openListener();

    std::atomic<Mode> mode{Mode::Good};
    std::atomic<long long> milliseconds{0};
    std::atomic<int> served{0};
    std::atomic<bool> stopping{false};
    ssl_ctx_st* tls = nullptr;
    std::atomic<int> listener{-1};
    std::atomic<int> port{0};
    std::thread acceptor;
    std::mutex connectionsMutex;
    std::vector<std::thread> connections;
};
