// LoopbackServer: the time and promotion endpoints on 127.0.0.1, so the coin economy
// and the promotion kit work with no network. One server answers both time endpoints
// ("/timestamp/default.asp" and "/adv/ws.do?action=getServerTimeStamp"), the promotion
// lists under "/FeaturedGames/" and the icons they name. It speaks https only, with a
// certificate of its own authority (LoopbackCertificate), which the game is told to trust.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "host/server/LoopbackCertificate.h"

namespace httplib {
class Server;
}

class LoopbackServer {
public:
    /// Seconds since 1970; called on the server's own thread, so it must be thread-safe.
    using TimeSource = std::function<double()>;

    /// storeHost: the web host of the store pages the promoted games link to.
    LoopbackServer(TimeSource time, std::string storeHost);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    /// The port a session asks for first, so the addresses it serves stay the same from one
    /// run to the next; below the range the system hands out to outgoing connections.
    static constexpr int kDefaultPort = 28480;

    /// Listens on the first of the preferred ports (0 and negatives are skipped) that is free
    /// on 127.0.0.1, else on any free port; false (logged) when it cannot listen at all.
    bool start(const std::vector<int>& preferredPorts = {});
    void stop();
    bool isRunning() const { return thread.joinable(); }
    int getPort() const { return port; }
    /// "https://127.0.0.1:PORT".
    std::string getBaseUrl() const;
    static std::string urlOfPort(int port);
    /// The authority that signed the server's certificate, as PEM text; empty until started.
    std::string getAuthorityPem() const { return certificate ? certificate->authorityPem() : std::string(); }

private:
    void addRoutes();

    TimeSource timeSource;
    std::string storeHost;
    std::unique_ptr<LoopbackCertificate> certificate;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = 0;
};
