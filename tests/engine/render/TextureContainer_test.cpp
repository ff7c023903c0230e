#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/render/TextureContainer.h"

using namespace engine;

namespace {

const TextureKey kKey = {{0x5a17c3e9u, 0x9b204d6fu, 0x3e8a71c5u, 0xd46f0b28u}};

std::vector<uint8_t> samplePixels(int width, int height)
{
    std::vector<uint8_t> pixels;
    for (int i = 0; i < width * height; ++i)
        pixels.insert(pixels.end(), {uint8_t(i), uint8_t(i * 7), uint8_t(255 - i), 255});
    return pixels;
}

} // namespace

TEST(TextureContainer, RoundTripsEncipheredAndPlainPixels)
{
    std::vector<uint8_t> pixels = samplePixels(5, 3);
    for (bool encipher : {true, false}) {
        std::vector<uint8_t> file = TextureContainer::encode(pixels.data(), 5, 3, encipher, kKey);
        std::vector<uint8_t> decoded;
        int width = 0, height = 0;
        ASSERT_TRUE(TextureContainer::decode(file.data(), file.size(), "sample", kKey, decoded, width, height));
        EXPECT_EQ(width, 5);
        EXPECT_EQ(height, 3);
        EXPECT_EQ(decoded, pixels);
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
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        TextureKey key;
        const char* reason;
    };
    auto damaged = [&](size_t offset, uint8_t value) {
        std::vector<uint8_t> file = good;
        file[offset] = value;
        return file;
    };
    auto claimsSize = [&](uint32_t width, uint32_t height) {
        std::vector<uint8_t> file = good;
        for (int b = 0; b < 4; ++b) {
            file[12 + b] = uint8_t(width >> (8 * b));
            file[16 + b] = uint8_t(height >> (8 * b));
        }
        return file;
    };
    TextureKey wrongKey = kKey;
    wrongKey.words[2] ^= 1;
    const std::vector<Case> cases = {
        {"wrong key", good, wrongKey, "wrong key"},
        {"truncated payload", std::vector<uint8_t>(good.begin(), good.end() - 5), kKey, "shorter"},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 20), kKey, "not a texture container"},
        {"bad magic", damaged(0, 'X'), kKey, "not a texture container"},
        {"bad version", damaged(4, 2), kKey, "version"},
        {"zero width", damaged(12, 0), kKey, "size"},
        {"huge height", damaged(18, 0x7f), kKey, "size"},
        {"more pixels than the payload holds", claimsSize(4104, 4104), kKey, "payload too small"},
        {"unknown format", damaged(20, 3), kKey, "format"},
        {"flipped payload byte", damaged(good.size() - 3, uint8_t(good[good.size() - 3] ^ 0x40)), kKey, "or wrong key"},
        {"bad checksum", damaged(24, uint8_t(good[24] ^ 1)), kKey, "checksum"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        LogCapture capture;
        std::vector<uint8_t> decoded;
        int width = -1, height = -1;
        EXPECT_FALSE(TextureContainer::decode(item.file.data(), item.file.size(), "atlas.pvr.ccz", item.key, decoded, width, height));
        EXPECT_TRUE(decoded.empty());
        EXPECT_EQ(width, 0);
        ASSERT_EQ(capture.getLines().size(), 1u);
        EXPECT_NE(capture.getLines()[0].find("atlas.pvr.ccz"), std::string::npos);
        EXPECT_NE(capture.getLines()[0].find(item.reason), std::string::npos) << capture.getLines()[0];
    }
}
