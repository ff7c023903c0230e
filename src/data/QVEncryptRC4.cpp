/*
 * Enciphers text with RC4 and wraps the result in Base64, or undoes both in reverse order. encrypt
 * and decrypt check their arguments, then hand a buffer of their own to crypt, which changes it in
 * place. crypt builds a new Rc4State on each call, so running it twice with one key restores the
 * bytes. scheduleKey must fill the state before nextKeyByte draws from it.
 */
#include "data/QVEncryptRC4.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "data/QVBase64Encode.h"
#include "engine/base/Assert.h"
#include "engine/base/String.h"

namespace quenvale {

namespace {

// The state is kept as 32-bit words: byte-sized entries make every swap a partial-word
// store that the next load has to wait for.
struct Rc4State {
    // A permutation of 0 to 255: scheduleKey sets it up and later steps only swap entries, so a
    // value always fits a byte.
    uint32_t s[256];
    uint32_t i = 0;
    uint32_t j = 0;
};

void scheduleKey(Rc4State& state, const unsigned char* key, size_t keyLength)
{
    for (uint32_t n = 0; n < 256; ++n)
        state.s[n] = n;
    uint32_t j = 0;
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t value = state.s[n];
        // The modulus repeats a short key, so keyLength must not be zero. In the first round a key
        // byte of 5 makes j 5, and s[0] and s[5] trade values.
        j = (j + value + key[n % keyLength]) & 0xFF;
        state.s[n] = state.s[j];
        state.s[j] = value;
    }
}

inline uint32_t nextKeyByte(Rc4State& state)
{
    state.i = (state.i + 1) & 0xFF;
    uint32_t a = state.s[state.i];
    state.j = (state.j + a) & 0xFF;
    uint32_t b = state.s[state.j];
    state.s[state.i] = b;
    state.s[state.j] = a;
    return state.s[(a + b) & 0xFF];
}

size_t keyLength(const engine::String* key)
{
    return std::strlen(key->getCString());
}

} // namespace

void QVEncryptRC4::crypt(const unsigned char* key, size_t keyLength, unsigned char* data,
                         size_t length)
{
    ENGINE_ASSERT(keyLength > 0);
    if (keyLength == 0)
        return;
    Rc4State state;
    scheduleKey(state, key, keyLength);
    size_t n = 0;
    // Eight key bytes make one word, so the data is read and written a word at a time.
    for (; n + 8 <= length; n += 8) {
        uint64_t stream = 0;
        // The first key byte takes the lowest eight bits, which little-endian memory puts at
        // data[n], in step with the byte loop below. Thirteen bytes take one word, then five
        // single steps.
        for (int k = 0; k < 8; ++k)
            stream |= uint64_t{nextKeyByte(state)} << (8 * k);
        uint64_t word;
        std::memcpy(&word, data + n, 8);
        word ^= stream;
        std::memcpy(data + n, &word, 8);
    }
    for (; n < length; ++n)
        data[n] ^= static_cast<unsigned char>(nextKeyByte(state));
}

engine::String* QVEncryptRC4::encrypt(const engine::String* text, const engine::String* key)
{
    if (!text || !key)
        return nullptr;
    size_t keySize = keyLength(key);
    ENGINE_ASSERT(keySize > 0);
    if (keySize == 0)
        return nullptr;
    std::string data(text->getCString());
    auto* bytes = reinterpret_cast<unsigned char*>(&data[0]);
    crypt(reinterpret_cast<const unsigned char*>(key->getCString()), keySize, bytes, data.size());
    std::string encoded;
    QVBase64Encode::encodeInto(bytes, data.size(), encoded);
    return engine::String::create(encoded);
}

engine::String* QVEncryptRC4::decrypt(const engine::String* text, const engine::String* key)
{
    if (!text || !key)
        return nullptr;
    size_t keySize = keyLength(key);
    ENGINE_ASSERT(keySize > 0);
    if (keySize == 0)
        return nullptr;
    unsigned char* decoded = nullptr;
    size_t length = QVBase64Encode::decode(text->getCString(), &decoded);
    std::unique_ptr<unsigned char[]> owned(decoded);
    if (!decoded)
        return engine::String::create("");
    crypt(reinterpret_cast<const unsigned char*>(key->getCString()), keySize, decoded, length);
    // The length is passed because deciphered bytes may include zeros, which would end a C string
    // early.
    return engine::String::create(std::string(reinterpret_cast<const char*>(decoded), length));
}

} // namespace quenvale
