#include "NginxServer.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host/server/PromoLayout.h"
#include "support/RunProgram.h"
#include "support/TestCertificates.h"

namespace fs = std::filesystem;

namespace {

// Further attempts are made just for a port already in use; any other failure ends start() at
// once.
constexpr int kLaunchAttempts = 5;
constexpr auto kStartLimit = std::chrono::seconds(10);
constexpr auto kStopLimit = std::chrono::seconds(10);

// A file that cannot be opened gives an empty string, so a log not written yet needs no special
// case.
std::string readFile(const fs::path& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Port and address go in network byte order. Port 0 asks the system to choose a free port when
// bound.
sockaddr_in loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

/// A port no one listens on now; nginx binds it a moment later, so another program may
/// take it first, which start() survives by trying again.
int freePort()
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    int port = 0;
    // After binding to port 0, getsockname() tells which port was chosen. If either call fails,
    // the result is 0.
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    // The port has to be given up here, or nginx could not bind it.
    close(fd);
    return port;
}

// Connects and closes without sending a request; a completed connection is enough to show that
// something listens.
bool accepts(int port)
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(port);
    bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

} // namespace

NginxServer::NginxServer() : executable(findExecutable()) {}

NginxServer::~NginxServer()
{
    // The server goes first, as it still writes logs into the folder removed next. The error code
    // form of remove_all() reports failure without throwing out of the destructor.
    stop();
    if (!prefix.empty()) {
        std::error_code ignored;
        fs::remove_all(prefix, ignored);
    }
}

std::string NginxServer::findExecutable()
{
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The sbin folders are added because the PATH of an ordinary user often leaves them out.
    std::istringstream folders(path + ":/usr/sbin:/usr/local/sbin:/sbin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        // An empty entry in PATH means the current folder.
        fs::path candidate = fs::path(folder.empty() ? "." : folder) / "nginx";
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
    }
    return {};
}

std::string NginxServer::url() const
{
    return "https://127.0.0.1:" + std::to_string(listeningPort);
}

// Still readable after stop(), since the destructor and not stop() removes the prefix folder.
std::string NginxServer::accessLog() const
{
    return readFile(fs::path(prefix) / "logs/access.log");
}

bool NginxServer::start()
{
    if (executable.empty()) {
        error = "nginx is not installed; scripts/deps installs it (Debian's nginx-light)";
        return false;
    }
    if (!prepareFolder(false))
        return false;
    for (int attempt = 0; attempt < kLaunchAttempts; ++attempt) {
        if (launch(freePort()) && waitUntilAnswering())
            return true;
        // Ends a child that runs but did not answer, so no process is left from this attempt; does
        // nothing if the child was already collected.
        stop();
        if (error.find("Address already in use") == std::string::npos)
            return false;
    }
    return false;
}

bool NginxServer::prepareFolder(bool withSiteFile)
{
    std::string pattern = (fs::temp_directory_path() / "jubilora-nginx-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        error = "cannot make a prefix folder from " + pattern;
        return false;
    }
    prefix = pattern;
    // Started by root, nginx runs its workers as nobody, who must reach the files.
    chmod(prefix.c_str(), 0755);
    const fs::path root(prefix);
    std::error_code failed;
    for (const char* folder : {"conf", "conf/tls", "logs", "temp"})
        fs::create_directories(root / folder, failed);
    // The certificate the shipped site file names, made by this test run.
    const testsupport::TestCertificates& made = testsupport::testCertificates();
    if (!made.ok()) {
        error = made.error;
        return false;
    }
    if (!failed)
        fs::copy_file(made.certificateFile, root / "conf/tls/jubilora.crt", failed);
    if (!failed)
        fs::copy_file(made.keyFile, root / "conf/tls/jubilora.key", failed);
    std::vector<const char*> files = {"nginx.conf", "jubilora.conf"};
    if (withSiteFile)
        files.push_back("jubilora-site.conf");
    for (const char* file : files) {
        if (!failed)
            fs::copy_file(fs::path(JUBILORA_NGINX_CONFIG_DIR) / file, root / "conf" / file, failed);
    }
    if (failed)
        error = "cannot copy the configuration into " + prefix + ": " + failed.message();
    return !failed;
}

bool NginxServer::checkShippedConfiguration(std::string& output)
{
    if (executable.empty() || !prepareFolder(true)) {
        output = executable.empty() ? "nginx is not installed" : error;
        return false;
    }
    std::string log = (fs::path(prefix) / "logs/check.txt").string();
    // nginx takes the relative -c path from the prefix, so it reads the copies made above.
    int code = runProgram({executable, "-t", "-p", prefix + "/", "-c", "conf/nginx.conf"}, log);
    output = readFile(log);
    return code == 0;
}

bool NginxServer::launch(int newPort)
{
    listeningPort = newPort;
    const fs::path root(prefix);
    // Only where it listens and where the files are differ from the shipped site file.
    std::ofstream(root / "conf/jubilora-site.conf")
        << "listen 127.0.0.1:" << listeningPort << " ssl;\nroot " << (root / "promo").string()
        << ";\nssl_certificate tls/jubilora.crt;\nssl_certificate_key tls/jubilora.key;\n";
    if (!PromoLayout::write((root / "promo").string(), url(), "store.example")) {
        error = "cannot write the promotion files";
        return false;
    }
    std::string output = (root / "logs/output.txt").string();
    pid = fork();
    if (pid == 0) {
        // nginx must not outlive a test that dies.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, 1);
        dup2(fd, 2);
        std::string prefixArgument = prefix + "/";
        execl(executable.c_str(), executable.c_str(), "-p", prefixArgument.c_str(), "-c", "conf/nginx.conf", "-g",
            "daemon off;", static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0)
        error = "cannot start nginx";
    return pid > 0;
}

bool NginxServer::waitUntilAnswering()
{
    // The pid file is written after the listening sockets are bound: a connection that
    // succeeds before it might be another program's.
    const fs::path pidFile = fs::path(prefix) / "logs/nginx.pid";
    const auto end = std::chrono::steady_clock::now() + kStartLimit;
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            error = "nginx stopped at start: " + readFile(fs::path(prefix) / "logs/output.txt")
                + readFile(fs::path(prefix) / "logs/error.log");
            return false;
        }
        if (fs::exists(pidFile) && accepts(listeningPort))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    error = "nginx did not answer on port " + std::to_string(listeningPort) + " within 10 s";
    return false;
}

void NginxServer::stop()
{
    if (pid <= 0)
        return;
    // SIGQUIT is nginx's graceful shutdown signal; SIGTERM would cut off answers in flight.
    kill(pid, SIGQUIT);
    const auto end = std::chrono::steady_clock::now() + kStopLimit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            // After ten seconds the process is killed, and the blocking wait collects it so that
            // no zombie remains.
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pid = -1;
}
