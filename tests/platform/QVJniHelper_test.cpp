#include "platform/QVJniHelper.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "PlatformTestSupport.h"
#include "engine/base/Clock.h"
#include "engine/render/Image.h"

using namespace quenvale;
using Method = QVJniMethod;

class QVJniHelperTest : public PlatformTest {};

TEST_F(QVJniHelperTest, TheAlbumPictureIsAJpegFileNamedByTheSecondsAndMicroseconds)
{
    TemporaryDirectory album;
    java.answer(Method::GetImageAlbumFolderPath, album.path);
    // The pinned time gives 1700000000 seconds and 250000 microseconds, joined in the file name.
    engine::ClockPin clock(1700000000.25);
    engine::Image* image = engine::Image::create();
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 8 * 8; ++i)
        pixels.insert(pixels.end(), {200, 40, 10, 255});
    ASSERT_TRUE(image->initWithRawData(pixels, 8, 8, false));

    QVJniSaveImageToAlbumAsync(image, false);
    QVJniDidFinishSavingImageToAlbum();
    const std::filesystem::path saved = std::filesystem::path(album.path) / "1700000000250000.jpg";
    ASSERT_TRUE(std::filesystem::exists(saved));
    std::ifstream file(saved, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The format is judged from the bytes, so a wrong encoder behind a .jpg name would show.
    EXPECT_EQ(engine::Image::detectFormat(bytes.data(), bytes.size()), engine::Image::Format::Jpeg);
    engine::Image* back = engine::Image::create();
    ASSERT_TRUE(back->initWithImageData(bytes.data(), bytes.size(), saved.string()));
    EXPECT_EQ(back->getWidth(), 8);
    EXPECT_EQ(java.count(Method::DidSaveImageToAlbum), 1u);
}
