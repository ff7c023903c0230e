/*
 * Checks the RC4 cipher at two levels: the raw routine, which changes bytes in place, and the
 * String interface, which wraps the cipher bytes in Base64. The raw routine is compared with
 * published vectors, and the String interface is then tied to the same vectors and to round trips.
 * Null arguments and empty keys give null, while text that is not valid Base64 gives an empty
 * String, and callers can tell the two apart.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Assert.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "formats/QVBase64Encode.h"
#include "formats/QVEncryptRC4.h"

using namespace engine;
using namespace quenvale;

namespace {

std::string toHex(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    // The unsigned type matters: with a signed char, bytes above 0x7F would give negative indexes
    // into the digits.
    for (unsigned char byte : bytes) {
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

// Takes the data by value because crypt overwrites its buffer. RC4 combines the data with a
// keystream by XOR, so the same call both enciphers and deciphers.
std::string rc4(const std::string& key, std::string data)
{
    QVEncryptRC4::crypt(reinterpret_cast<const unsigned char*>(key.data()), key.size(),
                        reinterpret_cast<unsigned char*>(&data[0]), data.size());
    return data;
}

class QVEncryptRC4Test : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::getInstance()->drain(); }
};

} // namespace

TEST_F(QVEncryptRC4Test, MatchesTheStandardCipher)
{
    struct Vector {
        const char* key;
        const char* plain;
        const char* cipherHex;
    };
    const Vector vectors[] = {
        {"Key", "Plaintext", "BBF316E8D940AF0AD3"},
        {"Wiki", "pedia", "1021BF0420"},
        {"Secret", "Attack at dawn", "459448701A190F4FA514250A38D4"},
    };
    for (const Vector& vector : vectors)
        EXPECT_EQ(toHex(rc4(vector.key, vector.plain)), vector.cipherHex) << vector.key;
}

TEST_F(QVEncryptRC4Test, EncryptGivesBase64AndDecryptRestoresTheText)
{
    String* key = String::create("Secret");
    // The same bytes as the third vector above, now as Base64: 45 A0 1F becomes "RaAf".
    EXPECT_EQ(QVEncryptRC4::encrypt(String::create("Attack at dawn"), key)->getString(),
              "RaAfZF/DWzg1UlRLm/U=");

    std::string json = "{\"CoinsCount\":1200,\"name\":\"\xe6\xb0\xb4\xe6\x9e\x9c\"}";
    // Brings the text to more than 256 bytes, so the cipher's index runs past the end of its
    // 256-byte state and wraps round.
    for (int i = 0; i < 40; ++i)
        json += "{\"pad\":" + std::to_string(i) + "}";
    String* cipher = QVEncryptRC4::encrypt(String::create(json), key);
    EXPECT_EQ(QVEncryptRC4::decrypt(cipher, key)->getString(), json);
    // A key that differs in its last letter still gives a String, not null, but with other
    // content.
    EXPECT_NE(QVEncryptRC4::decrypt(cipher, String::create("Secres"))->getString(), json);
}

TEST_F(QVEncryptRC4Test, BadArgumentsGiveNullOrEmpty)
{
    String* key = String::create("k");
    EXPECT_EQ(QVEncryptRC4::encrypt(nullptr, key), nullptr);
    EXPECT_EQ(QVEncryptRC4::encrypt(String::create("x"), nullptr), nullptr);
    EXPECT_EQ(QVEncryptRC4::decrypt(nullptr, key), nullptr);
    {
        // An empty key has no keystream: refused like a missing one, and the process goes
        // on (assertions stay fatal here). A key is read up to its first zero byte.
        LogCapture capture;
        for (const std::string& empty : {std::string(), std::string("\0k", 2)}) {
            EXPECT_EQ(QVEncryptRC4::encrypt(String::create("x"), String::create(empty)), nullptr);
            // "eA==" is valid Base64 for one byte, so the null here comes from the key and not
            // from the text.
            EXPECT_EQ(QVEncryptRC4::decrypt(String::create("eA=="), String::create(empty)), nullptr);
        }
        EXPECT_TRUE(capture.contains("empty key"));
    }
    // Broken Base64 deciphers to nothing rather than to noise.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // One character before the padding makes the Base64 decoder fail and print to both output
    // streams, hence the two captures.
    EXPECT_EQ(QVEncryptRC4::decrypt(String::create("A="), key)->getString(), "");
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    // Decrypted bytes are kept exactly, zeros included.
    std::string withZero("a\0b", 3);
    // Enciphers with the raw helper and wraps the result by hand, so the zero byte is put to
    // decrypt alone. "k" is the same key as the String above.
    std::string encrypted = rc4("k", withZero);
    String* base64 = QVBase64Encode::encode(
        reinterpret_cast<const unsigned char*>(encrypted.data()), encrypted.size());
    EXPECT_EQ(QVEncryptRC4::decrypt(base64, key)->getString(), withZero);
}
