// trustingClient: an https client of a loopback server that checks the server's certificate
// against that server's own authority, as the game does.
#pragma once

#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>

#include "host/server/LoopbackServer.h"

inline std::unique_ptr<httplib::SSLClient> trustingClient(const LoopbackServer& server)
{
    auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", server.getPort());
    const std::string pem = server.getAuthorityPem();
    X509_STORE* store = X509_STORE_new();
    BIO* text = BIO_new_mem_buf(pem.data(), int(pem.size()));
    if (X509* authority = PEM_read_bio_X509(text, nullptr, nullptr, nullptr)) {
        X509_STORE_add_cert(store, authority);
        X509_free(authority);
    }
    BIO_free(text);
    client->set_ca_cert_store(store); // the client owns it from here
    client->enable_server_certificate_verification(true);
    return client;
}
