// NginxServer: a real nginx started from the configuration shipped in deploy/nginx/, in a
// prefix folder of its own, on a free loopback port, over https with the certificate of the
// test run's own authority (support/TestCertificates.h), serving the promotion files
// written for that address; stopped and its folder removed when it goes.
#pragma once

#include <string>

#include <sys/types.h>

class NginxServer {
public:
    NginxServer();
    ~NginxServer();
    NginxServer(const NginxServer&) = delete;
    NginxServer& operator=(const NginxServer&) = delete;

    /// nginx on PATH or in the usual sbin folders; empty when it is not installed.
    static std::string findExecutable();

    /// Copies the configuration, writes the promotion files, starts nginx and waits until
    /// it answers. false, with the reason in getError(), when any step fails.
    bool start();
    /// Graceful stop: answers in flight finish and the access log is written out.
    void stop();
    /// Runs nginx's own check (-t) on the three files exactly as shipped, the site file
    /// too; its output goes to output. The server need not be started.
    bool checkShippedConfiguration(std::string& output);

    /// "https://127.0.0.1:PORT".
    std::string url() const;
    int port() const { return listeningPort; }
    const std::string& getPrefix() const { return prefix; }
    const std::string& getError() const { return error; }
    std::string accessLog() const;

private:
    bool prepareFolder(bool withSiteFile);
    bool launch(int port);
    bool waitUntilAnswering();

    std::string executable;
    std::string prefix;
    std::string error;
    int listeningPort = 0;
    pid_t pid = -1;
};
