/*
 * Draws the play screen with Cairo and writes it as one atlas, a set of single textures and a
 * contact sheet. Each picture function builds and returns its own Canvas, and writeGameLayerArt at
 * the end collects them, once per pressed state and language where these differ. The background is
 * built in layers, so the order of its drawing steps decides what covers what. Layout positions
 * are kept with y up while Cairo draws with y down, so they are turned over with kHeight - y. The
 * same layout numbers place both the background's bet counters and the faces of the bet buttons,
 * which keeps the two in line.
 */
#include "GameLayerArt.h"

#include "Atlas.h"
#include "LedFont.h"
#include "SymbolArt.h"

#include <cmath>

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Height of the play screen and of its background picture; every conversion from layout y to
// picture y subtracts from it.
constexpr double kHeight = 800;
// Layout of the play screen (y up), as the screen places its nodes.
constexpr double kRingOriginX = 63, kRingOriginY = 618, kStepX = 59.1, kStepY = 58.9;
// Smaller than the ring's steps of 59.1 and 58.9, so neighbouring squares keep a gap of about 3
// pixels.
constexpr double kSquare = 56;
// Left edge of each bet button on the screen, indexed by slot - 1. The spacing is uneven, unlike
// that of the counters, and betButton makes up for the difference inside each picture.
constexpr double kBetButtonX[8] = {-4, 62, 121, 182, 242, 298, 354, 408};
constexpr double kBetButtonHeight = 80;
constexpr double kBetFace = 50;

// Centre x of a bet counter, for slots 1 to 8: slot 1 gives 50 and slot 8 gives 50 + 7 * 54.5 =
// 431.5. Both drawDeck and betButton use it, so changing it moves counters and button faces
// together.
double counterX(int slot)
{
    return 50 + (slot - 1) * 54.5;
}

// Strokes the same outline three times: two wide, faint passes (9 and 5) build the glow, and a
// thin, nearly opaque one (1.6) makes the bright tube on top. The path is rebuilt in each pass
// because cairo_stroke clears it.
void neonLine(cairo_t* cr, double x, double y, double w, double h, double radius, const Color& c)
{
    cairo_save(cr);
    for (int pass = 0; pass < 3; ++pass) {
        roundedRect(cr, x, y, w, h, radius);
        setColor(cr, c.withAlpha(pass == 2 ? 0.95 : 0.18));
        cairo_set_line_width(cr, pass == 0 ? 9 : pass == 1 ? 5 : 1.6);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// Spreads the bulbs evenly with one on each end, so count must be at least 2: the step divides by
// count - 1. From 100 to 380 with 15 bulbs the step is 280 / 14 = 20, and both end bulbs get the
// pink colour of the even indices.
void bulbs(cairo_t* cr, double x0, double x1, double y, int count)
{
    for (int i = 0; i < count; ++i) {
        const double x = x0 + (x1 - x0) * i / (count - 1);
        const Color c = i % 2 ? Color::hex(0xffd54a) : Color::hex(0xff4f7a);
        glow(cr, x, y, 7, c.withAlpha(0.7));
        setColor(cr, c.lighter(0.5));
        cairo_arc(cr, x, y, 2.4, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

// The play screen's background is one picture for every language, so the marks above the
// win and credit displays are pictures rather than words: a trophy for the win, a coin for
// the credit.
void displayMark(cairo_t* cr, bool win, double cx, double cy)
{
    if (win)
        drawEmoji(cr, "\U0001F3C6", cx, cy, 15);
    else
        coin(cr, cx, cy, 7.5);
}

// Has to be the first layer of the background, since cairo_paint fills the whole picture.
void drawCabinet(cairo_t* cr)
{
    setLinear(cr, 0, 0, 0, kHeight, {{0, Color::hex(0x1b0d33)}, {0.45, Color::hex(0x120a24)}, {1, Color::hex(0x07050f)}});
    cairo_paint(cr);
    // faint diagonal pattern so the cabinet is not a flat fill
    cairo_save(cr);
    setColor(cr, Color::hex(0xffffff, 0.025));
    cairo_set_line_width(cr, 10);
    // Each stripe moves 800 to the right on its way down, so the loop starts 800 left of the
    // picture; otherwise the lower left triangle would stay bare.
    for (int i = -800; i < 480; i += 28) {
        cairo_move_to(cr, i, 0);
        cairo_line_to(cr, i + 800, kHeight);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // the marquee between the two top buttons
    roundedRect(cr, 84, 8, 312, 50, 14);
    setLinear(cr, 0, 8, 0, 58, {{0, Color::hex(0x4a1d6e)}, {1, Color::hex(0x230c3a)}});
    cairo_fill(cr);
    chromeFrame(cr, 84, 8, 312, 50, 14, 3);
    bulbs(cr, 100, 380, 19, 15);
    bulbs(cr, 100, 380, 47, 15);
    TextStyle title;
    title.size = 17;
    title.top = Color::hex(0xfff6c8);
    title.bottom = Color::hex(0xffb52e);
    title.outline = 1.5;
    title.outlineColor = Color::hex(0x5a1a00);
    title.letterSpacing = 4;
    // y 33 is the middle of the marquee (8 to 58) and lies 14 from each row of bulbs, at 19 and
    // 47.
    drawText(cr, "\u2605 JUBILORA \u2605", title, 240, 33);
}

// Draws empty windows and their marks; the digits are only measured here, to get the width. With w
// = digits.w + 12 and the right edge at right + 6, the window leaves 6 pixels on both sides of the
// digits.
void drawDisplays(cairo_t* cr)
{
    // the win and credit windows hold ten LED digits at 28 points, right-aligned on x = 231 / 444
    const TextBox digits = measureText("8888888888", ledStyle(28, Color::hex(0xff0000)));
    const double w = digits.w + 12, h = 40, yMid = kHeight - 684;
    for (double right : {231.0, 444.0}) {
        ledWindow(cr, right + 6 - w, yMid - h / 2, w, h);
        // The right edge tells the two windows apart: 231 is below 300 and gets the win mark, 444
        // gets the credit mark.
        displayMark(cr, right < 300, right + 6 - w / 2, yMid - h / 2 - 9);
    }
}

// Derives the whole frame from two opposite corners, positions 0 and 12, so it follows any change
// of the ring's origin or step. Position 0 at (63, 618) gives left = 63 - 28 - 9 = 26 and top =
// 800 - 618 - 28 - 9 = 145.
void drawRing(cairo_t* cr)
{
    // Symbol number of each ring position, in the order of ringCentre: clockwise from the top left
    // corner.
    constexpr int kRing[24] = {3, 5, 16, 15, 1, 2, 7, 9, 10, 17, 1, 4, 3, 5, 14, 13, 1, 8, 7, 12, 11, 18, 1, 6};
    double x0, y0, x1, y1;
    ringCentre(0, x0, y0);
    ringCentre(12, x1, y1);
    const double left = x0 - kSquare / 2 - 9, top = kHeight - y0 - kSquare / 2 - 9;
    const double right = x1 + kSquare / 2 + 9, bottom = kHeight - y1 + kSquare / 2 + 9;
    roundedRect(cr, left, top, right - left, bottom - top, 16);
    setColor(cr, Color::hex(0x050308));
    cairo_fill(cr);
    chromeFrame(cr, left, top, right - left, bottom - top, 16, 5);
    neonLine(cr, left - 6, top - 6, right - left + 12, bottom - top + 12, 20, Color::hex(0xff3cc8));
    // the field inside the ring
    const double inL = x0 + kSquare / 2 + 4, inT = top + kSquare + 13, inR = x1 - kSquare / 2 - 4;
    // The 13 is the frame's margin of 9 plus a gap of 4 to the squares. The horizontal limits
    // start from square centres instead, so they add just the 4.
    const double inB = bottom - kSquare - 13;
    roundedRect(cr, inL, inT, inR - inL, inB - inT, 10);
    setRadial(cr, 240, (inT + inB) / 2, 10, (inR - inL) * 0.75,
        {{0, Color::hex(0x2c1450)}, {1, Color::hex(0x0b0618)}});
    cairo_fill(cr);
    for (int p = 0; p < 24; ++p) {
        double x, y;
        ringCentre(p, x, y);
        // drawSquare is given a top-left corner with y down, so half a square is subtracted after
        // the y axis is turned over: position 0 lands at (35, 154).
        drawSquare(cr, kRing[p], x - kSquare / 2, kHeight - y - kSquare / 2, kSquare);
    }
}

// The panel runs 20 pixels past the bottom of the picture, which puts its lower rounded corners
// (radius 18) out of sight, so it seems to continue below the screen.
void drawDeck(cairo_t* cr)
{
    const double top = kHeight - 226;
    roundedRect(cr, 6, top, 468, kHeight - top + 20, 18);
    setLinear(cr, 0, top, 0, kHeight, {{0, Color::hex(0x3a3f52)}, {0.08, Color::hex(0x23263a)}, {1, Color::hex(0x0d0e18)}});
    cairo_fill(cr);
    chromeFrame(cr, 6, top, 468, kHeight - top + 20, 18, 3);
    neonLine(cr, 14, top + 8, 452, 2, 1, Color::hex(0x38e8ff));
    // the eight bet counters sit in one LED strip over the bet buttons
    const TextBox digits = measureText("88", ledStyle(22, Color::hex(0xff0000)));
    const double yMid = kHeight - 109.5;
    roundedRect(cr, 12, yMid - 19, 456, 38, 10);
    setColor(cr, Color::hex(0x000000, 0.55));
    cairo_fill(cr);
    for (int s = 1; s <= 8; ++s) {
        const double w = digits.w + 12;
        // Centred on counterX, the same x that betButton uses for the button's face below.
        ledWindow(cr, counterX(s) - w / 2, yMid - 15, w, 30);
    }
}

} // namespace

// Equal top and bottom colours turn the text gradient into one flat colour. Windows measured with
// this style fit their digits only while those digits are drawn with the same family, weight and
// size.
TextStyle ledStyle(double size, const Color& color)
{
    TextStyle s;
    s.family = kLedFamily;
    s.bold = false;
    s.size = size;
    s.top = s.bottom = color;
    return s;
}

// Centre of a ring position in layout coordinates, with y up. Positions run clockwise: 0 to 6
// along the top, to 12 down the right side, to 18 back along the bottom, and the rest up the left
// side. Position 8 gives x = 63 + 6 * 59.1 = 417.6 and y = 618 - 2 * 58.9 = 500.2.
void ringCentre(int p, double& x, double& y)
{
    // Wraps any index into 0..23. The added 24 is needed because % keeps the sign of a negative
    // number in C++: -1 becomes 23, and 24 becomes 0.
    p = ((p % 24) + 24) % 24;
    double dx = 0, dy = 0;
    if (p <= 6) {
        dx = p * kStepX;
    } else if (p <= 12) {
        dx = 6 * kStepX;
        dy = -(p - 6) * kStepY;
    } else if (p <= 18) {
        dx = (18 - p) * kStepX;
        dy = -6 * kStepY;
    } else {
        dy = -(24 - p) * kStepY;
    }
    x = kRingOriginX + dx;
    y = kRingOriginY + dy;
}

Canvas playBackground()
{
    // The layers go from back to front. The deck must follow the ring: the ring's neon line
    // reaches down to about y 578, while the deck starts at 574 and covers that edge.
    Canvas c(480, 800);
    drawCabinet(c.cr());
    drawDisplays(c.cr());
    drawRing(c.cr());
    drawDeck(c.cr());
    return c;
}

Canvas logoPanel()
{
    Canvas c(290, 270);
    cairo_t* cr = c.cr();
    roundedRect(cr, 4, 4, 282, 262, 22);
    setLinear(cr, 0, 0, 0, 270, {{0, Color::hex(0x3b1670, 0.92)}, {1, Color::hex(0x12082a, 0.92)}});
    cairo_fill(cr);
    // The outline is inset by 8 so that its widest pass, 4.5 to each side, still fits inside the
    // picture.
    neonLine(cr, 8, 8, 274, 254, 18, Color::hex(0x46e6ff));
    glow(cr, 145, 100, 120, Color::hex(0xff7ad9, 0.25));
    return c;
}

// All measures follow size, so one drawing serves both the logo's shine (270) and the larger win
// effect (460).
Canvas logoShine(int size)
{
    Canvas c(size, size);
    rays(c.cr(), size / 2.0, size / 2.0, size / 2.0, 16, Color::hex(0xfff0a0, 0.55));
    glow(c.cr(), size / 2.0, size / 2.0, size * 0.3, Color::hex(0xffffff, 0.35));
    return c;
}

// The height is 52% of the width, cut to whole pixels (250 gives 130), and the text sizes are
// fractions of it, so the logo scales as a whole. The fruit is drawn first to let the name overlap
// it.
Canvas gameLogo(const ArtContext& art, bool chinese, double width)
{
    Canvas c(static_cast<int>(width), static_cast<int>(width * 0.52));
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // fruit peeking round the name
    drawEmoji(cr, "\U0001F352", w * 0.12, h * 0.26, h * 0.36);
    drawEmoji(cr, "\U0001F349", w * 0.88, h * 0.26, h * 0.34);
    // forLanguage comes first, and the fields set after it are the ones that count.
    TextStyle name = forLanguage(TextStyle{}, chinese);
    name.size = chinese ? h * 0.4 : h * 0.46;
    name.top = Color::hex(0xfff7b0);
    name.bottom = Color::hex(0xff9a00);
    name.outline = h * 0.045;
    name.outlineColor = Color::hex(0x7a1200);
    name.shadow = h * 0.04;
    name.maxWidth = static_cast<int>(w * 0.92);
    drawText(cr, art.caption("GameName", chinese), name, w / 2, h * 0.45);
    TextStyle slogan = forLanguage(TextStyle{}, chinese);
    slogan.size = h * 0.13;
    slogan.top = slogan.bottom = Color::hex(0xbff6ff);
    slogan.letterSpacing = chinese ? 6 : 3;
    slogan.outline = 1.2;
    slogan.outlineColor = Color::hex(0x062a4a);
    drawText(cr, art.caption("GameSlogan", chinese), slogan, w / 2, h * 0.86);
    return c;
}

// An empty window, wide enough for two digits of size 35 with 34 pixels to spare; the number
// itself is not part of the picture.
Canvas numberDisplay()
{
    const TextBox digits = measureText("88", ledStyle(35, Color::hex(0xff0000)));
    Canvas c(static_cast<int>(digits.w + 34), 58);
    ledWindow(c.cr(), 0, 0, c.width(), c.height());
    return c;
}

Canvas symbolBorder()
{
    // A lamp lit behind the square: a warm halo outside its edge, a gold and white-hot frame on
    // the edge, and over the square itself only white light added to its colours, so a fruit
    // keeps its own colour (an orange stays orange) and is simply brighter. The trailing
    // lights are this picture at lower opacity, so the frame must stay bright when faded.
    Canvas c(76, 76);
    cairo_t* cr = c.cr();
    // The 56 pixel square sits in a 76 pixel picture, which leaves 10 on each side for the halo.
    // To lie exactly over a ring square, the picture has to share its centre.
    const double m = 10, side = 56;
    glow(cr, 38, 38, 40, Color::hex(0xffb000, 0.9));
    // The halo stays outside: the square's own colours are not tinted.
    cairo_save(cr);
    // CLEAR erases whatever the fill covers. The save and restore around it bring the normal
    // operator back; without them the light and the frame below would erase too.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    roundedRect(cr, m, m, side, side, 9);
    cairo_fill(cr);
    cairo_restore(cr);
    roundedRect(cr, m, m, side, side, 9);
    // The radii run from 2 to 39.2, so the middle of an edge, 28 from the centre, falls on the 0.7
    // stop with alpha 0.2. The light grows stronger from there only towards the corners.
    setRadial(cr, 38, 38, 2, side * 0.7,
        {{0, Color::hex(0xffffff, 0.16)}, {0.7, Color::hex(0xffffff, 0.2)}, {1, Color::hex(0xffffff, 0.5)}});
    cairo_fill(cr);
    // Insetting the path by half the line width of 5 puts the outer side of the gold frame exactly
    // on the square's edge.
    roundedRect(cr, m + 2.5, m + 2.5, side - 5, side - 5, 8);
    setColor(cr, Color::hex(0xffc020));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    roundedRect(cr, m + 2.5, m + 2.5, side - 5, side - 5, 8);
    setColor(cr, Color::hex(0xfffdf0));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Comes last because it works on finished pixels. An opaque white frame pixel keeps its full
    // colour but gets alpha 0.3, so 70% of what lies below still shows through. The result has to
    // be blended as premultiplied.
    return c.glowing(0.3);
}

// Draws one bet button for slots 1 to 8; the slot indexes the tables here by slot - 1, so any
// other value reads outside them. The picture's width differs from slot to slot, as it depends on
// where the face sits.
Canvas betButton(int slot, bool pressed)
{
    // the face sits under the slot's counter; the picture starts at the button's own x
    const double centre = std::max(kBetFace / 2 + 1, counterX(slot) - kBetButtonX[slot - 1]);
    Canvas c(static_cast<int>(std::ceil(centre + kBetFace / 2 + 2)), static_cast<int>(kBetButtonHeight));
    cairo_t* cr = c.cr();
    const double x = centre - kBetFace / 2;
    glossyRect(cr, x, 4, kBetFace, kBetButtonHeight - 8, 12, Color::hex(0xe8e8f0), pressed);
    // A pressed button moves its symbol plate, symbol and multiple down by the same 2.5, so they
    // stay together.
    const double sink = pressed ? 2.5 : 0;
    roundedRect(cr, x + 5, 9 + sink, kBetFace - 10, kBetFace - 8, 8);
    setColor(cr, Color::hex(0x10101a));
    cairo_fill(cr);
    drawSymbol(cr, slotSymbol(slot), centre, 9 + sink + (kBetFace - 8) / 2, kBetFace - 14);
    TextStyle multiple;
    multiple.size = 15;
    multiple.top = Color::hex(0x9a0010);
    multiple.bottom = Color::hex(0x5a0008);
    // The multiple printed for each slot, in slot order. It becomes part of the picture, so a
    // changed number shows only once the atlas is written again, and the order must match that of
    // slotSymbol.
    constexpr int kBig[8] = {120, 40, 30, 20, 20, 15, 10, 5};
    drawText(cr, "\u00D7" + std::to_string(kBig[slot - 1]), multiple, centre, kBetButtonHeight - 17 + sink);
    if (pressed) {
        // Drawn last so that the warm tint also covers the symbol and the text.
        roundedRect(cr, x, 4 + sink, kBetFace, kBetButtonHeight - 8 - sink - 1.5, 12);
        setColor(cr, Color::hex(0xffe070, 0.25));
        cairo_fill(cr);
    }
    return c;
}

// The picture is 4 wider and 8 taller than the circle, which leaves 2 pixels above it and 6 below.
Canvas roundLabelButton(const std::string& text, const Color& base, int diameter, bool pressed)
{
    Canvas c(diameter + 4, diameter + 8);
    glossyCircle(c.cr(), c.width() / 2.0, diameter / 2.0 + 2, diameter / 2.0, base, pressed);
    TextStyle s;
    // text.size() counts UTF-8 bytes, not characters. With a diameter of 60, "Big" (3 bytes) gets
    // size 20.4 and "Small" (5 bytes) gets 14.4.
    s.size = diameter * (text.size() > 3 ? 0.24 : 0.34);
    // Picks out a single Chinese character, which takes three bytes with a first byte of 0xE3 or
    // more, and gives it a larger size. The cast matters: where char is signed, such a byte is
    // negative and the test would fail.
    if (text.size() <= 3 && static_cast<unsigned char>(text[0]) >= 0xE3)
        s.size = diameter * 0.42;
    s.top = Color::hex(0xffffff);
    s.bottom = Color::hex(0xf0f0ff);
    s.outline = 1.8;
    s.outlineColor = base.lighter(-0.6);
    s.maxWidth = static_cast<int>(diameter * 0.78);
    drawText(c.cr(), text, s, c.width() / 2.0, diameter / 2.0 + 2 + (pressed ? 2.5 : 0));
    return c;
}

Canvas arrowButton(bool left, bool pressed)
{
    Canvas c(100, 78);
    cairo_t* cr = c.cr();
    glossyRect(cr, 2, 2, 96, 74, 18, Color::hex(0x2d7bff), pressed);
    // dir mirrors one set of points about x = 50: the tip is at 72 for the right arrow and at 28
    // for the left one.
    const double cy = 35 + (pressed ? 2.5 : 0), dir = left ? -1 : 1;
    cairo_save(cr);
    cairo_move_to(cr, 50 + dir * 22, cy);
    cairo_line_to(cr, 50 - dir * 6, cy - 20);
    cairo_line_to(cr, 50 - dir * 6, cy - 9);
    cairo_line_to(cr, 50 - dir * 22, cy - 9);
    cairo_line_to(cr, 50 - dir * 22, cy + 9);
    cairo_line_to(cr, 50 - dir * 6, cy + 9);
    cairo_line_to(cr, 50 - dir * 6, cy + 20);
    cairo_close_path(cr);
    setColor(cr, Color::hex(0x0a2a6a));
    cairo_set_line_width(cr, 4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Keeping the path lets the fill below cover the inner half of the 4 pixel outline, so 2
    // pixels of it remain visible around the arrow.
    cairo_stroke_preserve(cr);
    setLinear(cr, 0, cy - 20, 0, cy + 20, {{0, Color::hex(0xffffff)}, {1, Color::hex(0xc8dcff)}});
    cairo_fill(cr);
    cairo_restore(cr);
    return c;
}

Canvas iconButton(const std::string& icon, const Color& base, int size, bool pressed)
{
    Canvas c(size, size);
    glossyRect(c.cr(), 3, 3, size - 6, size - 6, size * 0.24, base, pressed);
    drawEmoji(c.cr(), icon, size / 2.0, size / 2.0 - 1 + (pressed ? 2.5 : 0), size * 0.5);
    return c;
}

Canvas videoButton(bool pressed)
{
    Canvas c(96, 96);
    cairo_t* cr = c.cr();
    glow(cr, 48, 48, 48, Color::hex(0xffd23a, pressed ? 0.3 : 0.55));
    glossyCircle(cr, 48, 44, 38, Color::hex(0xff8a00), pressed);
    // a film-strip play sign over the coin-coloured button
    const double s = pressed ? 2.5 : 0;
    roundedRect(cr, 30, 22 + s, 36, 26, 5);
    setColor(cr, Color::hex(0x3a1600));
    cairo_fill(cr);
    cairo_move_to(cr, 43, 28 + s);
    cairo_line_to(cr, 55, 35 + s);
    cairo_line_to(cr, 43, 42 + s);
    cairo_close_path(cr);
    setColor(cr, Color::hex(0xffffff));
    cairo_fill(cr);
    return c;
}

Canvas videoText(const ArtContext& art, bool chinese, bool pressed)
{
    TextStyle s = forLanguage(TextStyle{}, chinese);
    s.size = chinese ? 17 : 16;
    s.top = Color::hex(0xffffff);
    s.bottom = Color::hex(0xfff0b0);
    s.outline = 2;
    s.outlineColor = Color::hex(0x6a2400);
    Canvas text = textPicture(art.caption("Video", chinese), s, 2);
    // The pressed look is the same picture at 80% brightness, so both states have equal size.
    // std::move is required, as a Canvas cannot be copied implicitly.
    return pressed ? text.tinted(0.8, 0.8, 0.8) : std::move(text);
}

Canvas videoBadge()
{
    Canvas c(30, 30);
    setColor(c.cr(), Color::hex(0xffffff));
    cairo_arc(c.cr(), 15, 15, 14, 0, 2 * kPi);
    cairo_fill(c.cr());
    // The smaller red disc covers the white one except for a rim of 2 pixels (radius 14 against
    // 12).
    setRadial(c.cr(), 13, 12, 1, 13, {{0, Color::hex(0xff6a6a)}, {1, Color::hex(0xc8001c)}});
    cairo_arc(c.cr(), 15, 15, 12, 0, 2 * kPi);
    cairo_fill(c.cr());
    return c;
}

Canvas tutorialArrow()
{
    // points down: the tutorial turns it towards each control. The first hint's text starts
    // 58 above the arrow's foot, so the arrow is 50 tall to stay below it.
    Canvas c(56, 50);
    cairo_t* cr = c.cr();
    cairo_move_to(cr, 28, 48);
    cairo_line_to(cr, 4, 24);
    cairo_line_to(cr, 18, 24);
    cairo_line_to(cr, 18, 3);
    cairo_line_to(cr, 38, 3);
    cairo_line_to(cr, 38, 24);
    cairo_line_to(cr, 52, 24);
    cairo_close_path(cr);
    setColor(cr, Color::hex(0x5a1a00));
    cairo_set_line_width(cr, 4);
    // With round joins the outline ends at 48 + 2 = 50, the very bottom of the picture; a mitred
    // tip would reach past it and be cut off.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    setLinear(cr, 0, 0, 0, 50, {{0, Color::hex(0xfff6a0)}, {1, Color::hex(0xff9a00)}});
    cairo_fill(cr);
    return c;
}

// Sets 14 coins on an ellipse with radii of 170 and 70 and draws the word last, on top of them.
// The caller chooses the word and its colours, so the big and mega wins share one layout.
Canvas winBanner(const std::string& word, bool chinese, const Color& top, const Color& bottom)
{
    Canvas c(440, 210);
    cairo_t* cr = c.cr();
    glow(cr, 220, 105, 200, top.withAlpha(0.35));
    for (int i = 0; i < 14; ++i) {
        const double a = i * 2 * kPi / 14;
        // The last argument swings between 0.6 and 1 with the angle, so the coins do not all look
        // alike.
        coin(cr, 220 + std::cos(a) * 170, 105 + std::sin(a) * 70, 14, 0.6 + 0.4 * std::fabs(std::cos(a * 3)));
    }
    TextStyle s = forLanguage(TextStyle{}, chinese);
    s.size = chinese ? 84 : 78;
    s.italic = !chinese;
    s.top = top;
    s.bottom = bottom;
    s.outline = 5;
    s.outlineColor = Color::hex(0x3a0a00);
    s.shadow = 5;
    s.maxWidth = 420;
    drawText(cr, word, s, 220, 100);
    return c;
}

// Writes the atlas first and then the single textures and their sheet. Returns true only if every
// write succeeded, yet a failed write does not stop the ones after it.
bool writeGameLayerArt(const ArtContext& art)
{
    const Output& out = art.out;
    Atlas atlas("GameLayer/GameLayer");
    atlas.add("GameLayer/RandomNumberBg.png", numberDisplay());
    atlas.add("GameLayer/SymbolBorder.png", symbolBorder());
    atlas.add("GameLayer/arrow.png", tutorialArrow());
    for (int slot = 1; slot <= 8; ++slot) {
        const std::string base = "GameLayer/bet_" + std::to_string(slot);
        atlas.add(base + "_1.png", betButton(slot, false));
        atlas.add(base + "_2.png", betButton(slot, true));
    }
    // pressed is an int so that it can count the two states; it turns into the bool that the
    // drawing functions take, with suffix "_1" for normal and "_2" for pressed.
    for (int pressed = 0; pressed < 2; ++pressed) {
        const std::string n = pressed ? "_2" : "_1";
        atlas.add("GameLayer/button_shop" + n + ".png", iconButton("\U0001F3E0", Color::hex(0x8a3cff), 74, pressed));
        atlas.add("GameLayer/button_menu" + n + ".png", iconButton("\U0001F4B0", Color::hex(0x1fb85a), 74, pressed));
        atlas.add("GameLayer/button_left" + n + ".png", arrowButton(true, pressed));
        atlas.add("GameLayer/button_right" + n + ".png", arrowButton(false, pressed));
        for (bool chinese : {true, false}) {
            const std::string lang = chinese ? "-zh.png" : "-en.png";
            atlas.add("GameLayer/button_samll" + n + lang,
                roundLabelButton(art.caption("Small", chinese), Color::hex(0x2d7bff), 60, pressed));
            atlas.add("GameLayer/button_big" + n + lang,
                roundLabelButton(art.caption("Big", chinese), Color::hex(0xff3b2f), 60, pressed));
            atlas.add("GameLayer/button_play" + n + lang,
                roundLabelButton(art.caption("Play", chinese), Color::hex(0x19c24a), 80, pressed));
            atlas.add(std::string("GameLayer/video_") + (chinese ? "cn" : "en") + n + ".png", videoText(art, chinese, pressed));
        }
        atlas.add("GameLayer/videobutton" + n + ".png", videoButton(pressed));
    }
    atlas.add("GameLayer/videocircle.png", videoBadge());
    bool ok = atlas.write(out);

    // These pictures are held in locals because the contact sheet at the end takes pointers to
    // them; they have to live until that call returns.
    const Canvas background = playBackground(), panel = logoPanel(), shine = logoShine(270);
    const Canvas logoZh = gameLogo(art, true, 250), logoEn = gameLogo(art, false, 250);
    // Starts as four empty canvases that the loop fills by move; the two bools serve as indices 0
    // and 1.
    Canvas banners[2][2]; // [mega][chinese]
    for (bool chinese : {false, true}) {
        banners[1][chinese] = winBanner(art.caption("MegaWin", chinese), chinese, Color::hex(0xfff36a), Color::hex(0xff5a00));
        banners[0][chinese] = winBanner(art.caption("BigWin", chinese), chinese, Color::hex(0xffffff), Color::hex(0x3ad0ff));
    }
    const Canvas effect = logoShine(460);
    // The write stands before "&& ok" on purpose: the other way round, one earlier failure would
    // skip all later textures. Passing a frame name also produces a one-frame plist, which the
    // logo textures below do without.
    ok = writeSingleTexture(out, "GameLayer/GameLayerBg.pvr.ccz", background, "GameLayer/GameLayerBg.png") && ok;
    ok = writeSingleTexture(out, "GameLayer/GameLayerLogoBg.pvr.ccz", panel) && ok;
    ok = writeSingleTexture(out, "GameLayer/GameLayerLogoShine.pvr.ccz", shine) && ok;
    ok = writeSingleTexture(out, "GameLayer/GameLayerLogo_1-zh.pvr.ccz", logoZh) && ok;
    ok = writeSingleTexture(out, "GameLayer/GameLayerLogo_1-en.pvr.ccz", logoEn) && ok;
    for (bool chinese : {false, true}) {
        // The published names are the default language's; Chinese art is the "_z" variant.
        const std::string lang = chinese ? "_z" : "";
        for (bool mega : {false, true}) {
            // The texture and its frame share this name: a Chinese mega win gives
            // "GameLayer/MegaWin_z" with ".pvr.ccz" and ".png" added.
            const std::string name = std::string(mega ? "GameLayer/MegaWin" : "GameLayer/BigWin") + lang;
            ok = writeSingleTexture(out, name + ".pvr.ccz", banners[mega][chinese], name + ".png") && ok;
        }
    }
    ok = writeSingleTexture(out, "GameLayer/EffectShine.pvr.ccz", effect, "GameLayer/EffectShine.png") && ok;
    return writeContactSheet(out.previewPath("GameLayer_textures.png"), "GameLayer single textures",
               {{"GameLayerBg", &background}, {"GameLayerLogoBg", &panel}, {"GameLayerLogoShine", &shine},
                   {"GameLayerLogo_1-zh", &logoZh}, {"GameLayerLogo_1-en", &logoEn}, {"MegaWin", &banners[1][0]},
                   {"MegaWin_z", &banners[1][1]}, {"BigWin", &banners[0][0]}, {"BigWin_z", &banners[0][1]}, {"EffectShine", &effect}},
               0.7) && ok;
}

} // namespace assetgen
