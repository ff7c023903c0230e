#include "FaultServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <chrono>
#include <csignal>
#include <cstring>

#include "support/TestCertificates.h"

namespace {

constexpr size_t kHugeBytes = 50u * 1024 * 1024;
// The longest single sleep in the waiting loops, so roughly how late they notice a new mode or the
// stop. Drip divides 1000 by it to count the sleeps in a second.
constexpr int kPollMs = 20;

// A 1 x 1 opaque PNG.
const unsigned char kIconPng[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49,
    0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15,
    0xc4, 0x89, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f,
    0x00, 0x05, 0x00, 0x01, 0xff, 0x89, 0x99, 0x3d, 0x1d, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae,
    0x42, 0x60, 0x82};

} // namespace

// One accepted connection, plain or TLS.
struct FaultServer::Connection {
    int socket;
    SSL* tls;

    bool sendAll(const char* data, size_t size)
    {
        while (size > 0) {
            ssize_t sent = tls ? SSL_write(tls, data, int(size)) : ::send(socket, data, size, MSG_NOSIGNAL);
            if (sent <= 0)
                return false;
            data += sent;
            size -= size_t(sent);
        }
        return true;
    }
    ssize_t receive(char* into, size_t size) { return tls ? SSL_read(tls, into, int(size)) : ::recv(socket, into, size, 0); }
};

namespace {

// The length is passed in instead of being taken from a body, so that a mode can promise more
// bytes than it sends.
std::string header(int status, const char* reason, size_t length, const char* type)
{
    return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Type: " + type +
           "\r\nContent-Length: " + std::to_string(length) + "\r\nConnection: close\r\n\r\n";
}

bool isTimePath(const std::string& path)
{
    return path.find("/timestamp/default.asp") == 0 || path.find("getServerTimeStamp") != std::string::npos;
}

bool isIconPath(const std::string& path)
{
    return path.find(".png") != std::string::npos;
}

} // namespace

const char* FaultServer::nameOf(Mode mode)
{
    // Indexed by the enum's value, so the order must follow Mode's: Hang is 2 and gives "no
    // answer". A new mode needs its name at the same position.
    constexpr const char* names[] = {"good", "refuse", "no answer", "500", "garbage", "no time field", "50 MB",
        "1 byte a second", "reset mid-body", "66,000 games"};
    return names[int(mode)];
}

FaultServer::FaultServer(bool overTls)
{
    if (overTls) {
        // TLS writes go through write(), not send() with MSG_NOSIGNAL: a client that hangs up on
        // a huge answer must not end the test process.
        std::signal(SIGPIPE, SIG_IGN);
        const testsupport::TestCertificates& made = testsupport::testCertificates();
        tls = SSL_CTX_new(TLS_server_method());
        if (!tls || SSL_CTX_use_certificate_chain_file(tls, made.certificateFile.c_str()) != 1
            || SSL_CTX_use_PrivateKey_file(tls, made.keyFile.c_str(), SSL_FILETYPE_PEM) != 1) {
            ERR_clear_error();
            return; // no listener: every request fails, and the test with it
        }
    }
    if (openListener())
        acceptor = std::thread([this] { listenLoop(); });
}

FaultServer::~FaultServer()
{
    stopping = true;
    if (acceptor.joinable())
        acceptor.join();
    std::lock_guard<std::mutex> lock(connectionsMutex);
    for (std::thread& connection : connections)
        connection.join();
    if (listener >= 0)
        ::close(listener);
    SSL_CTX_free(tls);
}

std::string FaultServer::url() const
{
    return (tls ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port);
}

void FaultServer::setMode(Mode value)
{
    // The wait ends when the socket's state matches the mode, or after 100 sleeps of 5 ms, so a
    // port that will not open cannot hang the caller.
    mode = value;
    // The listening socket follows on the server's thread; the change is in force on return.
    for (int wait = 0; wait < 100 && (value == Mode::Refuse) != (listener < 0); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

bool FaultServer::openListener()
{
    int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 on the first call lets the system pick a free one, which getsockname then reads back.
    // Later calls bind that same number, so URLs handed out earlier stay valid after Refuse.
    address.sin_port = htons(uint16_t(port));
    socklen_t length = sizeof address;
    if (::bind(socket, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(socket, 16) != 0) {
        ::close(socket);
        return false;
    }
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    listener = socket;
    return true;
}

void FaultServer::listenLoop()
{
    while (!stopping) {
        // Refusing: no socket listens on the port, so connections are refused at once.
        if (mode == Mode::Refuse && listener >= 0) {
            ::close(listener);
            listener = -1;
        } else if (mode != Mode::Refuse && listener < 0 && !openListener()) {
            // The port could not be bound again yet; try once more after a short sleep.
            std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
            continue;
        }
        if (listener < 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
            continue;
        }
        pollfd descriptor{listener, POLLIN, 0};
        // The timeout brings the loop back to check the mode and the stop even when no client
        // comes.
        if (::poll(&descriptor, 1, kPollMs) <= 0)
            continue;
        int client = ::accept(listener, nullptr, nullptr);
        if (client < 0)
            continue;
        std::lock_guard<std::mutex> lock(connectionsMutex);
        // Finished threads stay in the list until the destructor joins them.
        connections.emplace_back([this, client] { serve(client); });
    }
}

void FaultServer::serve(int client)
{
    Connection connection{client, nullptr};
    if (tls) {
        // The handshake is never the fault under test: the client has sent its hello by now.
        timeval limit{5, 0};
        ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        connection.tls = SSL_new(tls);
        SSL_set_fd(connection.tls, client);
        if (SSL_accept(connection.tls) != 1) {
            ERR_clear_error();
            SSL_free(connection.tls);
            ::close(client);
            return;
        }
    }
    std::string request;
    char chunk[2048];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        pollfd descriptor{client, POLLIN, 0};
        const bool buffered = connection.tls && SSL_pending(connection.tls) > 0;
        if (stopping || (!buffered && ::poll(&descriptor, 1, 1000) <= 0))
            break;
        ssize_t got = connection.receive(chunk, sizeof chunk);
        if (got <= 0)
            break;
        request.append(chunk, size_t(got));
    }
    size_t pathStart = request.find(' ');
    size_t pathEnd = pathStart == std::string::npos ? pathStart : request.find(' ', pathStart + 1);
    if (pathEnd != std::string::npos) {
        served += 1;
        answer(connection, request.substr(pathStart + 1, pathEnd - pathStart - 1));
    }
    SSL_free(connection.tls); // no close_notify: a reset stays a reset
    ::close(client);
}

std::string FaultServer::goodBody(const std::string& path) const
{
    if (isTimePath(path))
        return "{\"servertimestamp\": " + std::to_string(milliseconds.load()) + "}";
    if (isIconPath(path))
        return std::string(reinterpret_cast<const char*>(kIconPng), sizeof kIconPng);
    // Any other path gets the promotion list. The first game's icon URL points back at this
    // server, while the second game has none.
    return "{\"FeaturedGames\": [{\"AppID\": \"com.example.one\", \"Name\": \"One\", \"IconVersion\": \"1\", "
           "\"IconUrl\": \"" + url() + "/FeaturedGames/icons/one_1.png\", \"Price\": \"0.99\", \"IsNew\": \"1\"}, "
           "{\"AppID\": \"com.example.two\", \"Name\": \"Two\", \"IconVersion\": \"2\", \"Price\": \"2\"}]}";
}

std::string FaultServer::longList() const
{
    std::string list = "{\"FeaturedGames\": [";
    for (int i = 0; i < 66000; ++i) {
        const std::string n = std::to_string(i);
        list += std::string(i ? ", " : "") + "{\"AppID\": \"com.example.game" + n + "\", \"Name\": \"Game " + n
            + "\", \"IconVersion\": \"1\", \"Price\": \"0.99\", \"AppType\": \"2\", \"IsNew\": \"1\"}";
    }
    return list + "]}";
}

void FaultServer::answer(Connection& client, const std::string& path)
{
    const Mode now = mode;
    const std::string body = goodBody(path);
    const char* type = isIconPath(path) ? "image/png" : "text/plain";
    switch (now) {
    case Mode::Good:
    case Mode::Refuse: { // a connection accepted just before the listener closed
        std::string reply = header(200, "OK", body.size(), type) + body;
        client.sendAll(reply.data(), reply.size());
        return;
    }
    case Mode::Hang:
        while (!stopping && mode == Mode::Hang)
            std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
        return;
    case Mode::ServerError: {
        std::string reply = header(500, "Internal Server Error", 5, "text/plain") + "oops\n";
        client.sendAll(reply.data(), reply.size());
        return;
    }
    case Mode::Garbage: {
        std::string garbage = "<html>\x01\xff{\"servertimestamp\" 12]]";
        std::string reply = header(200, "OK", garbage.size(), type) + garbage;
        client.sendAll(reply.data(), reply.size());
        return;
    }
    case Mode::NoTimeField: {
        std::string other = isTimePath(path) ? "{\"time\": 1766480000000}" : "{\"Games\": []}";
        std::string reply = header(200, "OK", other.size(), type) + other;
        client.sendAll(reply.data(), reply.size());
        return;
    }
    case Mode::Huge: {
        // A well-formed document that would parse, if it were ever taken whole.
        std::string start = "{\"servertimestamp\": 1, \"FeaturedGames\": [], \"pad\": \"";
        std::string reply = header(200, "OK", kHugeBytes, type) + start;
        if (!client.sendAll(reply.data(), reply.size()))
            return;
        std::string pad(64 * 1024, 'x');
        for (size_t sent = start.size(); sent + pad.size() < kHugeBytes && !stopping; sent += pad.size()) {
            if (!client.sendAll(pad.data(), pad.size()))
                return;
        }
        client.sendAll("\"}", 2);
        return;
    }
    case Mode::Drip: {
        std::string reply = header(200, "OK", body.size(), type) + body;
        for (size_t i = 0; i < reply.size() && !stopping && mode == Mode::Drip; ++i) {
            if (!client.sendAll(&reply[i], 1))
                return;
            for (int wait = 0; wait < 1000 / kPollMs && !stopping && mode == Mode::Drip; ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
        }
        return;
    }
    case Mode::LongList: {
        std::string list = isTimePath(path) ? body : longList();
        std::string reply = header(200, "OK", list.size(), type) + list;
        client.sendAll(reply.data(), reply.size());
        return;
    }
    case Mode::ResetMidBody: {
        std::string reply = header(200, "OK", body.size() * 2 + 64, type) + body.substr(0, body.size() / 2);
        client.sendAll(reply.data(), reply.size());
        linger reset{1, 0};
        ::setsockopt(client.socket, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        return;
    }
    }
}
