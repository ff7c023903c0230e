// TestCertificates: a certificate authority made for this test process with the openssl
// command line, and a server certificate for 127.0.0.1 and localhost it signed; besides,
// the same server certificate signed by a stranger authority that nobody trusts. Made once,
// in a folder of their own that goes when the process ends. trustTestAuthority() tells the
// game's HTTP client to trust the test authority (besides the system's store), as the
// desktop host does with its own.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/network/HttpClient.h"
#include "support/RunProgram.h"

namespace testsupport {

struct TestCertificates {
    std::string folder;
    std::string authorityFile; // PEM of the trusted authority
    std::string authorityPem;
    std::string certificateFile; // 127.0.0.1, signed by it
    std::string keyFile;
    std::string strangerCertificateFile; // 127.0.0.1, signed by an authority nobody trusts
    std::string strangerKeyFile;
    std::string error; // empty when all were made

    bool ok() const { return error.empty(); }
};

namespace detail {

inline bool runOpenssl(const std::string& folder, std::vector<std::string> arguments, std::string& error)
{
    arguments.insert(arguments.begin(), "/usr/bin/openssl");
    const std::string log = folder + "/openssl.log";
    if (runProgram(arguments, log) == 0)
        return true;
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    error = "openssl " + arguments[1] + " failed: " + text.str();
    return false;
}

// An authority (a self-signed certificate that may sign others) and a server certificate
// for the loopback addresses signed by it; P-256 keys, which openssl makes in milliseconds.
inline bool makeAuthorityAndServer(const std::string& folder, const std::string& name, std::string& error)
{
    const std::string authority = folder + "/" + name + "-authority";
    const std::string server = folder + "/" + name + "-server";
    {
        std::ofstream extensions(server + ".ext");
        extensions << "subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n"
                      "keyUsage=digitalSignature\nextendedKeyUsage=serverAuth\n";
    }
    return runOpenssl(folder,
               {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                   authority + ".key", "-out", authority + ".pem", "-days", "3", "-subj", "/CN=" + name + " test authority",
                   "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign"},
               error)
        && runOpenssl(folder,
            {"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", server + ".key",
                "-out", server + ".csr", "-subj", "/CN=127.0.0.1"},
            error)
        && runOpenssl(folder,
            {"x509", "-req", "-in", server + ".csr", "-CA", authority + ".pem", "-CAkey", authority + ".key",
                "-CAcreateserial", "-days", "2", "-out", server + ".pem", "-extfile", server + ".ext"},
            error);
}

class CertificateFolder {
public:
    CertificateFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "jubilora-certs.XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            made.error = "cannot make a folder for the test certificates";
            return;
        }
        made.folder = pattern;
        if (!makeAuthorityAndServer(made.folder, "trusted", made.error)
            || !makeAuthorityAndServer(made.folder, "stranger", made.error))
            return;
        made.authorityFile = made.folder + "/trusted-authority.pem";
        made.certificateFile = made.folder + "/trusted-server.pem";
        made.keyFile = made.folder + "/trusted-server.key";
        made.strangerCertificateFile = made.folder + "/stranger-server.pem";
        made.strangerKeyFile = made.folder + "/stranger-server.key";
        std::ifstream in(made.authorityFile);
        std::stringstream pem;
        pem << in.rdbuf();
        made.authorityPem = pem.str();
    }
    ~CertificateFolder()
    {
        std::error_code ignored;
        if (!made.folder.empty())
            std::filesystem::remove_all(made.folder, ignored);
    }
    const TestCertificates& certificates() const { return made; }

private:
    TestCertificates made;
};

} // namespace detail

inline const TestCertificates& testCertificates()
{
    static detail::CertificateFolder folder;
    return folder.certificates();
}

/// The game's HTTP client trusts the test authority from now on; false when it was not made.
inline bool trustTestAuthority()
{
    const TestCertificates& made = testCertificates();
    return made.ok() && engine::HttpClient::getInstance()->setExtraCertificateAuthorities(made.authorityPem);
}

} // namespace testsupport
