/*
 * Builds small PNG, JPEG and container files in memory, decodes them through Image and compares
 * sizes, pixels and log lines. PNG and container pixels are compared exactly, JPEG pixels only
 * within a tolerance because the format is lossy. A refused picture leaves the Image empty and one
 * log line. The engine's decode limits and the container key are static state, so a test that
 * changes either sets it again before it ends.
 */
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/TextureContainer.h"

using namespace engine;

namespace {

// The casts wrap at 256, so texel 40 is (40, 24, 215, 255). Alpha is full everywhere, which makes
// the bytes the same with or without premultiplication.
std::vector<uint8_t> samplePixels(int width, int height)
{
    std::vector<uint8_t> pixels;
    for (int i = 0; i < width * height; ++i)
        pixels.insert(pixels.end(), {uint8_t(i), uint8_t(i * 7), uint8_t(255 - i), 255});
    return pixels;
}

const TextureKey kImageKey = {{7, 8, 9, 10}};

// A width x height JPEG: red on the left half, blue on the right. Progressive, it is
// written in libjpeg's usual ten scans.
std::vector<uint8_t> twoColourJpeg(int width = 16, int height = 8, bool progressive = false)
{
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // TRUE keeps the quantiser entries within the 8 bits a baseline file allows, and claimingSize
    // looks for a baseline frame marker.
    jpeg_set_quality(&info, 95, TRUE);
    // Has to follow jpeg_set_defaults, which would reset the scan script.
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(size_t(width) * 3);
    for (int x = 0; x < width; ++x) {
        row[x * 3 + 0] = x < width / 2 ? 255 : 0;
        row[x * 3 + 2] = x < width / 2 ? 0 : 255;
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // Copied out before the free below: jpeg_mem_dest allocates the buffer, and
    // jpeg_destroy_compress leaves it to the caller.
    std::vector<uint8_t> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    free(buffer);
    return bytes;
}

std::vector<uint8_t> pngOf(int width, int height)
{
    png_image png;
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(width);
    png.height = png_uint_32(height);
    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels = samplePixels(width, height);
    png_alloc_size_t size = 0;
    // With no memory given, this call only works out the size; the second one writes the bytes and
    // sets size to what it used.
    png_image_write_to_memory(&png, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::vector<uint8_t> bytes(size);
    png_image_write_to_memory(&png, bytes.data(), &size, 0, pixels.data(), 0, nullptr);
    bytes.resize(size);
    return bytes;
}

// 5000 is 0x1388, so two bytes give 13 88 and four give 00 00 13 88.
void putBigEndian(uint8_t* at, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        at[i] = uint8_t(value >> (8 * (bytes - 1 - i)));
}

// The same file with its header claiming another size (the pixel data stays small).
std::vector<uint8_t> claimingSize(std::vector<uint8_t> file, uint32_t width, uint32_t height)
{
    if (Image::detectFormat(file.data(), file.size()) == Image::Format::Png) {
        // IHDR's width and height follow the signature, the chunk's length and type.
        putBigEndian(&file[16], width, 4);
        putBigEndian(&file[20], height, 4);
        // The checksum covers the chunk's type and its 13 data bytes, 17 in all from offset 12,
        // and is stored at 12 + 17 = 29. Left stale, the file would fail for its checksum and not
        // its size.
        putBigEndian(&file[29], uint32_t(crc32(0, &file[12], 17)), 4);
    } else {
        // A baseline frame header: marker, length, precision, height, width.
        for (size_t i = 2; i + 9 < file.size(); ++i) {
            // From the marker, two length bytes and one of precision put the height at +5 and the
            // width at +7. The loop bound keeps these writes inside the file.
            if (file[i] == 0xff && file[i + 1] == 0xc0) {
                putBigEndian(&file[i + 5], height, 2);
                putBigEndian(&file[i + 7], width, 2);
                break;
            }
        }
    }
    return file;
}

} // namespace

TEST(Image, PicturesBeyondTheDecodeLimitsAreRefusedFromTheirHeader)
{
    // Under the build's limits: headers claiming 5000 x 5000 (100 MB of pixels) are
    // refused before anything of that size is allocated.
    EXPECT_EQ(Image::getMaxDecodeSide(), 4096);
    EXPECT_EQ(Image::getMaxDecodeBytes(), size_t(32) << 20);
    for (const auto& file : {claimingSize(pngOf(8, 8), 5000, 5000), claimingSize(twoColourJpeg(), 5000, 5000)}) {
        LogCapture capture;
        Image* image = Image::create();
        EXPECT_FALSE(image->initWithImageData(file.data(), file.size(), "icon"));
        ASSERT_EQ(capture.getLines().size(), 1u);
        EXPECT_TRUE(capture.contains("icon is too large (5000x5000")) << capture.getLines()[0];
    }

    // Limits of 64 a side and 64 x 32 pixels' bytes: each format, at and over each limit.
    Image::setDecodeLimits(64, 64 * 32 * 4);
    // 48 x 48 stays within the side limit but needs 9216 bytes, over the 8192 that 64 x 32 pixels
    // take, so only the byte limit can refuse it.
    std::vector<uint8_t> pixels = samplePixels(48, 48);
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        bool accepted;
    };
    const Case cases[] = {
        {"PNG at both limits", pngOf(64, 32), true},
        {"PNG one pixel too wide", pngOf(65, 8), false},
        {"PNG over the bytes", pngOf(48, 48), false},
        {"JPEG at both limits", twoColourJpeg(32, 64), true},
        {"JPEG one pixel too high", twoColourJpeg(8, 65), false},
        {"JPEG over the bytes", twoColourJpeg(48, 48), false},
        {"container over the bytes", TextureContainer::encode(pixels.data(), 48, 48, false, TextureKey()), false},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.what);
        LogCapture capture;
        Image* image = Image::create();
        EXPECT_EQ(image->initWithImageData(item.file.data(), item.file.size(), "icon"), item.accepted);
        EXPECT_EQ(image->isEmpty(), !item.accepted);
        EXPECT_EQ(capture.countContaining("icon is too large"), item.accepted ? 0u : 1u);
        EXPECT_EQ(capture.getLines().size(), item.accepted ? 0u : 1u);
    }
    // The limits are shared by the whole process; the loop uses EXPECT, so a failed case does not
    // skip this.
    Image::setDecodeLimits(4096, size_t(32) << 20);
}

TEST(Image, DecodesJpegOpaqueAndRefusesADamagedOne)
{
    std::vector<uint8_t> jpeg = twoColourJpeg();
    Image* image = Image::create();
    ASSERT_TRUE(image->initWithImageData(jpeg.data(), jpeg.size(), "Splash.jpg"));
    ASSERT_EQ(image->getWidth(), 16);
    ASSERT_EQ(image->getHeight(), 8);
    // Row 4, column 2 of a 16 pixel wide picture, four bytes to a pixel: offset 264. Both probes
    // keep clear of the colour edge at column 8.
    const uint8_t* left = &image->getData()[(4 * 16 + 2) * 4];
    const uint8_t* right = &image->getData()[(4 * 16 + 13) * 4];
    EXPECT_GT(left[0], 230);
    EXPECT_LT(left[2], 30);
    EXPECT_GT(right[2], 230);
    EXPECT_EQ(left[3], 255);

    LogCapture capture;
    // Forty bytes end inside the quantisation tables, before the frame header. The same Image is
    // used again, so the failure also has to drop the earlier pixels.
    std::vector<uint8_t> truncated(jpeg.begin(), jpeg.begin() + 40);
    EXPECT_FALSE(image->initWithImageData(truncated.data(), truncated.size(), "Splash.jpg"));
    EXPECT_TRUE(image->isEmpty());
    ASSERT_EQ(capture.getLines().size(), 1u);
    EXPECT_TRUE(capture.contains("Splash.jpg"));
}

TEST(Image, AJpegOfMoreScansThanTheLimitIsRefusedAndLimitsOfOneDecodingStayWithIt)
{
    const std::vector<uint8_t> progressive = twoColourJpeg(64, 64, true);
    const Image::DecodeLimits engineLimits = Image::getDecodeLimits();
    EXPECT_EQ(engineLimits.maxJpegScans, 32);
    struct Case {
        const char* what;
        Image::DecodeLimits limits;
        std::vector<uint8_t> file;
        bool accepted;
        const char* line;
    };
    // 64 x 64 pixels take 16384 bytes, far below the 1 MB given here, so only the scan count or
    // the side decides. Ten scans pass at a limit of ten, so the limit is inclusive.
    const Case cases[] = {
        {"ten scans under the engine's limits", engineLimits, progressive, true, ""},
        {"ten scans at a limit of ten", {4096, size_t(1) << 20, 10}, progressive, true, ""},
        {"ten scans over a limit of nine", {4096, size_t(1) << 20, 9}, progressive, false, "more than 9 scans"},
        {"baseline at a limit of one", {4096, size_t(1) << 20, 1}, twoColourJpeg(64, 64), true, ""},
        {"one pixel over an icon's side", {63, size_t(1) << 20, 32}, progressive, false, "too large (64x64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture capture;
        Image* image = Image::create();
        EXPECT_EQ(image->initWithImageData(c.file.data(), c.file.size(), "icon", c.limits), c.accepted);
        EXPECT_EQ(image->isEmpty(), !c.accepted);
        EXPECT_EQ(capture.getLines().size(), c.accepted ? 0u : 1u);
        // EXPECT does not stop the test, so the line is looked at only if one was logged.
        if (!c.accepted && !capture.getLines().empty()) {
            EXPECT_NE(capture.getLines()[0].find(c.line), std::string::npos) << capture.getLines()[0];
        }
    }
    // Limits passed to a single call must not replace the engine's own.
    EXPECT_EQ(Image::getDecodeLimits().maxSide, engineLimits.maxSide);
    EXPECT_EQ(Image::getDecodeLimits().maxJpegScans, engineLimits.maxJpegScans);
}

TEST(Image, JpegWrittenAndReadBackKeepsItsSizeAndColours)
{
    // An array, not a pointer to a literal, because mkdtemp writes the chosen name over the X
    // characters.
    char folder[] = "/tmp/jubilora-image-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/album.jpg";
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
            pixels.insert(pixels.end(), {uint8_t(x < 12 ? 250 : 10), 20, uint8_t(x < 12 ? 10 : 240), 255});
    Image* image = Image::create();
    ASSERT_TRUE(image->initWithRawData(pixels, 24, 16, false));
    ASSERT_TRUE(image->saveToJpeg(path));

    std::ifstream file(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(Image::detectFormat(bytes.data(), bytes.size()), Image::Format::Jpeg);
    Image* loaded = Image::create();
    ASSERT_TRUE(loaded->initWithImageData(bytes.data(), bytes.size(), path));
    EXPECT_EQ(loaded->getWidth(), 24);
    EXPECT_EQ(loaded->getHeight(), 16);
    const uint8_t* left = &loaded->getData()[(8 * 24 + 3) * 4];
    const uint8_t* right = &loaded->getData()[(8 * 24 + 20) * 4];
    EXPECT_NEAR(left[0], 250, 12);
    EXPECT_NEAR(left[2], 10, 12);
    EXPECT_NEAR(right[2], 240, 12);

    LogCapture capture;
    // The missing folder is not created, so the write fails with its own log line.
    EXPECT_FALSE(image->saveToJpeg(std::string(folder) + "/missing/album.jpg"));
    EXPECT_EQ(capture.countContaining("cannot write JPEG"), 1u);
    EXPECT_FALSE(Image::create()->saveToJpeg(path)) << "an empty image writes nothing";
    // rmdir removes only an empty folder, so the file goes first.
    std::remove(path.c_str());
    rmdir(folder);
}

TEST(Image, DecodesContainerWithInstalledKeyAndRecognisesFormats)
{
    std::vector<uint8_t> pixels = samplePixels(4, 4);
    std::vector<uint8_t> file = TextureContainer::encode(pixels.data(), 4, 4, true, kImageKey);
    // The file was encoded with this key, so it must be installed before decoding.
    TextureContainer::setKey(kImageKey);
    Image* image = Image::create();
    ASSERT_TRUE(image->initWithImageData(file.data(), file.size(), "sample"));
    EXPECT_TRUE(image->hasPremultipliedAlpha());
    EXPECT_EQ(image->getData(), pixels);
    TextureContainer::setKey(TextureKey());

    LogCapture capture;
    const uint8_t garbage[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_FALSE(image->initWithImageData(garbage, sizeof(garbage), "garbage.bin"));
    EXPECT_TRUE(image->isEmpty());
    // Holds the full PNG signature and breaks off in the first chunk's length, so it fails in PNG
    // decoding, whereas garbage matches no format. Each adds one line.
    const uint8_t brokenPng[] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0};
    EXPECT_FALSE(image->initWithImageData(brokenPng, sizeof(brokenPng), "broken.png"));
    EXPECT_EQ(capture.getLines().size(), 2u);
}

TEST(Image, PngWrittenAndReadBackKeepsPixels)
{
    char folder[] = "/tmp/jubilora-image-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/shot.png";
    std::vector<uint8_t> pixels = samplePixels(3, 2);
    Image* image = Image::create();
    ASSERT_TRUE(image->initWithRawData(pixels, 3, 2, false));
    ASSERT_TRUE(image->saveToPng(path));
    Image* loaded = Image::createWithFile(path);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getWidth(), 3);
    // PNG is lossless, so the pixels must match byte for byte, and the unpremultiplied flag has to
    // survive too.
    EXPECT_EQ(loaded->getData(), pixels);
    EXPECT_FALSE(loaded->hasPremultipliedAlpha());
    std::remove(path.c_str());
    rmdir(folder);
}
