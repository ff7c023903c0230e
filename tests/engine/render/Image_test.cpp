#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include <jpeglib.h>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/TextureContainer.h"

using namespace engine;

namespace {

std::vector<uint8_t> samplePixels(int width, int height)
{
    std::vector<uint8_t> pixels;
    for (int i = 0; i < width * height; ++i)
        pixels.insert(pixels.end(), {uint8_t(i), uint8_t(i * 7), uint8_t(255 - i), 255});
    return pixels;
}

const TextureKey kImageKey = {{7, 8, 9, 10}};

// A 16 x 8 JPEG: red on the left half, blue on the right.
std::vector<uint8_t> twoColourJpeg()
{
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = 16;
    info.image_height = 8;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(16 * 3);
    for (int x = 0; x < 16; ++x) {
        row[x * 3 + 0] = x < 8 ? 255 : 0;
        row[x * 3 + 2] = x < 8 ? 0 : 255;
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<uint8_t> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    free(buffer);
    return bytes;
}

} // namespace

TEST(Image, DecodesJpegOpaqueAndRefusesADamagedOne)
{
    std::vector<uint8_t> jpeg = twoColourJpeg();
    Image* image = Image::create();
    ASSERT_TRUE(image->initWithImageData(jpeg.data(), jpeg.size(), "Splash.jpg"));
    ASSERT_EQ(image->getWidth(), 16);
    ASSERT_EQ(image->getHeight(), 8);
    const uint8_t* left = &image->getData()[(4 * 16 + 2) * 4];
    const uint8_t* right = &image->getData()[(4 * 16 + 13) * 4];
    EXPECT_GT(left[0], 230);
    EXPECT_LT(left[2], 30);
    EXPECT_GT(right[2], 230);
    EXPECT_EQ(left[3], 255);

    LogCapture capture;
    std::vector<uint8_t> truncated(jpeg.begin(), jpeg.begin() + 40);
    EXPECT_FALSE(image->initWithImageData(truncated.data(), truncated.size(), "Splash.jpg"));
    EXPECT_TRUE(image->isEmpty());
    ASSERT_EQ(capture.getLines().size(), 1u);
    EXPECT_TRUE(capture.contains("Splash.jpg"));
}

TEST(Image, DecodesContainerWithInstalledKeyAndRecognisesFormats)
{
    std::vector<uint8_t> pixels = samplePixels(4, 4);
    std::vector<uint8_t> file = TextureContainer::encode(pixels.data(), 4, 4, true, kImageKey);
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
    EXPECT_EQ(loaded->getData(), pixels);
    EXPECT_FALSE(loaded->hasPremultipliedAlpha());
    std::remove(path.c_str());
    rmdir(folder);
}
