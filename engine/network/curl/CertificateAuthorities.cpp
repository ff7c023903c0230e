/*
 * Turns PEM text into OpenSSL certificates that the object owns from construction to destruction,
 * and adds them to the store of whichever TLS context it is given.
 */
#include "engine/network/curl/CertificateAuthorities.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace engine {

CertificateAuthorities::CertificateAuthorities(const std::string& pem)
{
    // The BIO reads pem's own memory rather than a copy, so it must not outlive this call.
    BIO* input = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    if (!input)
        return;
    while (X509* certificate = PEM_read_bio_X509(input, nullptr, nullptr, nullptr))
        certificates.push_back(certificate);
    BIO_free(input);
    ERR_clear_error(); // the end of the text reads as an error
}

CertificateAuthorities::~CertificateAuthorities()
{
    for (void* certificate : certificates)
        X509_free(static_cast<X509*>(certificate));
}

void CertificateAuthorities::addTo(void* sslContext) const
{
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
    // The store takes its own reference to each certificate, so the destructor still frees only
    // this object's.
    for (void* certificate : certificates)
        X509_STORE_add_cert(store, static_cast<X509*>(certificate)); // a duplicate is harmless
    ERR_clear_error();
}

} // namespace engine
