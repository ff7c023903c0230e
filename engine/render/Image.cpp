/*
 * Decodes PNG, JPEG and texture container bytes into packed rows of 8-bit RGBA, and writes such
 * pixels out as PNG or JPEG. The file entry points load the bytes and pass them to
 * initWithImageData, which picks a decoder by the leading bytes; each decoder's result goes
 * through initWithRawData, the one place that fills an image. The premultipliedAlpha flag travels
 * with the pixels so that colours are not multiplied twice. Decode limits come from process-wide
 * defaults unless the caller passes its own.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <csetjmp>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureContainer.h"

namespace engine {

namespace {

#ifndef JUBILORA_IMAGE_MAX_SIDE
#define JUBILORA_IMAGE_MAX_SIDE 4096
#endif
#ifndef JUBILORA_IMAGE_MAX_BYTES
// The limit is 33554432 bytes at 4 bytes a pixel. A 4096 x 2048 picture fits exactly, while 4096 x
// 4096 needs 67108864 and is refused although both sides are within the side limit.
#define JUBILORA_IMAGE_MAX_BYTES (32u << 20)
#endif

#ifndef JUBILORA_IMAGE_MAX_JPEG_SCANS
#define JUBILORA_IMAGE_MAX_JPEG_SCANS 32
#endif

// Side and byte limits can be changed at run time through setDecodeLimits; the scan limit is fixed
// when the program is built.
int maxDecodeSide = JUBILORA_IMAGE_MAX_SIDE;
size_t maxDecodeBytes = JUBILORA_IMAGE_MAX_BYTES;
const int maxJpegScans = JUBILORA_IMAGE_MAX_JPEG_SCANS;

// libjpeg reports errors by calling error_exit, which must not return: jump back.
struct JpegError {
    // Must stay the first member: libjpeg knows only the address of the manager, and the callbacks
    // cast it back to the whole struct.
    jpeg_error_mgr manager;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void onJpegError(j_common_ptr info)
{
    // The message is formatted before the jump because the code at the setjmp destroys info and
    // only then logs the text.
    auto* error = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    longjmp(error->jump, 1);
}

// Replaces libjpeg's default handler, which prints its messages to stderr.
void onJpegMessage(j_common_ptr) {}

// libjpeg calls the progress monitor as it reads the file, also between the scans of a
// progressive one: a file of endless scans is stopped at the limit instead of decoded.
struct JpegProgress {
    // First member for the same reason as in JpegError: onJpegProgress casts its address back.
    jpeg_progress_mgr manager;
    int maxScans;
};

void onJpegProgress(j_common_ptr info)
{
    auto* progress = reinterpret_cast<JpegProgress*>(info->progress);
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    // input_scan_number exists only in the decompressor's struct, so the kind is tested before
    // that field is read. With a limit of 32, scan 32 goes on and scan 33 ends the decode.
    if (!info->is_decompressor || decompress->input_scan_number <= progress->maxScans)
        return;
    auto* error = reinterpret_cast<JpegError*>(info->err);
    std::snprintf(error->message, sizeof error->message, "more than %d scans", progress->maxScans);
    longjmp(error->jump, 1);
}

// The bytes of a picture file through the search paths; false when there are none.
bool readPictureFile(const std::string& path, std::vector<unsigned char>& bytes)
{
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty())
        return false;
    bytes = FileUtils::getInstance()->getDataFromFile(fullPath);
    if (!bytes.empty())
        return true;
    // A file that cannot be read has had its line; one that reads as nothing has not.
    if (std::FILE* file = std::fopen(fullPath.c_str(), "rb")) {
        std::fclose(file);
        log("Image: %s is empty", path.c_str());
    }
    return false;
}

} // namespace

Image* Image::create()
{
    return autoreleased(new Image());
}

Image* Image::createWithFile(const std::string& path)
{
    std::vector<unsigned char> bytes;
    if (!readPictureFile(path, bytes))
        return nullptr;
    Image* image = create();
    // The image is already autoreleased, so returning null here does not leak it.
    if (!image->initWithImageData(bytes.data(), bytes.size(), path))
        return nullptr;
    return image;
}

bool Image::decodeFileToPremultiplied(const std::string& path, bool containerIsPremultiplied, PixelBuffer& pixels,
    int& width, int& height)
{
    // The outputs are reset first, so a failure leaves an empty buffer and a size of 0 x 0.
    pixels.clear();
    width = height = 0;
    std::vector<unsigned char> bytes;
    if (!readPictureFile(path, bytes))
        return false;
    Image image;
    if (!image.initWithImageData(bytes.data(), bytes.size(), path))
        return false;
    // initWithImageData marks container pixels as premultiplied. Clearing the flag makes
    // premultiplyAlpha do the work for a container with straight alpha; PNG arrives unmarked
    // anyway and JPEG is opaque.
    if (!containerIsPremultiplied && detectFormat(bytes.data(), bytes.size()) == Format::TextureContainer)
        image.premultipliedAlpha = false;
    image.premultiplyAlpha();
    // The size is copied out before takeData(), which sets it to 0.
    width = image.width;
    height = image.height;
    pixels = image.takeData();
    return true;
}

void Image::setDecodeLimits(int maxSide, size_t maxBytes)
{
    maxDecodeSide = maxSide;
    maxDecodeBytes = maxBytes;
}

int Image::getMaxDecodeSide()
{
    return maxDecodeSide;
}

size_t Image::getMaxDecodeBytes()
{
    return maxDecodeBytes;
}

Image::DecodeLimits Image::getDecodeLimits()
{
    return {maxDecodeSide, maxDecodeBytes, maxJpegScans};
}

bool Image::fitsDecodeLimits(unsigned width, unsigned height, const char* kind, const std::string& source,
    const DecodeLimits& limits)
{
    // Widened before multiplying: in 32 bits, 65536 x 65536 x 4 would wrap to 0 and pass the byte
    // limit.
    const uint64_t bytes = uint64_t(width) * uint64_t(height) * 4;
    if (width == 0 || height == 0) {
        log("Image: %s %s has an unsupported size (%ux%u)", kind, source.c_str(), width, height);
        return false;
    }
    if (width > unsigned(limits.maxSide) || height > unsigned(limits.maxSide) || bytes > limits.maxBytes) {
        log("Image: %s %s is too large (%ux%u, %llu bytes; at most %d a side and %zu bytes)", kind, source.c_str(),
            width, height, static_cast<unsigned long long>(bytes), limits.maxSide, limits.maxBytes);
        return false;
    }
    return true;
}

// Goes by the leading bytes, not by a file name. Each length test comes before the bytes are
// touched, so a short buffer falls through to the next check.
Image::Format Image::detectFormat(const uint8_t* data, size_t length)
{
    static const uint8_t pngSignature[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    if (data && length >= 8 && std::memcmp(data, pngSignature, 8) == 0)
        return Format::Png;
    if (data && length >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff)
        return Format::Jpeg;
    if (TextureContainer::isContainer(data, length))
        return Format::TextureContainer;
    return Format::Unknown;
}

bool Image::initWithImageData(const uint8_t* data, size_t length, const std::string& source)
{
    return initWithImageData(data, length, source, getDecodeLimits());
}

bool Image::initWithImageData(const uint8_t* data, size_t length, const std::string& source, const DecodeLimits& limits)
{
    // The old picture is dropped before decoding, so a failed call leaves an empty image and not
    // the previous pixels.
    pixels.clear();
    width = height = 0;
    premultipliedAlpha = false;
    switch (detectFormat(data, length)) {
    case Format::Png:
        return decodePng(data, length, source, limits);
    case Format::Jpeg:
        return decodeJpeg(data, length, source, limits);
    case Format::TextureContainer: {
        PixelBuffer rgba;
        int w = 0, h = 0;
        uint32_t claimedWidth = 0, claimedHeight = 0;
        // The size claimed in the header is compared with the limits before decode() unpacks
        // anything.
        if (TextureContainer::readSize(data, length, claimedWidth, claimedHeight) && claimedWidth && claimedHeight
            && !fitsDecodeLimits(claimedWidth, claimedHeight, "texture container", source, limits))
            return false;
        if (!TextureContainer::decode(data, length, source, rgba, w, h))
            return false;
        return initWithRawData(std::move(rgba), w, h, true);
    }
    case Format::Unknown:
        break;
    }
    log("Image: %s is not a PNG, JPEG or texture container (%zu bytes)", source.c_str(), length);
    return false;
}

// Moves the pixels out without a copy. A moved-from buffer has no guaranteed content, so it is
// cleared and the size zeroed to keep the two in step.
PixelBuffer Image::takeData()
{
    PixelBuffer taken = std::move(pixels);
    pixels.clear();
    width = height = 0;
    return taken;
}

// Takes over the buffer only if it holds exactly width x height x 4 bytes, so 2 x 3 pixels need
// 24. A refused call leaves the image as it was.
bool Image::initWithRawData(PixelBuffer rgba, int newWidth, int newHeight, bool premultiplied)
{
    if (newWidth <= 0 || newHeight <= 0 || rgba.size() != size_t(newWidth) * size_t(newHeight) * 4) {
        log("Image: raw data does not match its size (%dx%d, %zu bytes)", newWidth, newHeight, rgba.size());
        return false;
    }
    pixels = std::move(rgba);
    width = newWidth;
    height = newHeight;
    premultipliedAlpha = premultiplied;
    return true;
}

bool Image::initWithRawData(const std::vector<uint8_t>& rgba, int newWidth, int newHeight, bool premultiplied)
{
    return initWithRawData(PixelBuffer(rgba.begin(), rgba.end()), newWidth, newHeight, premultiplied);
}

bool Image::decodePng(const uint8_t* data, size_t length, const std::string& source, const DecodeLimits& limits)
{
    png_image png;
    // libpng's simplified interface wants the struct zeroed and its version set before the first
    // call.
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, length)) {
        log("Image: cannot read PNG %s (%s)", source.c_str(), png.message);
        return false;
    }
    // Only the header has been read so far, so an oversized picture is refused before its pixel
    // buffer exists. Leaving without finishing the read requires png_image_free.
    if (!fitsDecodeLimits(png.width, png.height, "PNG", source, limits)) {
        png_image_free(&png);
        return false;
    }
    // Makes libpng convert palette, grey and 16-bit files to four 8-bit channels. It has to be set
    // before PNG_IMAGE_SIZE, which works the buffer size out from the format.
    png.format = PNG_FORMAT_RGBA;
    PixelBuffer rgba(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr)) {
        log("Image: cannot decode PNG %s (%s)", source.c_str(), png.message);
        png_image_free(&png);
        return false;
    }
    // PNG stores straight alpha, hence the false.
    return initWithRawData(std::move(rgba), int(png.width), int(png.height), false);
}

bool Image::decodeJpeg(const uint8_t* data, size_t length, const std::string& source, const DecodeLimits& limits)
{
    jpeg_decompress_struct info;
    JpegError error;
    // The error handlers are in place before jpeg_create_decompress, which can already report an
    // error through them.
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = onJpegError;
    error.manager.output_message = onJpegMessage;
    PixelBuffer rgba;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        log("Image: cannot decode JPEG %s (%s)", source.c_str(), error.message);
        return false;
    }
    jpeg_create_decompress(&info);
    JpegProgress progress;
    progress.manager.progress_monitor = onJpegProgress;
    progress.maxScans = limits.maxJpegScans;
    // Attached after jpeg_create_decompress, which clears the struct apart from a few fields and
    // would wipe the pointer.
    info.progress = &progress.manager;
    jpeg_mem_src(&info, data, static_cast<unsigned long>(length));
    jpeg_read_header(&info, TRUE);
    // The header's size, before the decompressor allocates its buffers.
    if (!fitsDecodeLimits(info.image_width, info.image_height, "JPEG", source, limits)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Has to sit between reading the header, which chooses a default output space, and starting
    // the decompressor, which fixes it. Grey files come out as RGB too; a conversion libjpeg
    // cannot do ends in the error branch above.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3) {
        log("Image: JPEG %s has %d colour components", source.c_str(), info.output_components);
        jpeg_destroy_decompress(&info);
        return false;
    }
    const size_t w = info.output_width;
    rgba.resize(w * info.output_height * 4);
    std::vector<uint8_t> row(w * 3);
    while (info.output_scanline < info.output_height) {
        // Read before jpeg_read_scanlines, which advances output_scanline; afterwards it would
        // point at the next row.
        size_t y = info.output_scanline;
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        uint8_t* out = &rgba[y * w * 4];
        for (size_t x = 0; x < w; ++x) {
            out[x * 4 + 0] = row[x * 3 + 0];
            out[x * 4 + 1] = row[x * 3 + 1];
            out[x * 4 + 2] = row[x * 3 + 2];
            out[x * 4 + 3] = 255;
        }
    }
    jpeg_finish_decompress(&info);
    int outWidth = int(info.output_width), outHeight = int(info.output_height);
    jpeg_destroy_decompress(&info);
    // Opaque pixels are the same premultiplied or not.
    return initWithRawData(std::move(rgba), outWidth, outHeight, true);
}

void Image::premultiplyAlpha()
{
    if (premultipliedAlpha)
        return;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        unsigned alpha = pixels[i + 3];
        // Adding 127 rounds to the nearest value instead of down: a colour of 100 at alpha 129
        // gives (12900 + 127) / 255 = 51, where plain division gives 50. Alpha itself is not
        // changed.
        for (size_t c = 0; c < 3; ++c)
            pixels[i + c] = static_cast<uint8_t>((pixels[i + c] * alpha + 127) / 255);
    }
    premultipliedAlpha = true;
}

bool Image::saveToPng(const std::string& path) const
{
    if (pixels.empty()) {
        log("Image: nothing to save to %s", path.c_str());
        return false;
    }
    png_image png;
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(width);
    png.height = png_uint_32(height);
    png.format = PNG_FORMAT_RGBA;
    // The first 0 asks for no conversion to 8 bits, as the pixels have that depth already; the
    // second says that rows follow each other without padding.
    if (!png_image_write_to_file(&png, path.c_str(), 0, pixels.data(), 0, nullptr)) {
        log("Image: cannot write PNG %s (%s)", path.c_str(), png.message);
        return false;
    }
    return true;
}

bool Image::saveToJpeg(const std::string& path, int quality) const
{
    if (pixels.empty()) {
        log("Image: nothing to save to %s", path.c_str());
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        log("Image: cannot write JPEG %s (%s)", path.c_str(), std::strerror(errno));
        return false;
    }
    jpeg_compress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = onJpegError;
    error.manager.output_message = onJpegMessage;
    // Allocated before setjmp, so a jump back does not skip its construction or destruction.
    std::vector<uint8_t> row(size_t(width) * 3);
    // Errors that libjpeg raises from here on, failed writes included, land in this branch. It
    // closes the file and then removes it, so no half-written picture stays behind.
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        std::fclose(file);
        std::remove(path.c_str());
        log("Image: cannot write JPEG %s (%s)", path.c_str(), error.message);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; the quality follows because the
    // defaults would overwrite it.
    jpeg_set_defaults(&info);
    // Quality 0 becomes 1 and 150 becomes 100.
    jpeg_set_quality(&info, std::clamp(quality, 1, 100), TRUE);
    jpeg_start_compress(&info, TRUE);
    // libjpeg advances next_scanline with each row written, which ends the loop. JPEG has no alpha
    // channel, so the first three of every four bytes are copied.
    while (info.next_scanline < info.image_height) {
        const uint8_t* in = &pixels[size_t(info.next_scanline) * size_t(width) * 4];
        for (size_t x = 0; x < size_t(width); ++x)
            std::memcpy(&row[x * 3], &in[x * 4], 3);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // A write error can show up as late as the close, so the picture counts as saved only after it
    // succeeds.
    if (std::fclose(file) != 0) {
        log("Image: cannot write JPEG %s (%s)", path.c_str(), std::strerror(errno));
        std::remove(path.c_str());
        return false;
    }
    return true;
}

} // namespace engine
