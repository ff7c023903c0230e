// QVEncryptRC4: the RC4 stream cipher (no keystream discarded) with the cipher text
// carried as Base64, as the archive files store it.
#pragma once

#include <cstddef>

namespace engine {
class String;
}

namespace quenvale {

class QVEncryptRC4 {
public:
    /// The Base64 text of RC4(text) under key, each read up to its terminating zero
    /// (autoreleased); null when either is null or the key is empty.
    static engine::String* encrypt(const engine::String* text, const engine::String* key);
    /// RC4 of the Base64-decoded text, exactly the decrypted bytes (autoreleased); empty
    /// when the Base64 is broken, null when either argument is null or the key is empty.
    static engine::String* decrypt(const engine::String* text, const engine::String* key);

    /// Enciphers (or deciphers: it is its own inverse) length bytes in place.
    static void crypt(const unsigned char* key, size_t keyLength, unsigned char* data,
                      size_t length);

    QVEncryptRC4() = delete;
};

} // namespace quenvale
