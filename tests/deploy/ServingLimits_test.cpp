// The shipped nginx under a crowd and at its edges: a slowloris of thousands of connections
// that never finish their request leaves the time endpoint answering; every answer carries
// each added header once, a method the game never sends is told the allowed ones, and the
// lists go out as the compressed copies written beside them.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include "NginxServer.h"
#include "host/server/PromotionCatalog.h"
#include "support/TestCertificates.h"

namespace fs = std::filesystem;

namespace {

// Several thousand: far past what one worker of 1024 connections could hold.
constexpr int kSlowConnections = 4000;
// The descriptors the test itself needs beside the crowd.
constexpr rlim_t kSpareDescriptors = 256;
constexpr auto kConnectLimit = std::chrono::seconds(5);
// Far below the header time-out: the crowd stays open through the test.
constexpr auto kTrickleGap = std::chrono::milliseconds(200);
// Long enough for nginx to have taken in the whole crowd and any it closed opened again.
constexpr int kTrickleRounds = 5;

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A slowloris: connections that send the start of a request and then a byte now and then,
// never its end; one the server closes is opened again at once, as the attack does. Over
// TLS the start is that of a handshake (a record announcing a ClientHello of 512 bytes),
// which nginx waits for under the same header time-out.
class SlowCrowd {
public:
    SlowCrowd(int port, int count, bool tls)
        : start(tls ? std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11)
                    : std::string("GET /timestamp/default.asp HTTP/1.1\r\nHost: slow\r\nX-Slow: ")),
          trickleByte(tls ? '\0' : 'x')
    {
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        for (int i = 0; i < count; ++i)
            connections.push_back({open(), false});
        const auto end = std::chrono::steady_clock::now() + kConnectLimit;
        while (started() < connections.size() && std::chrono::steady_clock::now() < end) {
            for (Connection& one : connections)
                startRequest(one);
        }
    }
    ~SlowCrowd()
    {
        for (const Connection& one : connections)
            close(one.fd);
    }
    SlowCrowd(const SlowCrowd&) = delete;
    SlowCrowd& operator=(const SlowCrowd&) = delete;

    /// One more byte of the header on every connection, which nginx then has read from each
    /// one it holds and can no longer drop as idle to make room; a closed one is replaced.
    void trickle()
    {
        for (Connection& one : connections) {
            if (one.requested && closedByServer(one.fd, trickleByte)) {
                close(one.fd);
                one = {open(), false};
                reopened += 1;
            }
            startRequest(one);
        }
        std::this_thread::sleep_for(kTrickleGap);
    }

    size_t started() const
    {
        return size_t(
            std::count_if(connections.begin(), connections.end(), [](const Connection& one) { return one.requested; }));
    }
    int reopened = 0;

private:
    struct Connection {
        int fd;
        bool requested;
    };

    int open() const
    {
        int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        // Non-blocking: a server that no longer accepts must not hang the test in connect().
        connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        return fd;
    }

    static bool closedByServer(int fd, char next)
    {
        char byte;
        if (recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0)
            return true;
        return send(fd, &next, 1, MSG_NOSIGNAL | MSG_DONTWAIT) < 0 && errno != EAGAIN && errno != EWOULDBLOCK;
    }

    void startRequest(Connection& one) const
    {
        pollfd writable{one.fd, POLLOUT, 0};
        if (!one.requested && poll(&writable, 1, 0) == 1 && (writable.revents & POLLOUT)
            && send(one.fd, start.data(), start.size(), MSG_NOSIGNAL) == ssize_t(start.size()))
            one.requested = true;
    }

    const std::string start;
    const char trickleByte;
    sockaddr_in address{};
    std::vector<Connection> connections;
};

class ServingLimits : public ::testing::Test {
protected:
    void SetUp() override
    {
        // nginx inherits the limit: both ends of the crowd need a descriptor per connection.
        rlimit limit{};
        getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
        descriptors = limit.rlim_cur;
        ASSERT_TRUE(nginx.start()) << nginx.getError();
    }

    int port() const { return std::stoi(nginx.url().substr(nginx.url().rfind(':') + 1)); }

    /// A client of the server's address, whichever scheme it speaks. These tests look at
    /// limits and headers; which certificates the game trusts is the time tests' concern.
    std::unique_ptr<httplib::Client> client() const
    {
        auto made = std::make_unique<httplib::Client>(nginx.url());
        // nginx's certificate is checked against the authority this test run made.
        made->set_ca_cert_path(testsupport::testCertificates().authorityFile.c_str());
        made->enable_server_certificate_verification(true);
        made->set_connection_timeout(3);
        made->set_read_timeout(3);
        return made;
    }

    rlim_t descriptors = 0;
    NginxServer nginx;
};

} // namespace

TEST_F(ServingLimits, ASlowlorisOfThousandsOfConnectionsLeavesTheTimeEndpointAnswering)
{
    // The crowd and nginx's side of it share this machine's descriptor limit.
    int crowd = int(std::min<rlim_t>(kSlowConnections, descriptors / 2 - kSpareDescriptors));
    ASSERT_GE(crowd, 2000) << "the descriptor limit (" << descriptors << ") leaves no room for a crowd";
    SlowCrowd slow(port(), crowd, nginx.url().rfind("https:", 0) == 0);
    EXPECT_GE(slow.started(), size_t(crowd) * 9 / 10) << "the crowd did not get through to nginx";
    for (int round = 0; round < kTrickleRounds; ++round)
        slow.trickle();

    auto http = client();
    for (int request = 0; request < 3; ++request) {
        httplib::Result result = http->Get("/timestamp/default.asp");
        ASSERT_TRUE(result) << "no answer with " << slow.started() << " slow connections open, " << slow.reopened
                            << " of them opened again after nginx closed them";
        EXPECT_EQ(result->status, 200);
        EXPECT_EQ(result->body.rfind("{\"servertimestamp\": ", 0), 0u) << result->body;
        slow.trickle();
    }
}

TEST_F(ServingLimits, EveryAnswerCarriesEachAddedHeaderOnceAndRefusedMethodsAreToldTheAllowedOnes)
{
    const std::string icon = PromotionCatalog::iconPath(PromotionCatalog::games().front());
    struct Case {
        const char* method;
        std::string path;
        httplib::Headers headers;
        int status;
        const char* type; // exact; empty for any
    };
    const Case cases[] = {
        {"GET", "/timestamp/default.asp", {}, 200, "application/json"},
        {"GET", "/adv/ws.do?action=getServerTimeStamp", {}, 200, "application/json"},
        {"GET", "/FeaturedGames/Featured-Android.txt", {{"Accept-Encoding", "gzip"}}, 200, "text/plain; charset=utf-8"},
        {"GET", icon, {}, 200, "image/png"},
        // A range past the end, and one inside: both the whole file, never a 416 or a part.
        {"GET", icon, {{"Range", "bytes=999999999-"}}, 200, "image/png"},
        {"GET", "/FeaturedGames/Featured-iPhone.txt", {{"Range", "bytes=0-9"}}, 200, "text/plain; charset=utf-8"},
        {"GET", "/nothing-here", {}, 404, ""},
        {"POST", "/timestamp/default.asp", {}, 405, ""},
        {"PUT", "/FeaturedGames/Featured-Android.txt", {}, 405, ""},
    };
    auto http = client();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.path);
        httplib::Request request;
        request.method = c.method;
        request.path = c.path;
        request.headers = c.headers;
        httplib::Result result = http->send(request);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, c.status);
        if (*c.type != '\0') {
            EXPECT_EQ(result->get_header_value("Content-Type"), c.type);
        }
        for (const char* header : {"X-Content-Type-Options", "X-Frame-Options", "Content-Security-Policy",
                 "Referrer-Policy", "Cache-Control"})
            EXPECT_EQ(result->get_header_value_count(header), 1u) << header;
        EXPECT_EQ(result->get_header_value("Allow"), c.status == 405 ? "GET, HEAD" : "");
        EXPECT_EQ(result->get_header_value_count("Allow"), c.status == 405 ? 1u : 0u);
    }
}

TEST_F(ServingLimits, ListsGoOutAsTheCompressedCopiesWrittenBesideThem)
{
    for (const char* list : PromotionCatalog::kListPaths) {
        SCOPED_TRACE(list);
        const fs::path file = fs::path(nginx.getPrefix()) / "promo" / (list + 1);
        std::string precompressed = readFile(file.string() + ".gz");
        ASSERT_FALSE(precompressed.empty());
        httplib::Result result = client()->Get(list, {{"Accept-Encoding", "gzip"}});
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200);
        EXPECT_EQ(result->get_header_value("Content-Encoding"), "gzip");
        EXPECT_EQ(result->get_header_value("Vary"), "Accept-Encoding");
        // Compressed on the fly, an answer would be chunked, of no length known ahead.
        EXPECT_EQ(result->get_header_value("Content-Length"), std::to_string(precompressed.size()));
        EXPECT_EQ(result->body, readFile(file)) << "the client unpacks it to the list";
    }
}
