/*
 * Builds a two-level chain with OpenSSL: a self-signed authority, then a server certificate signed
 * with the authority's key. LoopbackCertificate::make runs the steps in that order, because the
 * second certificate takes its issuer name, key identifier and signature from the first. Each
 * handle goes into the object as soon as it exists, so an early return lets the destructor free
 * whatever was made.
 */
#include "host/server/LoopbackCertificate.h"

#include <openssl/bio.h>
#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

constexpr long kValidBeforeSeconds = 3600; // a machine clock a little behind still accepts it
// Counted from now, not from the start of validity: 30 * 86400 = 2592000 seconds ahead, plus the
// 3600 behind.
constexpr long kValidSeconds = 30L * 86400;

std::string openSslError(const char* step)
{
    // Reports the oldest queued error and drops the rest, so that a later failure does not show a
    // stale reason.
    char text[256] = {};
    ERR_error_string_n(ERR_get_error(), text, sizeof text);
    ERR_clear_error();
    return std::string(step) + ": " + text;
}

bool addExtension(X509* certificate, X509* issuer, int nid, const char* value)
{
    // The context lets values such as "hash" and "keyid" be computed from the subject's and
    // issuer's certificates.
    X509V3_CTX context;
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension)
        return false;
    // X509_add_ext stores a copy, so the extension is freed here whether or not it was added.
    const bool added = X509_add_ext(certificate, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

// A certificate for key named commonName, signed by issuerKey as issuer (itself when null).
X509* makeCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey,
    const std::vector<std::pair<int, const char*>>& extensions)
{
    X509* certificate = X509_new();
    if (!certificate)
        return nullptr;
    unsigned char serial[8];
    bool ok = RAND_bytes(serial, sizeof serial) == 1;
    // Clearing the top bit turns a first byte of 0xff into 0x7f.
    serial[0] &= 0x7f; // a positive serial number
    uint64_t number = 0;
    for (unsigned char byte : serial)
        number = number << 8 | byte;
    // Version numbers count from zero, so 2 means X.509 v3, which extensions require. The subject
    // name is set before the issuer name, since a self-signed certificate copies its own.
    ok = ok && X509_set_version(certificate, 2) == 1
        && ASN1_INTEGER_set_uint64(X509_get_serialNumber(certificate), number) == 1
        && X509_gmtime_adj(X509_getm_notBefore(certificate), -kValidBeforeSeconds)
        && X509_gmtime_adj(X509_getm_notAfter(certificate), kValidSeconds)
        && X509_set_pubkey(certificate, key) == 1
        && X509_NAME_add_entry_by_txt(X509_get_subject_name(certificate), "CN", MBSTRING_ASC,
               reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0) == 1
        && X509_set_issuer_name(certificate, X509_get_subject_name(issuer ? issuer : certificate)) == 1;
    // Runs after the public key is set, because the "hash" identifier is computed from it.
    for (const auto& [nid, value] : extensions)
        ok = ok && addExtension(certificate, issuer ? issuer : certificate, nid, value);
    // Signing comes last: the signature covers every field and extension above.
    ok = ok && X509_sign(certificate, issuerKey ? issuerKey : key, EVP_sha256()) > 0;
    if (!ok) {
        X509_free(certificate);
        return nullptr;
    }
    return certificate;
}

} // namespace

std::unique_ptr<LoopbackCertificate> LoopbackCertificate::make(std::string& error)
{
    std::unique_ptr<LoopbackCertificate> made(new LoopbackCertificate());
    made->authorityKey = EVP_EC_gen("P-256");
    made->serverPrivateKey = EVP_EC_gen("P-256");
    if (!made->authorityKey || !made->serverPrivateKey) {
        error = openSslError("making a key");
        return nullptr;
    }
    made->authority = makeCertificate(made->authorityKey, "Jubilora loopback authority", nullptr, nullptr,
        {{NID_basic_constraints, "critical,CA:TRUE"}, {NID_key_usage, "critical,keyCertSign,cRLSign"},
            {NID_subject_key_identifier, "hash"}});
    if (!made->authority) {
        error = openSslError("making the authority");
        return nullptr;
    }
    // Clients that connect by address match the IP entry of the alternative names, not the common
    // name.
    made->server = makeCertificate(made->serverPrivateKey, "127.0.0.1", made->authority, made->authorityKey,
        {{NID_basic_constraints, "critical,CA:FALSE"}, {NID_key_usage, "critical,digitalSignature"},
            {NID_ext_key_usage, "serverAuth"}, {NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
            {NID_authority_key_identifier, "keyid"}});
    if (!made->server) {
        error = openSslError("making the server certificate");
        return nullptr;
    }
    BIO* text = BIO_new(BIO_s_mem());
    if (!text || PEM_write_bio_X509(text, made->authority) != 1) {
        // BIO_free accepts null, so one branch serves both failures.
        BIO_free(text);
        error = openSslError("writing the authority");
        return nullptr;
    }
    char* data = nullptr;
    const long length = BIO_get_mem_data(text, &data);
    // The BIO owns data, so the text is copied before the BIO is freed.
    made->authorityText.assign(data, size_t(length));
    BIO_free(text);
    return made;
}

LoopbackCertificate::~LoopbackCertificate()
{
    X509_free(server);
    EVP_PKEY_free(serverPrivateKey);
    X509_free(authority);
    EVP_PKEY_free(authorityKey);
}
