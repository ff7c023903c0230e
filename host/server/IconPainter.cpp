/*
 * Draws an icon in three layers, a rounded gradient tile, a nearly opaque white disc and the
 * initial in a darker tile colour, and encodes it as PNG in memory. Every measure is a fraction of
 * size, so the proportions hold at any size. Cairo keeps the first error in the context, which is
 * why the drawing calls go unchecked and one status test before encoding covers them.
 */
#include "host/server/IconPainter.h"

#include <cairo.h>

#include <cmath>

namespace {

// Cairo hands over the PNG in chunks, in order; closure is the string that collects them.
cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

void roundedSquare(cairo_t* cr, double size, double radius)
{
    // Cairo's y axis points down, so the arcs run clockwise from the top right corner. Each arc is
    // joined to the previous one by a straight edge, and closing the path adds the left edge.
    cairo_new_sub_path(cr);
    cairo_arc(cr, size - radius, radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, size - radius, size - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, radius, size - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, radius, radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

} // namespace

std::string IconPainter::paint(int size, uint32_t rgb, const std::string& initial)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    // For example 0xFF8000 gives r = 1, g = 128 / 255 (about 0.5) and b = 0.
    double r = ((rgb >> 16) & 0xff) / 255.0, g = ((rgb >> 8) & 0xff) / 255.0, b = (rgb & 0xff) / 255.0;

    // A vertical gradient from the colour to a darker shade reads as a tile at icon size.
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, size);
    cairo_pattern_add_color_stop_rgb(gradient, 0, r, g, b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, r * 0.55, g * 0.55, b * 0.55);
    roundedSquare(cr, size, size * 0.18);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);

    cairo_arc(cr, size * 0.5, size * 0.5, size * 0.32, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);

    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size * 0.4);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, initial.c_str(), &extents);
    // Centres the inked box, not the text origin. With size 96, width 20 and x_bearing 2 the
    // origin is at 48 - 10 - 2 = 36, so the ink spans 38 to 58.
    cairo_move_to(cr, size * 0.5 - extents.width / 2 - extents.x_bearing,
        size * 0.5 - extents.height / 2 - extents.y_bearing);
    cairo_set_source_rgb(cr, r * 0.7, g * 0.7, b * 0.7);
    cairo_show_text(cr, initial.c_str());

    std::string png;
    cairo_surface_flush(surface);
    bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS
        && cairo_surface_write_to_png_stream(surface, appendToString, &png) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return ok ? png : std::string();
}
