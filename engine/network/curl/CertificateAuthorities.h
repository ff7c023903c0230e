// CertificateAuthorities: certificates read once from PEM text, added to the trust store of
// each TLS connection that should trust them besides the system's. Read-only after it is
// made, so the worker's transfers share one.
#pragma once

#include <string>
#include <vector>

namespace engine {

class CertificateAuthorities {
public:
    /// Every certificate in pem; text that is not a certificate is skipped.
    explicit CertificateAuthorities(const std::string& pem);
    ~CertificateAuthorities();
    CertificateAuthorities(const CertificateAuthorities&) = delete;
    CertificateAuthorities& operator=(const CertificateAuthorities&) = delete;

    bool empty() const { return certificates.empty(); }
    /// Adds them to the store of sslContext (an OpenSSL SSL_CTX).
    void addTo(void* sslContext) const;

private:
    std::vector<void*> certificates;
};

} // namespace engine
