/*
 * Builds the pictures' building blocks from Cairo paths and sources: gradients, shapes, coins,
 * text and glossy controls. The colour setters only replace the source and the shape helpers only
 * extend the path, while the larger helpers combine both and then fill or stroke, which empties
 * the path again. They bracket their work with cairo_save and cairo_restore, which cover source,
 * clip and transform but not the path, so a caller should have no unfinished path pending. Text is
 * laid out by makeLayout, measured by its ink and painted by drawText, which textPicture and
 * linePicture call once they have sized a canvas to fit.
 */
#include "Paint.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The caller owns the returned layout and must release it with g_object_unref. Measuring and
// drawing both come through here, so that a size taken on the scratch context holds for the real
// one.
PangoLayout* makeLayout(cairo_t* cr, const std::string& text, const TextStyle& style)
{
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, style.family.c_str());
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(font, style.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    // An absolute size is in device units rather than points, so the resolution set on the context
    // does not change it.
    pango_font_description_set_absolute_size(font, style.size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    // The layout keeps its own copy of the description, and further down its own reference to the
    // attribute list, so both can be released at once.
    pango_font_description_free(font);
    if (style.letterSpacing != 0) {
        PangoAttrList* attrs = pango_attr_list_new();
        pango_attr_list_insert(attrs, pango_attr_letter_spacing_new(static_cast<int>(style.letterSpacing * PANGO_SCALE)));
        pango_layout_set_attributes(layout, attrs);
        pango_attr_list_unref(attrs);
    }
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    pango_layout_set_text(layout, text.c_str(), -1);
    return layout;
}

// Serves layouts that are measured and never drawn, so the size of the surface does not matter. It
// is created on a thread's first call and then reused; callers must not destroy it.
cairo_t* measuringContext()
{
    // one per thread: the generator draws its pictures on several threads
    thread_local cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    thread_local cairo_t* cr = cairo_create(surface);
    return cr;
}

// Tests UTF-8 bytes without decoding them. Lead bytes from 0xE3 up start the characters from
// U+3000 on, which include the Chinese ideographs but also kana, Hangul and emoji. Continuation
// bytes end at 0xBF and cannot match, and dashes or the euro sign start with 0xE2 and keep the
// style's own font.
bool hasChinese(const std::string& text)
{
    for (unsigned char c : text)
        if (c >= 0xE3)
            return true;
    return false;
}

} // namespace

Color Color::hex(unsigned rgb, double alpha)
{
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

Color Color::lighter(double amount) const
{
    // The sign picks the target and the size sets how far to go, capped at 1. With amount 0.35 a
    // channel of 0.2 becomes 0.2 + 0.8 * 0.35 = 0.48; with -0.65 a channel of 1.0 becomes 0.35.
    // Alpha is kept.
    const double t = std::clamp(std::abs(amount), 0.0, 1.0);
    const double target = amount > 0 ? 1.0 : 0.0;
    return {r + (target - r) * t, g + (target - g) * t, b + (target - b) * t, a};
}

void setColor(cairo_t* cr, const Color& c)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// The coordinates are read in the user space current at this call, so any translate or scale meant
// for the gradient must come first.
void setLinear(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    for (const Stop& s : stops)
        cairo_pattern_add_color_stop_rgba(p, s.offset, s.color.r, s.color.g, s.color.b, s.color.a);
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern, so this gives up only ours.
    cairo_pattern_destroy(p);
}

void setRadial(cairo_t* cr, double cx, double cy, double r0, double r1, std::initializer_list<Stop> stops)
{
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
    for (const Stop& s : stops)
        cairo_pattern_add_color_stop_rgba(p, s.offset, s.color.r, s.color.g, s.color.b, s.color.a);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // A radius above half the shorter side would make the corner arcs overlap. A 20 x 10 box with
    // r = 8 is drawn with r = 5, a pill shape.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path, the first arc would be joined by a line to whatever point the
    // context was last at. The straight sides need no calls, as each arc is linked to the end of
    // the one before.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation)
{
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate at steps of half a point's angle, 36 degrees for five points.
        // The quarter turn back puts the first tip straight up, and rotation, in radians, turns it
        // clockwise because y grows downwards.
        const double a = rotation - kPi / 2 + i * kPi / points;
        const double r = i % 2 == 0 ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void glow(cairo_t* cr, double cx, double cy, double r, const Color& c)
{
    cairo_save(cr);
    setRadial(cr, cx, cy, 0, r, {{0, c}, {0.4, c.withAlpha(c.a * 0.45)}, {1, c.withAlpha(0)}});
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_restore(cr);
}

void rays(cairo_t* cr, double cx, double cy, double r, int count, const Color& c)
{
    cairo_save(cr);
    for (int i = 0; i < count; ++i) {
        const double a0 = i * 2 * kPi / count;
        // Each ray fills half of its share of the circle: with count 12 the rays start every 30
        // degrees and are 15 wide.
        const double a1 = a0 + kPi / count;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a0, a1);
        cairo_close_path(cr);
    }
    // The wedges become the clip, so one painted gradient fades all of them alike. The restore at
    // the end lifts the clip again.
    cairo_clip(cr);
    setRadial(cr, cx, cy, 0, r, {{0, c}, {0.55, c.withAlpha(c.a * 0.5)}, {1, c.withAlpha(0)}});
    cairo_paint(cr);
    cairo_restore(cr);
}

// Drawn back to front about the origin, so the scale squashes the coin round its own centre. The
// edge reaches 1.08 r below the centre, which a tight canvas must allow for. widthFactor must not
// be 0, since a singular matrix puts the Cairo context into an error state.
void coin(cairo_t* cr, double cx, double cy, double r, double widthFactor)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, widthFactor, 1.0);
    // edge: a darker band under the face gives the coin its thickness
    setColor(cr, Color::hex(0x9a5a00));
    cairo_arc(cr, 0, r * 0.08, r, 0, 2 * kPi);
    cairo_fill(cr);
    setLinear(cr, -r, -r, r, r, {{0, Color::hex(0xfff1a0)}, {0.45, Color::hex(0xffc91f)}, {1, Color::hex(0xc67a00)}});
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    cairo_fill(cr);
    // Running the gradient the opposite way to the rim's makes the inner disc look sunk into the
    // coin.
    setLinear(cr, r, r, -r, -r, {{0, Color::hex(0xffe680)}, {1, Color::hex(0xd48a00)}});
    cairo_arc(cr, 0, 0, r * 0.76, 0, 2 * kPi);
    cairo_fill(cr);
    setColor(cr, Color::hex(0xb36b00, 0.9));
    starPath(cr, 0, 0, r * 0.5, r * 0.22, 5);
    cairo_fill(cr);
    setColor(cr, Color::hex(0xfff6c8, 0.95));
    // The lighter star sits slightly up and left of the darker one, which shows past it as a
    // shaded edge.
    starPath(cr, -r * 0.03, -r * 0.04, r * 0.46, r * 0.19, 5);
    cairo_fill(cr);
    setColor(cr, Color::hex(0xffffff, 0.55));
    cairo_arc(cr, -r * 0.35, -r * 0.4, r * 0.22, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_restore(cr);
}

// count sets the size of the heap, not the exact number of coins. A count of 5 gives 2 rows with 3
// + 2 coins; 9 or more gives 4 rows with 5 + 4 + 3 + 2 = 14 smaller ones. Rows are drawn from the
// bottom up, so upper coins overlap those below.
void coinPile(cairo_t* cr, double x, double y, double w, double h, int count)
{
    const double r = std::min(w, h) * (count > 8 ? 0.17 : 0.22);
    const int rows = std::max(1, std::min(4, count / 3 + 1));
    for (int row = 0; row < rows; ++row) {
        const int inRow = rows - row + 1;
        const double rowY = y + h - r * 1.1 - row * r * 0.9;
        for (int i = 0; i < inRow; ++i) {
            const double t = inRow == 1 ? 0.5 : static_cast<double>(i) / (inRow - 1);
            // Higher rows are narrower: of four rows the bottom one spans the full usable width
            // and the top one 0.35 + 0.65 / 4, about 51 percent of it.
            const double span = (w - 2.2 * r) * (0.35 + 0.65 * (rows - row) / rows);
            coin(cr, x + w / 2 - span / 2 + t * span, rowY, r, 0.92);
        }
    }
}

TextStyle forLanguage(TextStyle style, bool chinese)
{
    if (chinese)
        style.family = "WenQuanYi Micro Hei";
    return style;
}

// x and y are the offset of the ink from the layout's origin, in whole pixels. Outline, shadow and
// maxWidth are not taken into account, so callers add or apply them.
TextBox measureText(const std::string& text, const TextStyle& style)
{
    PangoLayout* layout = makeLayout(measuringContext(), text, style);
    PangoRectangle ink;
    pango_layout_get_pixel_extents(layout, &ink, nullptr);
    g_object_unref(layout);
    return {static_cast<double>(ink.x), static_cast<double>(ink.y), static_cast<double>(ink.width),
        static_cast<double>(ink.height)};
}

TextBox drawText(cairo_t* cr, const std::string& text, TextStyle style, double cx, double cy)
{
    if (hasChinese(text) && style.family != "WenQuanYi Micro Hei")
        style.family = "WenQuanYi Micro Hei";
    if (style.maxWidth > 0) {
        const TextBox box = measureText(text, style);
        // maxWidth has to hold the outline on both sides too. With maxWidth 220, outline 10 and
        // ink 300 wide, the limit is 200 and the size shrinks to two thirds.
        const double limit = style.maxWidth - 2 * style.outline;
        if (box.w > limit)
            style.size *= limit / box.w;
    }
    PangoLayout* layout = makeLayout(cr, text, style);
    PangoRectangle ink;
    pango_layout_get_pixel_extents(layout, &ink, nullptr);
    // Moves the layout's origin so that the centre of the ink, not of the line box, lands on (cx,
    // cy).
    const double ox = cx - ink.x - ink.width / 2.0;
    const double oy = cy - ink.y - ink.height / 2.0;

    cairo_save(cr);
    if (style.shadow > 0) {
        cairo_move_to(cr, ox, oy + style.shadow);
        pango_cairo_layout_path(cr, layout);
        setColor(cr, style.shadowColor);
        // One pixel wider than the outline's stroke, so the shadow also shows a little at the
        // sides and exists when there is no outline.
        cairo_set_line_width(cr, style.outline * 2 + 1);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
    cairo_move_to(cr, ox, oy);
    pango_cairo_layout_path(cr, layout);
    if (style.outline > 0) {
        setColor(cr, style.outlineColor);
        // The stroke is centred on the glyph edge, so twice the width leaves the wanted outline
        // outside. The inner half is covered by the fill that follows, which is why the path is
        // preserved and the fill comes last.
        cairo_set_line_width(cr, style.outline * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setLinear(cr, 0, oy + ink.y, 0, oy + ink.y + ink.height, {{0, style.top}, {1, style.bottom}});
    cairo_fill(cr);
    cairo_restore(cr);
    g_object_unref(layout);
    // The box covers the glyph ink alone, without outline or shadow.
    return {cx - ink.width / 2.0, cy - ink.height / 2.0, static_cast<double>(ink.width), static_cast<double>(ink.height)};
}

// Repeats the font choice and the shrinking of drawText to learn the final size before the canvas
// exists; the two must stay in step or the text will not fit its picture.
Canvas textPicture(const std::string& text, const TextStyle& style, int margin)
{
    TextStyle measured = style;
    if (hasChinese(text))
        measured.family = "WenQuanYi Micro Hei";
    const TextBox box = measureText(text, measured);
    double w = box.w, h = box.h;
    if (style.maxWidth > 0 && w > style.maxWidth - 2 * style.outline) {
        const double f = (style.maxWidth - 2 * style.outline) / w;
        w *= f;
        h *= f;
    }
    const double pad = margin + style.outline + style.shadow;
    Canvas out(static_cast<int>(std::ceil(w + 2 * pad)), static_cast<int>(std::ceil(h + 2 * pad)));
    // Raised by half the shadow so that text and shadow together are centred. Ink of 100 x 20 with
    // margin 4, outline 2 and shadow 3 gets a pad of 9, a 118 x 38 canvas and a text centre at
    // (59, 17.5).
    drawText(out.cr(), text, style, out.width() / 2.0, out.height() / 2.0 - style.shadow / 2);
    return out;
}

Canvas linePicture(const std::string& text, const TextStyle& requested, double* advance, double* baseline, double* penX)
{
    TextStyle style = requested;
    if (hasChinese(text))
        style.family = "WenQuanYi Micro Hei";
    PangoLayout* layout = makeLayout(measuringContext(), text, style);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    const double base = pango_layout_get_baseline(layout) / static_cast<double>(PANGO_SCALE);
    g_object_unref(layout);
    const double pad = std::ceil(style.outline + style.shadow) + 1;
    // The picture spans both the advance box and any ink outside it. Ink from -2 to 21 with an
    // advance of 20 gives left = -2 and right = 21; with a pad of 3 the picture is 29 wide and the
    // pen starts at x = 5.
    const double left = std::min(0.0, static_cast<double>(ink.x));
    const double right = std::max(static_cast<double>(logical.width), static_cast<double>(ink.x + ink.width));
    Canvas out(static_cast<int>(std::ceil(right - left + 2 * pad)), static_cast<int>(std::ceil(logical.height + 2 * pad)));
    // centre by ink horizontally within the advance box; vertically keep the layout's baseline
    const double inkCx = ink.x + ink.width / 2.0 - left + pad;
    const double inkCy = ink.y + ink.height / 2.0 + pad;
    TextStyle plain = style;
    // Shrinking one wide text would break the shared line height and make the reported advance and
    // baseline wrong.
    plain.maxWidth = 0;
    // drawText takes the ink offset away again, so the layout's origin ends up at (pad - left,
    // pad). The baseline and penX reported below rest on that.
    drawText(out.cr(), text, plain, inkCx, inkCy);
    if (advance)
        *advance = logical.width;
    if (baseline)
        *baseline = base + pad;
    if (penX)
        *penX = pad - left;
    return out;
}

void drawEmoji(cairo_t* cr, const std::string& glyph, double cx, double cy, double size)
{
    TextStyle style;
    style.family = "Noto Color Emoji";
    style.bold = false;
    style.size = size;
    PangoLayout* layout = makeLayout(cr, glyph, style);
    PangoRectangle ink;
    pango_layout_get_pixel_extents(layout, &ink, nullptr);
    // the colour glyph is a bitmap; scale its ink box to the requested height
    const double scale = ink.height > 0 ? size / ink.height : 1.0;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    // This offset is in unscaled layout pixels because the scale is already active; it brings the
    // centre of the ink to the origin.
    cairo_move_to(cr, -ink.x - ink.width / 2.0, -ink.y - ink.height / 2.0);
    // Colour bitmaps have no outline to fill, so the glyph is shown directly instead of through a
    // path as in drawText.
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
    g_object_unref(layout);
}

void glossyRect(cairo_t* cr, double x, double y, double w, double h, double radius, const Color& base, bool pressed)
{
    // drop + sink is 4 in both states, so the dark base keeps its place and the face its height.
    // Pressing moves the face down by 2.5 and leaves 1.5 of the base visible instead of 4.
    const double drop = pressed ? 1.5 : 4.0;
    const double sink = pressed ? 2.5 : 0.0;
    cairo_save(cr);
    // dark base under the button gives it its height
    roundedRect(cr, x, y + drop + sink, w, h - drop - sink, radius);
    setColor(cr, base.lighter(-0.65));
    cairo_fill(cr);
    const double top = y + sink;
    const double bh = h - drop - sink;
    roundedRect(cr, x, top, w, bh, radius);
    setLinear(cr, 0, top, 0, top + bh, {{0, base.lighter(pressed ? 0.05 : 0.35)}, {0.5, base}, {1, base.lighter(-0.35)}});
    cairo_fill_preserve(cr);
    setColor(cr, base.lighter(-0.55).withAlpha(0.9));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // top highlight, weaker when pressed
    roundedRect(cr, x + w * 0.08, top + bh * 0.06, w * 0.84, bh * 0.42, radius * 0.7);
    setLinear(cr, 0, top, 0, top + bh * 0.5,
        {{0, Color::hex(0xffffff, pressed ? 0.25 : 0.6)}, {1, Color::hex(0xffffff, 0.03)}});
    cairo_fill(cr);
    cairo_restore(cr);
}

void glossyCircle(cairo_t* cr, double cx, double cy, double r, const Color& base, bool pressed)
{
    const double drop = pressed ? 1.5 : 4.0;
    const double sink = pressed ? 2.5 : 0.0;
    cairo_save(cr);
    setColor(cr, Color::hex(0x000000, 0.35));
    // The shadow reaches r + 5 below cy when not pressed, so the picture needs that much room
    // under the circle.
    cairo_arc(cr, cx, cy + drop + 1, r, 0, 2 * kPi);
    cairo_fill(cr);
    setColor(cr, base.lighter(-0.65));
    cairo_arc(cr, cx, cy + drop, r - 0.5, 0, 2 * kPi);
    cairo_fill(cr);
    const double y = cy + sink;
    setLinear(cr, 0, y - r, 0, y + r, {{0, Color::hex(0xf4f4f8)}, {0.5, Color::hex(0x9a9aa8)}, {1, Color::hex(0x50505c)}});
    cairo_arc(cr, cx, y, r, 0, 2 * kPi);
    cairo_fill(cr);
    // The coloured cap covers 0.86 r and leaves the grey disc visible as a metal ring. Its
    // gradient is centred a little high, as if lit from above.
    setRadial(cr, cx, y - r * 0.2, r * 0.1, r * 0.86,
        {{0, base.lighter(pressed ? 0.1 : 0.4)}, {0.7, base}, {1, base.lighter(-0.4)}});
    cairo_arc(cr, cx, y, r * 0.86, 0, 2 * kPi);
    cairo_fill(cr);
    // The inner save confines the flattening to the highlight, which turns its circle into an
    // ellipse.
    cairo_save(cr);
    cairo_translate(cr, cx, y - r * 0.38);
    cairo_scale(cr, 1.0, 0.55);
    setLinear(cr, 0, -r * 0.6, 0, r * 0.6, {{0, Color::hex(0xffffff, pressed ? 0.3 : 0.7)}, {1, Color::hex(0xffffff, 0.0)}});
    cairo_arc(cr, 0, 0, r * 0.62, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_restore(cr);
}

void chromeFrame(cairo_t* cr, double x, double y, double w, double h, double radius, double width)
{
    cairo_save(cr);
    // A stroke straddles its path, so insetting by half the width keeps the whole frame inside the
    // given box.
    roundedRect(cr, x + width / 2, y + width / 2, w - width, h - width, radius);
    setLinear(cr, 0, y, 0, y + h,
        {{0, Color::hex(0xffffff)}, {0.25, Color::hex(0xb8bcc8)}, {0.5, Color::hex(0x5d6170)}, {0.75, Color::hex(0xd8dbe4)},
            {1, Color::hex(0x6b6f7c)}});
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void ledWindow(cairo_t* cr, double x, double y, double w, double h)
{
    chromeFrame(cr, x, y, w, h, 6, 3);
    cairo_save(cr);
    // The inset of 3 equals the frame width passed above, so the glass begins where the bezel
    // ends. Change them together.
    roundedRect(cr, x + 3, y + 3, w - 6, h - 6, 4);
    setLinear(cr, 0, y, 0, y + h, {{0, Color::hex(0x060203)}, {0.5, Color::hex(0x1a0507)}, {1, Color::hex(0x0a0203)}});
    cairo_fill(cr);
    roundedRect(cr, x + 4, y + 4, w - 8, (h - 8) * 0.35, 3);
    setColor(cr, Color::hex(0xffffff, 0.05));
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace assetgen
