// Drawing helpers shared by every picture: colours, shapes, gradients, type and glyphs.
// Everything draws into a Cairo context; sizes are pixels of the 480 x 800 design.
#pragma once

#include "Canvas.h"

#include <cairo.h>

#include <initializer_list>
#include <string>

namespace assetgen {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;
    /// From 0xRRGGBB.
    static Color hex(unsigned rgb, double alpha = 1.0);
    Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
    /// Mixes towards white (amount > 0) or black (amount < 0).
    Color lighter(double amount) const;
};

struct Stop {
    double offset;
    Color color;
};

void setColor(cairo_t* cr, const Color& c);
void setLinear(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops);
void setRadial(cairo_t* cr, double cx, double cy, double r0, double r1, std::initializer_list<Stop> stops);

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);
/// A soft round glow that fades out at radius r.
void glow(cairo_t* cr, double cx, double cy, double r, const Color& c);
/// Alternating light rays from the centre, fading outwards.
void rays(cairo_t* cr, double cx, double cy, double r, int count, const Color& c);

/// A gold coin of radius r, optionally tilted (squashed horizontally to width factor).
void coin(cairo_t* cr, double cx, double cy, double r, double widthFactor = 1.0);
/// A heap of coins filling roughly the box (x, y, w, h), bigger piles for larger count.
void coinPile(cairo_t* cr, double x, double y, double w, double h, int count);

/// Text look: family, size in pixels, weight, fill (gradient top to bottom), outline, shadow.
struct TextStyle {
    std::string family = "Liberation Sans";
    double size = 24;
    bool bold = true;
    bool italic = false;
    Color top = Color::hex(0xffffff);
    Color bottom = Color::hex(0xffffff);
    double outline = 0;
    Color outlineColor = Color::hex(0x000000);
    double shadow = 0;
    Color shadowColor = Color::hex(0x000000, 0.6);
    double letterSpacing = 0;
    int maxWidth = 0;
};

struct TextBox {
    double x = 0, y = 0, w = 0, h = 0;
};

/// Chinese text is set in WenQuanYi Micro Hei, everything else in the style's family.
TextStyle forLanguage(TextStyle style, bool chinese);
/// Ink size of the text in this style (width, height).
TextBox measureText(const std::string& text, const TextStyle& style);
/// Draws text centred on (cx, cy) by its ink; the text is shrunk to fit maxWidth when set.
TextBox drawText(cairo_t* cr, const std::string& text, TextStyle style, double cx, double cy);
/// A picture of one line of text whose height is the font's line height, so pictures of
/// different characters share one baseline (digit frames, bitmap-font glyphs).
/// advance receives the pen advance of the text.
/// penX receives where the pen starts in the picture (the glyph may reach left of the pen).
Canvas linePicture(const std::string& text, const TextStyle& style, double* advance = nullptr, double* baseline = nullptr,
    double* penX = nullptr);
/// A picture holding just the text with a margin round it.
Canvas textPicture(const std::string& text, const TextStyle& style, int margin = 4);

/// A colour emoji glyph (Noto Color Emoji) centred on (cx, cy), size pixels tall.
void drawEmoji(cairo_t* cr, const std::string& glyph, double cx, double cy, double size);

/// A chunky glossy body in a rounded rectangle: rim, body gradient and a top highlight.
void glossyRect(cairo_t* cr, double x, double y, double w, double h, double radius, const Color& base, bool pressed);
void glossyCircle(cairo_t* cr, double cx, double cy, double r, const Color& base, bool pressed);
/// A recessed black window with a chrome bezel (LED displays).
void ledWindow(cairo_t* cr, double x, double y, double w, double h);
/// A chrome frame stroke along a rounded rectangle.
void chromeFrame(cairo_t* cr, double x, double y, double w, double h, double radius, double width);

} // namespace assetgen
