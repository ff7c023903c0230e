/*
 * Checks the Base64 encoder and decoder against known pairs, against each other, and on damaged
 * text. Two helpers turn the pointer-and-length interface into std::string values, so the tests
 * compare plain strings, and a refused decode shows as a marker text that differs from an empty
 * result. The fixture drains the autorelease pool after each test, so a String pointer must not be
 * kept from one test to the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/String.h"
#include "formats/QVBase64Encode.h"

using namespace engine;
using namespace quenvale;

namespace {

std::string encode(const std::string& bytes)
{
    return QVBase64Encode::encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size())
        ->getString();
}

// The decoded bytes, or "<failed>" when the decoder gave no buffer.
std::string decode(const char* text)
{
    unsigned char* bytes = nullptr;
    // Starts away from zero so that a decoder which fails without writing the length is caught by
    // the check below.
    size_t length = 99;
    size_t returned = QVBase64Encode::decode(text, &bytes, &length);
    // The buffer belongs to the caller and is released with delete[]; taking it over here covers
    // both return paths.
    std::unique_ptr<unsigned char[]> owned(bytes);
    EXPECT_EQ(returned, length) << text;
    // Null means failure, not empty output: decoding "" must still give a buffer, with length 0.
    if (!bytes) {
        EXPECT_EQ(length, 0u);
        return "<failed>";
    }
    return std::string(reinterpret_cast<const char*>(bytes), length);
}

class QVBase64EncodeTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::getInstance()->drain(); }
};

} // namespace

TEST_F(QVBase64EncodeTest, EncodesWithPaddingAndNoLineBreaks)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},           {"f", "Zg=="},         {"fo", "Zm8="},
        {"foo", "Zm9v"},    {"foob", "Zm9vYg=="},  {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"}, {"\xff\xfe\xfd", "//79"},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(encode(entry.first), entry.second) << entry.first;
        EXPECT_EQ(decode(entry.second), entry.first) << entry.second;
    }
    // 100 bytes make 34 groups, so 136 characters, longer than the 76-character lines of MIME
    // Base64.
    std::string long_(100, 'x');
    EXPECT_EQ(encode(long_).find('\n'), std::string::npos);
}

TEST_F(QVBase64EncodeTest, EveryByteAndLengthRoundTrips)
{
    std::string bytes;
    // 7 is odd, so i * 7 passes through all 256 byte values in each block of 256; adding i / 256
    // shifts each block by one, so the three blocks differ.
    for (int i = 0; i < 256 * 3; ++i)
        bytes += static_cast<char>((i * 7 + i / 256) & 0xFF);
    // The lengths leave remainders 0, 1 and 2 when divided by 3, for both short and long input.
    for (size_t length : {1u, 2u, 3u, 4u, 5u, 31u, 32u, 33u, 767u, 768u}) {
        std::string part = bytes.substr(0, length);
        EXPECT_EQ(decode(encode(part).c_str()), part) << length;
    }
}

TEST_F(QVBase64EncodeTest, DecodingSkipsStrangersAndStopsAtPadding)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Zm9v\nYmFy", "foobar"},
        {" Zm 9v\r\nYm\tFy ", "foobar"},
        {"Zm9v*YmFy!", "foobar"},
        {"Zg==Zm9v", "f"},
        {"Zm8=trailing", "fo"},
        {"Zm9vYg", "foo"},   // a cut-short group without padding is dropped
        {"Zm9vY", "foo"},
        {"", ""},
        {"====", ""},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(decode(entry.first), entry.second) << entry.first;
}

TEST_F(QVBase64EncodeTest, OneCharacterBeforePaddingIsAnError)
{
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    // "Zm9v" decodes to "foo", but the lone "Y" carries 6 of the 8 bits of a byte. With padding
    // after it the whole result is given up, while "Zm9vY" without padding keeps "foo".
    EXPECT_EQ(decode("Zm9vY="), "<failed>");
    std::string errors = testing::internal::GetCapturedStderr();
    std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(errors.find("base64Decode: encoding incomplete: at least 2 bits missing"),
              std::string::npos);
    EXPECT_NE(output.find("Base64Utils: error decoding"), std::string::npos);
    EXPECT_EQ(decode(nullptr), "<failed>");
}
