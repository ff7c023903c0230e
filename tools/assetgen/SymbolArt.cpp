/*
 * Draws ring squares and bet symbols with cairo, at sizes given as fractions of the caller's size.
 * A square kind passes through two tables, one giving its symbol and one its multiple, and
 * drawSquare paints the tile first, then the symbol through drawSymbol, then the multiple on small
 * prizes. drawSymbol picks an emoji or one of the path and text helpers. Bet slots have a table of
 * their own, and squarePicture wraps drawSquare in a canvas.
 */
#include "SymbolArt.h"

#include "Paint.h"

#include <cmath>
#include <string>

namespace assetgen {
namespace {

// Indexed by kind - 1, so each symbol has its big prize at the odd kind and its small one at the
// even kind after it: kinds 15 and 16, both Bar, give 120 and 50.
constexpr int kMultiples[16] = {5, 3, 10, 3, 20, 3, 15, 3, 20, 3, 30, 3, 40, 3, 120, 50};
// Square kind (1..18) to its symbol, as the ring's table pairs them.
constexpr Symbol kKindSymbols[18] = {Symbol::Apple, Symbol::Apple, Symbol::Orange, Symbol::Orange, Symbol::Bell,
    Symbol::Bell, Symbol::Pear, Symbol::Pear, Symbol::Melon, Symbol::Melon, Symbol::Star, Symbol::Star, Symbol::Seven,
    Symbol::Seven, Symbol::Bar, Symbol::Bar, Symbol::LuckyTwo, Symbol::LuckyTrain};
constexpr Symbol kSlotSymbols[8] = {Symbol::Bar, Symbol::Seven, Symbol::Star, Symbol::Melon, Symbol::Bell, Symbol::Pear,
    Symbol::Orange, Symbol::Apple};

void drawSeven(cairo_t* cr, double cx, double cy, double size)
{
    TextStyle seven;
    seven.family = "Liberation Serif";
    seven.size = size * 1.05;
    seven.italic = true;
    seven.top = Color::hex(0xff6a5a);
    seven.bottom = Color::hex(0xb00010);
    seven.outline = size * 0.05;
    seven.outlineColor = Color::hex(0xffe27a);
    seven.shadow = size * 0.04;
    drawText(cr, "7", seven, cx, cy);
}

void drawBar(cairo_t* cr, double cx, double cy, double size)
{
    const double w = size * 0.96, h = size * 0.46;
    cairo_save(cr);
    roundedRect(cr, cx - w / 2, cy - h / 2, w, h, h * 0.22);
    setLinear(cr, 0, cy - h / 2, 0, cy + h / 2, {{0, Color::hex(0x3a3a44)}, {0.5, Color::hex(0x0c0c10)}, {1, Color::hex(0x26262e)}});
    // Keeps the path after filling, so the gold stroke below follows the same outline.
    cairo_fill_preserve(cr);
    setLinear(cr, 0, cy - h / 2, 0, cy + h / 2, {{0, Color::hex(0xfff2a8)}, {0.5, Color::hex(0xd79a16)}, {1, Color::hex(0xfff0a0)}});
    cairo_set_line_width(cr, size * 0.05);
    cairo_stroke(cr);
    cairo_restore(cr);
    TextStyle bar;
    bar.family = "Liberation Sans";
    bar.size = h * 0.95;
    bar.top = Color::hex(0xfff6c2);
    bar.bottom = Color::hex(0xe0a010);
    bar.maxWidth = static_cast<int>(w * 0.86);
    bar.letterSpacing = 1;
    drawText(cr, "BAR", bar, cx, cy);
}

void drawLucky(cairo_t* cr, double cx, double cy, double size, bool train)
{
    cairo_save(cr);
    // a burst behind the word: green for the two extra squares, gold for the train
    setColor(cr, train ? Color::hex(0xffd23a) : Color::hex(0x5ff06a));
    // The larger star goes down first and the smaller one covers its middle, which leaves the
    // first colour showing as a rim.
    starPath(cr, cx, cy - size * 0.08, size * 0.48, size * 0.3, 10);
    cairo_fill(cr);
    setColor(cr, train ? Color::hex(0xff8a00) : Color::hex(0x139a3a));
    starPath(cr, cx, cy - size * 0.08, size * 0.38, size * 0.26, 10);
    cairo_fill(cr);
    cairo_restore(cr);
    TextStyle lucky;
    lucky.size = size * 0.3;
    lucky.top = Color::hex(0xffffff);
    lucky.bottom = Color::hex(0xfff2a0);
    lucky.outline = size * 0.045;
    lucky.outlineColor = train ? Color::hex(0x8a2a00) : Color::hex(0x064a1a);
    lucky.maxWidth = static_cast<int>(size * 1.0);
    drawText(cr, "LUCKY", lucky, cx, cy - size * 0.08);
    // the number of extra squares the run pays: two dots or a train of three
    const int dots = train ? 3 : 2;
    for (int i = 0; i < dots; ++i) {
        // Centres the row on cx: two dots sit at -0.1 and +0.1 of size, three at -0.2, 0 and +0.2.
        const double x = cx + (i - (dots - 1) / 2.0) * size * 0.2;
        glossyCircle(cr, x, cy + size * 0.33, size * 0.075, train ? Color::hex(0xff3b2f) : Color::hex(0x2f8bff), false);
    }
}

} // namespace

Symbol slotSymbol(int slot)
{
    // The mask keeps the index within the eight entries: slot 1 gives Bar, slot 8 Apple, and slot
    // 9 wraps round to Bar.
    return kSlotSymbols[(slot - 1) & 7];
}

int kindMultiple(int kind)
{
    return kind >= 1 && kind <= 16 ? kMultiples[kind - 1] : 0;
}

void drawSymbol(cairo_t* cr, Symbol symbol, double cx, double cy, double size)
{
    // There is no default, so a new Symbol needs its own case here or nothing is drawn for it.
    switch (symbol) {
    case Symbol::Apple: drawEmoji(cr, "\U0001F34E", cx, cy, size * 0.9); break;
    case Symbol::Orange: drawEmoji(cr, "\U0001F34A", cx, cy, size * 0.9); break;
    case Symbol::Pear: drawEmoji(cr, "\U0001F350", cx, cy, size * 0.92); break;
    case Symbol::Melon: drawEmoji(cr, "\U0001F349", cx, cy, size * 0.86); break;
    case Symbol::Bell: drawEmoji(cr, "\U0001F514", cx, cy, size * 0.9); break;
    case Symbol::Star: drawEmoji(cr, "\u2B50", cx, cy, size * 0.92); break;
    case Symbol::Seven: drawSeven(cr, cx, cy, size); break;
    case Symbol::Bar: drawBar(cr, cx, cy, size); break;
    case Symbol::LuckyTwo: drawLucky(cr, cx, cy, size, false); break;
    case Symbol::LuckyTrain: drawLucky(cr, cx, cy, size, true); break;
    }
}

void drawSquare(cairo_t* cr, int kind, double x, double y, double size)
{
    const bool lucky = kind >= 17;
    // Lucky has to be ruled out first, because kind 18 is even too and would otherwise count as a
    // small prize.
    const bool small = !lucky && kind % 2 == 0;
    // big prizes on warm ruby tiles, small prizes on sapphire tiles, the lucky squares on dark green
    const Color base = lucky ? Color::hex(0x0d5a2c) : small ? Color::hex(0x1f4fb8) : Color::hex(0xb3162f);
    cairo_save(cr);
    roundedRect(cr, x, y, size, size, size * 0.16);
    setColor(cr, Color::hex(0x050508));
    cairo_fill(cr);
    // Inset by a fixed 2 pixels, so the near-black tile beneath stays visible as a border of the
    // same width at any size.
    roundedRect(cr, x + 2, y + 2, size - 4, size - 4, size * 0.13);
    setRadial(cr, x + size * 0.5, y + size * 0.4, size * 0.05, size * 0.75,
        {{0, base.lighter(0.45)}, {0.6, base}, {1, base.lighter(-0.55)}});
    cairo_fill(cr);
    roundedRect(cr, x + 4, y + 3.5, size - 8, size * 0.38, size * 0.1);
    setLinear(cr, 0, y, 0, y + size * 0.4, {{0, Color::hex(0xffffff, 0.35)}, {1, Color::hex(0xffffff, 0.02)}});
    cairo_fill(cr);
    cairo_restore(cr);
    // Kinds count from 1 and the table from 0, so kind 17 reads entry 16, LuckyTwo.
    const Symbol symbol = kKindSymbols[(kind - 1) % 18];
    const double symbolSize = small ? size * 0.6 : size * 0.78;
    // Small prizes lift the symbol by 0.08 of size to make room for the multiple in the lower
    // right; at size 60 that is 4.8 pixels.
    drawSymbol(cr, symbol, x + size / 2, y + size / 2 - (small ? size * 0.08 : 0), symbolSize);
    if (small) {
        TextStyle tag;
        tag.size = size * 0.28;
        tag.top = Color::hex(0xffffff);
        tag.bottom = Color::hex(0xffe680);
        tag.outline = 1.6;
        tag.outlineColor = Color::hex(0x0a1a40);
        drawText(cr, "\u00D7" + std::to_string(kindMultiple(kind)), tag, x + size * 0.72, y + size * 0.8);
    }
}

Canvas squarePicture(int kind, int size)
{
    Canvas c(size, size);
    drawSquare(c.cr(), kind, 0, 0, size);
    return c;
}

} // namespace assetgen
