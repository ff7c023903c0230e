// LoopbackCertificate: a certificate authority made for one session, and the certificate
// it signs for 127.0.0.1 and localhost, so that the loopback server speaks https like the
// real servers and the game checks it as it checks them: the game's HTTP client is told to
// trust this authority (besides the system's store), and nothing else is. Both live in
// memory only, with P-256 keys; a session makes its own in a millisecond.
#pragma once

#include <memory>
#include <string>

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

class LoopbackCertificate {
public:
    /// Null, with the reason in error, when OpenSSL cannot make one.
    static std::unique_ptr<LoopbackCertificate> make(std::string& error);
    ~LoopbackCertificate();
    LoopbackCertificate(const LoopbackCertificate&) = delete;
    LoopbackCertificate& operator=(const LoopbackCertificate&) = delete;

    /// The server's certificate and key, for the TLS server (which takes its own references).
    X509* serverCertificate() const { return server; }
    EVP_PKEY* serverKey() const { return serverPrivateKey; }
    /// The authority's certificate as PEM text, for the client that should trust it.
    const std::string& authorityPem() const { return authorityText; }

private:
    LoopbackCertificate() = default;

    EVP_PKEY* authorityKey = nullptr;
    X509* authority = nullptr;
    EVP_PKEY* serverPrivateKey = nullptr;
    X509* server = nullptr;
    std::string authorityText;
};
