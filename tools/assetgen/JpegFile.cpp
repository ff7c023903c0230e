/*
 * Encodes a canvas as an RGB JPEG: it opens the target, sets up libjpeg's compressor, then copies
 * the canvas row by row, leaving out alpha. The cstdio header comes before jpeglib.h, which uses
 * FILE without declaring it.
 */
#include "JpegFile.h"

#include "Files.h"

#include <cstdio>
#include <jpeglib.h>
#include <vector>

namespace assetgen {

bool saveJpeg(const Canvas& picture, const std::string& path, int quality)
{
    makeParentFolder(path);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // Set before jpeg_create_compress, which can already report errors through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(picture.width());
    info.image_height = static_cast<JDIMENSION>(picture.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; the quality call then rescales
    // the default tables.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    // the splash is opaque, so premultiplied colour is the colour itself
    const std::vector<uint8_t> rgba = picture.rgbaPremultiplied();
    std::vector<JSAMPLE> row(static_cast<size_t>(picture.width()) * 3);
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    while (info.next_scanline < info.image_height) {
        const uint8_t* src = rgba.data() + static_cast<size_t>(info.next_scanline) * picture.width() * 4;
        for (int x = 0; x < picture.width(); ++x)
            for (int c = 0; c < 3; ++c)
                row[x * 3 + c] = src[x * 4 + c];
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
    return true;
}

} // namespace assetgen
