// Image: decoded RGBA8 pixels from a PNG, a JPEG or the encrypted texture container
// (.pvr.ccz, see docs/formats.md), PNG writing for screenshots and JPEG writing for the
// photo album.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/PixelBuffer.h"

namespace engine {

class Image : public Ref {
public:
    enum class Format { Unknown, Png, Jpeg, TextureContainer };

    /// Autoreleased, empty.
    static Image* create();
    /// Autoreleased; null and one log line when the file is missing or cannot be decoded.
    /// The path goes through the file search paths.
    static Image* createWithFile(const std::string& path);

    /// What one decoding accepts: pixels a side, bytes of decoded pixels, and scans of a
    /// JPEG (each scan of a progressive file is another pass over the whole picture).
    struct DecodeLimits {
        int maxSide;
        size_t maxBytes;
        int maxJpegScans;
    };

    /// Decodes bytes whose format is recognised by their first bytes, within the engine's
    /// limits (getDecodeLimits()). false and one log line (naming source) on failure; the
    /// image is then empty.
    bool initWithImageData(const uint8_t* data, size_t length, const std::string& source = "data");
    /// The same within limits of its own (a downloaded icon's, say).
    bool initWithImageData(const uint8_t* data, size_t length, const std::string& source, const DecodeLimits& limits);
    /// Takes width x height x 4 bytes, rows top to bottom.
    bool initWithRawData(PixelBuffer rgba, int width, int height, bool premultipliedAlpha);
    /// The same, copying the bytes.
    bool initWithRawData(const std::vector<uint8_t>& rgba, int width, int height, bool premultipliedAlpha);

    static Format detectFormat(const uint8_t* data, size_t length);

    /// Reads and decodes a file into premultiplied pixels without making any engine object,
    /// so it may run on another thread. false and one log line on failure. A texture
    /// container's pixels count as straight alpha when containerIsPremultiplied is false.
    static bool decodeFileToPremultiplied(const std::string& path, bool containerIsPremultiplied, PixelBuffer& pixels,
        int& width, int& height);

    /// The largest picture decoding accepts (pictures come from downloads too): at most
    /// maxSide pixels a side and maxBytes of decoded pixels. Checked on the file's header,
    /// before anything is allocated; a larger picture is refused with one log line. The
    /// build settings JUBILORA_IMAGE_MAX_SIDE and JUBILORA_IMAGE_MAX_BYTES give the defaults.
    /// JUBILORA_IMAGE_MAX_JPEG_SCANS gives the scans a JPEG may have.
    static void setDecodeLimits(int maxSide, size_t maxBytes);
    static int getMaxDecodeSide();
    static size_t getMaxDecodeBytes();
    static DecodeLimits getDecodeLimits();

    int getWidth() const { return width; }
    int getHeight() const { return height; }
    bool isEmpty() const { return pixels.empty(); }
    bool hasPremultipliedAlpha() const { return premultipliedAlpha; }
    const PixelBuffer& getData() const { return pixels; }
    /// Moves the pixels out (to a texture, say); the image is empty afterwards.
    PixelBuffer takeData();

    /// Scales RGB by alpha in place (once; a premultiplied image is left alone).
    void premultiplyAlpha();
    /// Writes an 8-bit RGBA PNG (straight alpha as stored); false and one log line on failure.
    bool saveToPng(const std::string& path) const;
    /// Writes a baseline JPEG of the colours (alpha dropped; quality 1 to 100); false and
    /// one log line on failure.
    bool saveToJpeg(const std::string& path, int quality = 90) const;

private:
    Image() = default;
    bool decodePng(const uint8_t* data, size_t length, const std::string& source, const DecodeLimits& limits);
    bool decodeJpeg(const uint8_t* data, size_t length, const std::string& source, const DecodeLimits& limits);
    static bool fitsDecodeLimits(unsigned width, unsigned height, const char* kind, const std::string& source,
        const DecodeLimits& limits);

    PixelBuffer pixels;
    int width = 0;
    int height = 0;
    bool premultipliedAlpha = false;
};

} // namespace engine
