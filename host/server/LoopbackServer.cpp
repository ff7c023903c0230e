#include "host/server/LoopbackServer.h"

#include <httplib.h>

#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "host/server/PromotionCatalog.h"

namespace {

std::string timestampBody(double seconds)
{
    return "{\"servertimestamp\":" + std::to_string(std::llround(seconds * 1000.0)) + "}";
}

} // namespace

LoopbackServer::LoopbackServer(TimeSource time, std::string host)
    : timeSource(std::move(time)), storeHost(std::move(host))
{
}

LoopbackServer::~LoopbackServer()
{
    stop();
}

std::string LoopbackServer::getBaseUrl() const
{
    return urlOfPort(port);
}

std::string LoopbackServer::urlOfPort(int port)
{
    return "https://127.0.0.1:" + std::to_string(port);
}

bool LoopbackServer::start(const std::vector<int>& preferredPorts)
{
    if (isRunning())
        return true;
    std::string error;
    if (!certificate)
        certificate = LoopbackCertificate::make(error);
    if (!certificate) {
        engine::log("Loopback server: cannot make its certificate (%s)", error.c_str());
        return false;
    }
    server = std::make_unique<httplib::SSLServer>(certificate->serverCertificate(), certificate->serverKey());
    if (!server->is_valid()) {
        engine::log("Loopback server: the TLS server does not take its certificate");
        server.reset();
        return false;
    }
    // One request per connection: a kept-alive connection would hold stop() until its
    // idle time-out ran out (5 s), and the game asks for little, seldom.
    server->set_keep_alive_max_count(1);
    // Address reuse only, for a port whose last connections still wait out their close; the
    // library's default would also let a second session listen on the same port and share
    // its requests (with its own clock) with the first.
    server->set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    addRoutes();
    port = 0;
    for (int wanted : preferredPorts) {
        if (wanted > 0 && wanted < 65536 && server->bind_to_port("127.0.0.1", wanted)) {
            port = wanted;
            break;
        }
    }
    if (port == 0)
        port = server->bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        engine::log("Loopback server: cannot listen on 127.0.0.1 (%s)", std::strerror(errno));
        server.reset();
        port = 0;
        return false;
    }
    thread = std::thread([this] { server->listen_after_bind(); });
    // stop() only reaches a server that is already serving: wait until it is.
    for (int i = 0; i < 1000 && !server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void LoopbackServer::stop()
{
    if (!thread.joinable())
        return;
    server->stop();
    thread.join();
    server.reset();
}

void LoopbackServer::addRoutes()
{
    server->Get("/timestamp/default.asp", [this](const httplib::Request&, httplib::Response& response) {
        response.set_content(timestampBody(timeSource()), "application/json");
    });
    server->Get("/adv/ws.do", [this](const httplib::Request& request, httplib::Response& response) {
        if (request.get_param_value("action") != "getServerTimeStamp") {
            response.status = 404;
            return;
        }
        response.set_content(timestampBody(timeSource()), "application/json");
    });
    for (const char* path : PromotionCatalog::kListPaths) {
        server->Get(path, [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(PromotionCatalog::listDocument(getBaseUrl(), storeHost), "text/plain");
        });
    }
    server->Get(R"(/FeaturedGames/icons/[^/]+\.png)", [](const httplib::Request& request,
                                                         httplib::Response& response) {
        std::string png = PromotionCatalog::iconAt(request.path);
        if (png.empty()) {
            response.status = 404;
            return;
        }
        response.set_content(png, "image/png");
    });
}
