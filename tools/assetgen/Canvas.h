// One RGBA picture being drawn with Cairo: owns the surface and its context.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

class Canvas {
public:
    Canvas() = default;
    /// A transparent picture of w x h pixels (each at least 1).
    Canvas(int w, int h);
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas();

    int width() const { return w; }
    int height() const { return h; }
    bool empty() const { return surface == nullptr; }
    cairo_t* cr() const { return context; }
    cairo_surface_t* cairoSurface() const { return surface; }

    /// Draws another picture with its top-left corner at (x, y), with an optional opacity.
    void paint(const Canvas& source, double x, double y, double alpha = 1.0);
    /// Draws another picture scaled into the box (x, y, bw, bh).
    void paintScaled(const Canvas& source, double x, double y, double bw, double bh, double alpha = 1.0);
    /// Multiplies every pixel's colour by (r, g, b) in 0..1, keeping alpha: the pressed look of a button.
    Canvas tinted(double r, double g, double b) const;
    Canvas copy() const;
    /// Keeps every pixel's (premultiplied) colour and scales its alpha by coverage (0..1):
    /// blended as premultiplied, the picture then adds its light to what lies below instead
    /// of covering it, as a lamp brightens a square without hiding its symbol.
    Canvas glowing(double coverage) const;

    /// Premultiplied RGBA bytes, rows top to bottom (the texture container's pixel format).
    std::vector<uint8_t> rgbaPremultiplied() const;
    bool savePng(const std::string& path) const;

private:
    cairo_surface_t* surface = nullptr;
    cairo_t* context = nullptr;
    int w = 0;
    int h = 0;
};

} // namespace assetgen
