#include "formats/QVEncryptRC4.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "formats/QVBase64Encode.h"

namespace quenvale {

namespace {

// The state is kept as 32-bit words: byte-sized entries make every swap a partial-word
// store that the next load has to wait for.
using Rc4State = uint32_t[256];

void scheduleKey(Rc4State& state, const unsigned char* key, size_t keyLength)
{
    for (uint32_t n = 0; n < 256; ++n)
        state[n] = n;
    uint8_t j = 0;
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t value = state[n];
        j = static_cast<uint8_t>(j + value + key[n % keyLength]);
        state[n] = state[j];
        state[j] = value;
    }
}

// One keystream byte; the indices wrap at 256 by being bytes.
inline uint32_t nextKeyByte(Rc4State& state, uint8_t i, uint8_t& j)
{
    uint32_t a = state[i];
    j = static_cast<uint8_t>(j + a);
    uint32_t b = state[j];
    state[i] = b;
    state[j] = a;
    return state[static_cast<uint8_t>(a + b)];
}

// The key's length in bytes, or 0 when there is nothing to work on. An empty key (or one
// that starts with a zero byte) has no keystream: the result is null, as for a missing one.
size_t usableKeyLength(const engine::String* text, const engine::String* key)
{
    if (!text || !key)
        return 0;
    size_t length = std::strlen(key->getCString());
    if (length == 0)
        engine::log("QVEncryptRC4 refuses an empty key");
    return length;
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
    uint8_t i = 0;
    uint8_t j = 0;
    size_t n = 0;
    // Eight keystream bytes make one word, so the data is read and written a word at a
    // time; the unrolled steps let the next step's load start before this one's swap.
    for (; n + 8 <= length; n += 8) {
        uint64_t stream = 0;
#pragma GCC unroll 8
        for (int k = 0; k < 8; ++k)
            stream |= uint64_t{nextKeyByte(state, static_cast<uint8_t>(i + k + 1), j)} << (8 * k);
        i = static_cast<uint8_t>(i + 8);
        uint64_t word;
        std::memcpy(&word, data + n, 8);
        word ^= stream;
        std::memcpy(data + n, &word, 8);
    }
    for (; n < length; ++n) {
        i = static_cast<uint8_t>(i + 1);
        data[n] ^= static_cast<unsigned char>(nextKeyByte(state, i, j));
    }
}

engine::String* QVEncryptRC4::encrypt(const engine::String* text, const engine::String* key)
{
    size_t keySize = usableKeyLength(text, key);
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
    size_t keySize = usableKeyLength(text, key);
    if (keySize == 0)
        return nullptr;
    unsigned char* decoded = nullptr;
    size_t length = QVBase64Encode::decode(text->getCString(), &decoded);
    std::unique_ptr<unsigned char[]> owned(decoded);
    if (!decoded)
        return engine::String::create("");
    crypt(reinterpret_cast<const unsigned char*>(key->getCString()), keySize, decoded, length);
    return engine::String::create(std::string(reinterpret_cast<const char*>(decoded), length));
}

} // namespace quenvale
