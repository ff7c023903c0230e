/*
 * Checks the texture container in memory: pixels are encoded and decoded back, a stored version 1
 * file is read, the keystream is compared with a hand calculation, and damaged files must be
 * refused. Damage is done by small helpers that change a copy of a good file at a fixed header
 * offset; expectRefused() then decodes that copy and reads the log. The tests share the constants
 * kKey and kVersion1File and keep no other state. The offsets follow the header of kVersion1File:
 * version at 4, width at 12, height at 16, format at 20, pixel checksum at 24, payload length at
 * 28, payload from 32.
 */
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/render/TextureContainer.h"
#include "engine/render/TextureKeystream.h"

using namespace engine;

namespace {

const TextureKey kKey = {{0x5a17c3e9u, 0x9b204d6fu, 0x3e8a71c5u, 0xd46f0b28u}};

// Pixel i holds (i, 7i, 255 - i, 255) cut to bytes, so neighbours differ and a shifted or swapped
// pixel shows up. Pixel 40, for example, is (40, 24, 215, 255), as 280 wraps to 24.
std::vector<uint8_t> samplePixels(int width, int height)
{
    std::vector<uint8_t> pixels;
    for (int i = 0; i < width * height; ++i)
        pixels.insert(pixels.end(), {uint8_t(i), uint8_t(i * 7), uint8_t(255 - i), 255});
    return pixels;
}

// Pixels zlib cannot shrink, so the payload spans several of the reader's pieces.
std::vector<uint8_t> noisePixels(int width, int height)
{
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    for (uint8_t& byte : pixels)
        byte = uint8_t(random());
    return pixels;
}

// Copies the decoder's PixelBuffer into the vector type of the expected pixels, so that EXPECT_EQ
// can compare the two.
std::vector<uint8_t> asVector(const PixelBuffer& pixels)
{
    return std::vector<uint8_t>(pixels.begin(), pixels.end());
}

// A 4 x 3 enciphered file (key kKey) as the first version of the format was written, with
// the CRC-32 of its pixels in the header; its pixels are version1Pixels().
const std::vector<uint8_t> kVersion1File = {
    0x51, 0x56, 0x54, 0x58, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
    0x04, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x01, 0xcc, 0xba, 0x25, 0x3b, 0x00, 0x00, 0x00, 0xbf, 0x48, 0x82, 0x00,
    0x8d, 0x25, 0xae, 0xa9, 0xf3, 0xa2, 0xc7, 0xd0, 0x61, 0xc6, 0x58, 0x40,
    0x12, 0x71, 0x6e, 0x78, 0x90, 0xf3, 0x48, 0x32, 0x8c, 0xb5, 0x7b, 0x07,
    0x28, 0x13, 0x94, 0x65, 0x7f, 0x5e, 0x3a, 0x0e, 0x3a, 0x18, 0xcb, 0x87,
    0xcb, 0x11, 0x9f, 0x75, 0xb0, 0xc5, 0x30, 0x84, 0x37, 0x17, 0x7a, 0xc9,
    0xee, 0xbb, 0xbb, 0xba, 0xe0, 0xc7, 0xac,
};

// Built by formula, independently of the decoder. All values fit in a byte: the last pixel, i =
// 11, is (220, 90, 121, 200).
std::vector<uint8_t> version1Pixels()
{
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 4 * 3; ++i)
        pixels.insert(pixels.end(), {uint8_t(i * 20), uint8_t(200 - i * 10), uint8_t(i * i), uint8_t(255 - i * 5)});
    return pixels;
}

// Takes the file by value, so the caller's good file stays as it was and can serve the next case.
// The offset must lie inside the file, as it is not checked.
std::vector<uint8_t> withByte(std::vector<uint8_t> file, size_t offset, uint8_t value)
{
    file[offset] = value;
    return file;
}

// Rewrites the width and height in the header, low byte first, and leaves the payload alone. The
// file then claims a size its pixels do not have: 4104 is 0x1008 and is stored as 08 10 00 00.
std::vector<uint8_t> claimingSize(std::vector<uint8_t> file, uint32_t width, uint32_t height)
{
    for (int b = 0; b < 4; ++b) {
        file[12 + b] = uint8_t(width >> (8 * b));
        file[16 + b] = uint8_t(height >> (8 * b));
    }
    return file;
}

// One file to refuse, with the key to decode it by. The reason is a fragment that must occur in
// the log line, so a file refused by a different check than the intended one fails the test.
struct RefusedCase {
    const char* name;
    std::vector<uint8_t> file;
    TextureKey key;
    const char* reason;
};

// Decodes the file and requires a refusal that leaves no pixels, a width of 0 and a single log
// line with both the file's name and the reason.
void expectRefused(const RefusedCase& item)
{
    SCOPED_TRACE(item.name);
    LogCapture capture;
    PixelBuffer decoded;
    // They start at -1 so that the 0 expected below must have been written by decode().
    int width = -1, height = -1;
    EXPECT_FALSE(TextureContainer::decode(item.file.data(), item.file.size(), "atlas.pvr.ccz", item.key, decoded, width, height));
    EXPECT_TRUE(decoded.empty());
    EXPECT_EQ(width, 0);
    // An ASSERT, because the lines below read the first entry. It leaves this helper alone, so the
    // remaining cases still run.
    ASSERT_EQ(capture.getLines().size(), 1u);
    EXPECT_NE(capture.getLines()[0].find("atlas.pvr.ccz"), std::string::npos);
    EXPECT_NE(capture.getLines()[0].find(item.reason), std::string::npos) << capture.getLines()[0];
}

} // namespace

TEST(TextureContainer, RoundTripsEncipheredAndPlainPixels)
{
    struct Sample {
        const char* name;
        int width, height;
        std::vector<uint8_t> pixels;
    };
    // The noise is several pieces of payload long, and its length is no multiple of four.
    const std::vector<Sample> samples = {{"small", 5, 3, samplePixels(5, 3)}, {"noise", 91, 67, noisePixels(91, 67)}};
    for (const Sample& sample : samples) {
        // decode() is not told whether the file is enciphered and gets the key both times, so it
        // has to learn that from the file itself.
        for (bool encipher : {true, false}) {
            SCOPED_TRACE(std::string(sample.name) + (encipher ? " enciphered" : " plain"));
            std::vector<uint8_t> file = TextureContainer::encode(sample.pixels.data(), sample.width, sample.height, encipher, kKey);
            // A file must be longer than its 32 header bytes before its version byte is worth
            // reading.
            ASSERT_GT(file.size(), 32u);
            EXPECT_EQ(file[4], TextureContainer::kVersion);
            PixelBuffer decoded;
            int width = 0, height = 0;
            ASSERT_TRUE(TextureContainer::decode(file.data(), file.size(), "sample", kKey, decoded, width, height));
            EXPECT_EQ(width, sample.width);
            EXPECT_EQ(height, sample.height);
            EXPECT_EQ(asVector(decoded), sample.pixels);
        }
    }
}

TEST(TextureContainer, ReadsFilesOfTheFirstVersionAndChecksTheirPixelChecksum)
{
    PixelBuffer decoded;
    int width = 0, height = 0;
    ASSERT_TRUE(TextureContainer::decode(kVersion1File.data(), kVersion1File.size(), "old", kKey, decoded, width, height));
    EXPECT_EQ(width, 4);
    EXPECT_EQ(height, 3);
    EXPECT_EQ(asVector(decoded), version1Pixels());

    // The zlib stream of this file is intact: only the pixel checksum can refuse it.
    expectRefused({"version 1 with a wrong checksum", withByte(kVersion1File, 24, uint8_t(kVersion1File[24] ^ 1)), kKey,
        "checksum differs"});
}

TEST(TextureContainer, KeystreamGivesTheSameBytesHoweverThePayloadIsCut)
{
    // Enciphering zeros leaves the bare keystream in the buffer. 103 bytes are 25 words and 3
    // bytes, so the end falls inside a word.
    std::vector<uint8_t> whole(103, 0);
    TextureContainer::applyCipher(whole.data(), whole.size(), kKey);
    // Sizes 1, 3 and 5 cut inside keystream words, 4 and 16 between them, and 102 leaves a single
    // byte for the second call.
    for (size_t piece : {1u, 3u, 4u, 5u, 16u, 102u}) {
        SCOPED_TRACE(piece);
        std::vector<uint8_t> cut(whole.size(), 0);
        // One stream object serves all the pieces, since it must carry its position from call to
        // call, even in the middle of a word. A new one per piece would start the keystream again.
        TextureKeystream stream(kKey);
        for (size_t at = 0; at < cut.size(); at += piece)
            stream.apply(cut.data() + at, std::min(piece, cut.size() - at));
        EXPECT_EQ(cut, whole);
    }
}

TEST(TextureContainer, KeystreamMatchesTheDocumentedXorshift)
{
    // First keystream word for the key above, computed by hand from the documented steps.
    uint32_t x = kKey.words[0], y = kKey.words[1], z = kKey.words[2], w = kKey.words[3];
    uint32_t t = x ^ (x << 11);
    x = y, y = z, z = w;
    w = w ^ (w >> 19) ^ t ^ (t >> 8);
    uint8_t bytes[4] = {0, 0, 0, 0};
    TextureContainer::applyCipher(bytes, 4, kKey);
    // The word goes out low byte first: byte 0 is its lowest eight bits and byte 3 its highest.
    EXPECT_EQ(bytes[0], uint8_t(w));
    EXPECT_EQ(bytes[3], uint8_t(w >> 24));
    // The all-zero key still ciphers (w starts at the golden-ratio word).
    uint8_t zeros[8] = {};
    TextureContainer::applyCipher(zeros, 8, TextureKey());
    EXPECT_NE(std::vector<uint8_t>(zeros, zeros + 8), std::vector<uint8_t>(8, 0));
}

TEST(TextureContainer, RefusesBadFilesWithOneLogLine)
{
    std::vector<uint8_t> pixels = samplePixels(8, 8);
    const std::vector<uint8_t> good = TextureContainer::encode(pixels.data(), 8, 8, true, kKey);
    TextureKey wrongKey = kKey;
    // One flipped bit in one of the four words must be enough for the key to be refused.
    wrongKey.words[2] ^= 1;
    // Each case but the last starts from the good 8 x 8 file, whose stream inflates to 256 bytes.
    // Claiming 8 x 7 means 224 bytes and 8 x 9 means 288, so both differ from the stream. 4104 x
    // 4104 would need 67371264 bytes and is refused because of the small payload. Setting byte 18,
    // the third byte of the height, to 0x7f makes the height 8323080.
    const std::vector<RefusedCase> cases = {
        {"wrong key", good, wrongKey, "wrong key"},
        {"truncated payload", std::vector<uint8_t>(good.begin(), good.end() - 5), kKey, "shorter"},
        {"payload length cut short", withByte(good, 28, uint8_t(good[28] - 5)), kKey, "inflating failed"},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 20), kKey, "not a texture container"},
        {"bad magic", withByte(good, 0, 'X'), kKey, "not a texture container"},
        {"unknown version", withByte(good, 4, 3), kKey, "version"},
        {"version 0", withByte(good, 4, 0), kKey, "version"},
        {"zero width", withByte(good, 12, 0), kKey, "size"},
        {"huge height", withByte(good, 18, 0x7f), kKey, "size"},
        {"more pixels than the payload holds", claimingSize(good, 4104, 4104), kKey, "payload too small"},
        {"fewer pixels than the stream holds", claimingSize(good, 8, 7), kKey, "inflated size differs"},
        {"more pixels than the stream holds", claimingSize(good, 8, 9), kKey, "inflated size differs"},
        {"unknown format", withByte(good, 20, 3), kKey, "format"},
        {"flipped payload byte", withByte(good, good.size() - 3, uint8_t(good[good.size() - 3] ^ 0x40)), kKey, "or wrong key"},
        {"version 1 with a wrong key", kVersion1File, wrongKey, "wrong key"},
    };
    for (const RefusedCase& item : cases)
        expectRefused(item);
}
