/*
 * Wraps a Cairo image surface and its context, and offers whole-picture operations on them.
 * Painting goes through the context, while tinting, glowing and export read or write the pixel
 * words directly. Those words are premultiplied ARGB in native byte order, with rows a stride
 * apart. Direct access needs a flush before it, and a mark-dirty after any change, so that Cairo
 * and the memory agree. Operations that return a Canvas leave the original as it was.
 */
#include "Canvas.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

namespace assetgen {

// Sizes below 1 are raised to 1, so a width computed as 0 still gives a usable surface. The
// surface starts fully transparent.
Canvas::Canvas(int width, int height) : w(std::max(1, width)), h(std::max(1, height))
{
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    context = cairo_create(surface);
}

// The source is left with null handles and zero size, so its destructor releases nothing.
Canvas::Canvas(Canvas&& other) noexcept
    : surface(std::exchange(other.surface, nullptr)), context(std::exchange(other.context, nullptr)),
      w(std::exchange(other.w, 0)), h(std::exchange(other.h, 0))
{
}

Canvas& Canvas::operator=(Canvas&& other) noexcept
{
    if (this != &other) {
        this->~Canvas();
        surface = std::exchange(other.surface, nullptr);
        context = std::exchange(other.context, nullptr);
        w = std::exchange(other.w, 0);
        h = std::exchange(other.h, 0);
    }
    return *this;
}

Canvas::~Canvas()
{
    if (context)
        cairo_destroy(context);
    if (surface)
        cairo_surface_destroy(surface);
    context = nullptr;
    surface = nullptr;
}

// The save and restore keep the source pattern from leaking into the caller's later drawing.
void Canvas::paint(const Canvas& source, double x, double y, double alpha)
{
    cairo_save(context);
    cairo_set_source_surface(context, source.surface, x, y);
    cairo_paint_with_alpha(context, alpha);
    cairo_restore(context);
}

// Translation comes before scaling, so x and y stay in the target's units. A source 100 wide in a
// box 50 wide is scaled by 0.5. The source must not be empty and the box sides must not be zero,
// as Cairo rejects such a matrix.
void Canvas::paintScaled(const Canvas& source, double x, double y, double bw, double bh, double alpha)
{
    cairo_save(context);
    cairo_translate(context, x, y);
    cairo_scale(context, bw / source.w, bh / source.h);
    cairo_set_source_surface(context, source.surface, 0, 0);
    // The filter belongs to the pattern, so it can be set only after the source is chosen.
    cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_BEST);
    cairo_paint_with_alpha(context, alpha);
    cairo_restore(context);
}

Canvas Canvas::copy() const
{
    Canvas out(w, h);
    out.paint(*this, 0, 0);
    return out;
}

// Scaling premultiplied colour darkens it without touching alpha. A channel of 200 at 0.8 becomes
// 160. Factors above 1 could overflow into the neighbouring channel's bits.
Canvas Canvas::tinted(double r, double g, double b) const
{
    Canvas out = copy();
    cairo_surface_flush(out.surface);
    unsigned char* data = cairo_image_surface_get_data(out.surface);
    const int stride = cairo_image_surface_get_stride(out.surface);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            const auto scale = [](uint32_t c, double f) { return static_cast<uint32_t>(c * f + 0.5); };
            row[x] = (a << 24) | (scale((p >> 16) & 0xff, r) << 16) | (scale((p >> 8) & 0xff, g) << 8) | scale(p & 0xff, b);
        }
    }
    cairo_surface_mark_dirty(out.surface);
    return out;
}

// An alpha of 200 at coverage 0.3 becomes 60 while the colour stays. Colour may then exceed alpha,
// which ordinary premultiplied drawing does not expect, so this belongs after all other drawing.
Canvas Canvas::glowing(double coverage) const
{
    Canvas out = copy();
    cairo_surface_flush(out.surface);
    unsigned char* data = cairo_image_surface_get_data(out.surface);
    const int stride = cairo_image_surface_get_stride(out.surface);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t a = static_cast<uint32_t>((row[x] >> 24) * coverage + 0.5);
            row[x] = (a << 24) | (row[x] & 0xffffff);
        }
    }
    cairo_surface_mark_dirty(out.surface);
    return out;
}

// Copies row by row because the stride may be wider than w * 4, while the result is tightly
// packed. Shifting the word gives R, G, B, A on either byte order.
std::vector<uint8_t> Canvas::rgbaPremultiplied() const
{
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        uint8_t* o = out.data() + static_cast<size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x];
            o[x * 4 + 0] = (p >> 16) & 0xff;
            o[x * 4 + 1] = (p >> 8) & 0xff;
            o[x * 4 + 2] = p & 0xff;
            o[x * 4 + 3] = p >> 24;
        }
    }
    return out;
}

// The folder must already exist; failure is reported on stderr and returned.
bool Canvas::savePng(const std::string& path) const
{
    if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace assetgen
