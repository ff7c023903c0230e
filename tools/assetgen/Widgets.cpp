/*
 * Draws the parts of the alerts, each function returning a new canvas of its own. Shapes are
 * painted back to front, and text goes on last. Text styles start from forLanguage, and the fields
 * assigned afterwards override what it chose. Most edges and text outlines are derived from the
 * base or accent colour, so a new colour needs no further changes.
 */
#include "Widgets.h"

#include <cmath>

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

} // namespace

Canvas alertPanel(int w, int h, const Color& accent)
{
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // The shadow reaches the bottom of the canvas while the body ends 6 pixels above it, so the
    // shadow shows mainly below.
    roundedRect(cr, 2, 4, w - 4, h - 4, 26);
    setColor(cr, Color::hex(0x000000, 0.45));
    cairo_fill(cr);
    roundedRect(cr, 4, 2, w - 8, h - 8, 24);
    setLinear(cr, 0, 0, 0, h, {{0, Color::hex(0x4a1f82)}, {0.18, Color::hex(0x2b1252)}, {1, Color::hex(0x120826)}});
    cairo_fill(cr);
    // soft light from the top and a pattern of faint diamonds
    glow(cr, w / 2.0, h * 0.18, w * 0.6, accent.withAlpha(0.18));
    // The clip keeps the diamonds inside the rounded body. It must be undone before the frame,
    // which would otherwise be cut at the same edge.
    cairo_save(cr);
    roundedRect(cr, 4, 2, w - 8, h - 8, 24);
    cairo_clip(cr);
    setColor(cr, Color::hex(0xffffff, 0.03));
    // Odd rows start 12 pixels further right, so the diamonds are staggered: row y = 0 begins at x
    // = 0, row y = 24 at x = 12.
    for (int y = 0; y < h; y += 24)
        for (int x = (y / 24) % 2 * 12; x < w; x += 24) {
            cairo_move_to(cr, x, y - 6);
            cairo_line_to(cr, x + 6, y);
            cairo_line_to(cr, x, y + 6);
            cairo_line_to(cr, x - 6, y);
            cairo_close_path(cr);
        }
    cairo_fill(cr);
    cairo_restore(cr);
    chromeFrame(cr, 4, 2, w - 8, h - 8, 24, 5);
    // A wide faint stroke first, then a thin bright one over it, which gives the neon look.
    // Stroking clears the path, so each pass builds it again.
    for (int pass = 0; pass < 2; ++pass) {
        roundedRect(cr, 12, 10, w - 24, h - 24, 18);
        setColor(cr, accent.withAlpha(pass ? 0.9 : 0.25));
        cairo_set_line_width(cr, pass ? 1.5 : 6);
        cairo_stroke(cr);
    }
    return c;
}

Canvas closeButton(int size, bool pressed)
{
    Canvas c(size, size + 4);
    cairo_t* cr = c.cr();
    glossyCircle(cr, size / 2.0, size / 2.0, size / 2.0 - 2, Color::hex(0xe0203a), pressed);
    const double s = size * 0.17, cx = size / 2.0, cy = size / 2.0 + (pressed ? 2.5 : 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The dark cross lies under a thinner white one and shows as an outline: at size 60 the
    // strokes are 9.6 and 6 wide, leaving 1.8 on each side.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, cx - s, cy - s);
        cairo_line_to(cr, cx + s, cy + s);
        cairo_move_to(cr, cx + s, cy - s);
        cairo_line_to(cr, cx - s, cy + s);
        setColor(cr, pass ? Color::hex(0xffffff) : Color::hex(0x6a0010));
        cairo_set_line_width(cr, pass ? size * 0.1 : size * 0.16);
        cairo_stroke(cr);
    }
    return c;
}

Canvas titlePicture(const std::string& text, bool chinese, double size, int maxWidth)
{
    TextStyle s = forLanguage(TextStyle{}, chinese);
    s.size = size;
    s.top = Color::hex(0xfff7c0);
    s.bottom = Color::hex(0xffa800);
    s.outline = size * 0.08;
    s.outlineColor = Color::hex(0x5a1800);
    s.shadow = size * 0.06;
    s.maxWidth = maxWidth;
    s.letterSpacing = chinese ? 3 : 1;
    return textPicture(text, s, 2);
}

Canvas captionPicture(const std::string& text, bool chinese, double size, const Color& outline, int maxWidth)
{
    TextStyle s = forLanguage(TextStyle{}, chinese);
    s.size = size;
    s.top = Color::hex(0xffffff);
    s.bottom = Color::hex(0xf6f0ff);
    // The floor keeps small captions legible: size 18 would give only 1.44, size 30 gives 2.4.
    s.outline = std::max(1.5, size * 0.08);
    s.outlineColor = outline;
    s.maxWidth = maxWidth;
    return textPicture(text, s, 2);
}

Canvas captionButton(const std::string& text, bool chinese, const Color& base, int w, int h, double size, bool pressed)
{
    Canvas c(w, h);
    glossyRect(c.cr(), 3, 3, w - 6, h - 6, h * 0.32, base, pressed);
    if (!text.empty()) {
        TextStyle s = forLanguage(TextStyle{}, chinese);
        s.size = size;
        s.top = Color::hex(0xffffff);
        s.bottom = Color::hex(0xf4f4ff);
        s.outline = std::max(1.8, size * 0.08);
        s.outlineColor = base.lighter(-0.6);
        s.maxWidth = w - 24;
        // Centred 2 pixels above the middle of the canvas, and 2.5 lower when pressed so that the
        // words move with the button.
        drawText(c.cr(), text, s, w / 2.0, (h - 4) / 2.0 + (pressed ? 2.5 : 0));
    }
    return c;
}

Canvas badge(const std::string& text, bool chinese, const Color& base, int size)
{
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    setColor(cr, Color::hex(0xffffff));
    starPath(cr, size / 2.0, size / 2.0, size / 2.0 - 1, size / 2.0 - size * 0.09, 16);
    cairo_fill(cr);
    setRadial(cr, size * 0.45, size * 0.4, 1, size * 0.5, {{0, base.lighter(0.35)}, {1, base.lighter(-0.25)}});
    // The same star with both radii 3 pixels smaller, which leaves a white rim: at size 100 the
    // radii go from 49 and 41 to 46 and 38.
    starPath(cr, size / 2.0, size / 2.0, size / 2.0 - 4, size / 2.0 - size * 0.09 - 3, 16);
    cairo_fill(cr);
    TextStyle s = forLanguage(TextStyle{}, chinese);
    // Two lines need smaller type than one. The Chinese size replaces either: at size 100 the type
    // is 20, 26 or 30.
    s.size = size * (text.find('\n') != std::string::npos ? 0.2 : 0.26);
    if (chinese)
        s.size = size * 0.3;
    s.top = Color::hex(0xffffff);
    s.bottom = Color::hex(0xfff4c0);
    s.outline = 1.6;
    s.outlineColor = base.lighter(-0.6);
    s.maxWidth = static_cast<int>(size * 0.78);
    drawText(cr, text, s, size / 2.0, size / 2.0);
    return c;
}

Canvas ribbon(const std::string& text, bool chinese, const Color& base, int w, int h)
{
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // Depth of the V cut into both ends. The text width leaves out both cuts: 200 x 40 gives a
    // notch of 14 and at most 168 for the text.
    const double notch = h * 0.35;
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, 0);
    cairo_line_to(cr, w - notch, h / 2.0);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_line_to(cr, notch, h / 2.0);
    cairo_close_path(cr);
    setLinear(cr, 0, 0, 0, h, {{0, base.lighter(0.3)}, {1, base.lighter(-0.3)}});
    cairo_fill(cr);
    if (!text.empty()) {
        TextStyle s = forLanguage(TextStyle{}, chinese);
        s.size = h * 0.55;
        s.outline = 1.5;
        s.outlineColor = base.lighter(-0.65);
        s.maxWidth = static_cast<int>(w - 2 * notch - 4);
        drawText(cr, text, s, w / 2.0, h / 2.0);
    }
    return c;
}

Canvas pillButton(int w, int h, const Color& base)
{
    Canvas c(w, h);
    // A radius of half the height makes the ends full half circles.
    glossyRect(c.cr(), 2, 2, w - 4, h - 4, (h - 4) / 2.0, base, false);
    return c;
}

Canvas stamp(const std::string& text, bool chinese, int w, int h)
{
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // Moving the origin to the centre first makes the rotation turn about it, and everything after
    // is placed around (0, 0). The angle of -0.3 radians, about 17 degrees, raises the right end.
    // On a 100 x 100 canvas the tilted box reaches at most 46 pixels sideways, so it still fits.
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_rotate(cr, -0.3);
    roundedRect(cr, -w * 0.42, -h * 0.2, w * 0.84, h * 0.4, 8);
    setColor(cr, Color::hex(0x19a04a, 0.88));
    // Keeps the path, so that the white border strokes the same box.
    cairo_fill_preserve(cr);
    setColor(cr, Color::hex(0xffffff, 0.95));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    TextStyle s = forLanguage(TextStyle{}, chinese);
    s.size = h * (chinese ? 0.24 : 0.17);
    s.maxWidth = static_cast<int>(w * 0.76);
    drawText(cr, text, s, 0, 0);
    return c;
}

Canvas spinner(int size, const Color& c)
{
    Canvas out(size, size);
    cairo_t* cr = out.cr();
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        // Dividing by 11 makes the last dot fully opaque: alpha runs from 0.15 at three o'clock,
        // clockwise, to 1 just before it.
        setColor(cr, c.withAlpha(0.15 + 0.85 * i / 11.0));
        cairo_arc(cr, size / 2.0 + std::cos(a) * size * 0.36, size / 2.0 + std::sin(a) * size * 0.36, size * 0.07, 0, 2 * kPi);
        cairo_fill(cr);
    }
    return out;
}

} // namespace assetgen
