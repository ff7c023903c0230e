/*
 * Builds a small TrueType font in memory from seven-segment outlines, writes it to disk and
 * registers it with fontconfig. Outlines come first: segment masks become contours, contours
 * become glyphs, and a glyph's place in the list is its index in every table. Each table is then
 * serialised big-endian into a map keyed by its tag, and a last step joins the tables behind a
 * directory and patches the checksum. The glyph order, the character map and the metrics must be
 * changed together. The font has to be registered before text is drawn in its family, so the
 * preview comes after the font is written.
 */
#include "LedFont.h"

#include "Canvas.h"
#include "Files.h"
#include "Paint.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace assetgen {
namespace {

// Ascent and descent add up to the em, and the line gap is zero in the tables below, so a line is
// as tall as the font size.
constexpr int kEm = 1000, kAscent = 800, kDescent = 200;
constexpr int kDigitAdvance = 700, kNarrowAdvance = 300;
// Segment frame of a digit (font units): corners of the two stacked boxes, segment thickness.
constexpr int kLeft = 95, kRight = 585, kBottom = 20, kTop = 740, kThick = 140, kGap = 12;
constexpr double kSlant = 0.07;

using Contour = std::vector<std::pair<int, int>>;

// Slants a point to the right in proportion to its height and leaves y alone, so level edges stay
// level. The shift is truncated to whole units: y = 740 gives 51.8, stored as 51.
int skew(int x, int y)
{
    return x + static_cast<int>(y * kSlant);
}

/// A hexagonal segment between two corner centres, shortened by the gap at each end.
Contour segment(int x0, int y0, int x1, int y1)
{
    const int h = kThick / 2;
    Contour c;
    // Only level or upright segments are supported, since each branch ignores one of the end
    // coordinates. Ends must be given left to right or bottom to top; both branches then run
    // clockwise, the direction TrueType fills. The top bar from (165, 670) to (515, 670) gets tips
    // at x = 177 and 503 before slanting.
    if (y0 == y1) {
        const int a = x0 + kGap, b = x1 - kGap, y = y0;
        c = {{a, y}, {a + h, y + h}, {b - h, y + h}, {b, y}, {b - h, y - h}, {a + h, y - h}};
    } else {
        const int a = y0 + kGap, b = y1 - kGap, x = x0;
        c = {{x, a}, {x - h, a + h}, {x - h, b - h}, {x, b}, {x + h, b - h}, {x + h, a + h}};
    }
    for (auto& p : c)
        p.first = skew(p.first, p.second);
    return c;
}

// Corners run clockwise like the segments, provided x0 < x1 and y0 < y1.
Contour box(int x0, int y0, int x1, int y1)
{
    Contour c{{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    for (auto& p : c)
        p.first = skew(p.first, p.second);
    return c;
}

/// Segments a b c d e f g of a digit, as bits 0..6.
std::vector<Contour> digitContours(unsigned segments)
{
    const int h = kThick / 2;
    // Centre lines lie half a thickness inside the frame, so the outer edges land on it: l = 165,
    // r = 515, t = 670, b = 90, m = 380. Neighbouring segments share these corners and are kept
    // apart only by the gap in segment().
    const int l = kLeft + h, r = kRight - h, t = kTop - h, b = kBottom + h, m = (kTop + kBottom) / 2;
    const Contour all[7] = {segment(l, t, r, t), segment(r, m, r, t), segment(r, b, r, m), segment(l, b, r, b),
        segment(l, b, l, m), segment(l, m, l, t), segment(l, m, r, m)};
    std::vector<Contour> out;
    // Mask 0x06 has bits 1 and 2 set, so it yields the two right-hand segments, the digit 1.
    for (int i = 0; i < 7; ++i)
        if (segments & (1u << i))
            out.push_back(all[i]);
    return out;
}

struct Glyph {
    int advance;
    std::vector<Contour> contours;
};

// The order here fixes the glyph indices: 0 .notdef, 1 space, 2 to 11 the digits, 12 colon, 13
// minus, 14 full stop. cmapTable() relies on it, so a glyph inserted in the middle shifts the
// mappings after it.
std::vector<Glyph> glyphs()
{
    constexpr unsigned kDigits[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    std::vector<Glyph> out;
    out.push_back({kDigitAdvance / 2, {}});   // .notdef
    out.push_back({kDigitAdvance, {}});       // space: as wide as a digit, so blanks keep columns
    for (unsigned d : kDigits)
        out.push_back({kDigitAdvance, digitContours(d)});
    const int s = kThick;
    // The slant moves the upper dot's top right corner from 240 to 286, still inside the narrow
    // advance of 300.
    out.push_back({kNarrowAdvance, {box(100, 200, 100 + s, 200 + s), box(100, 520, 100 + s, 520 + s)}}); // colon
    out.push_back({kDigitAdvance, digitContours(0x40)});                                                 // minus
    out.push_back({kNarrowAdvance, {box(100, kBottom, 100 + s, kBottom + s)}});                           // full stop
    return out;
}

// Appends values high byte first, as TrueType requires. Values are cut to the field's width
// without a check; s16 stores two's complement, so -200 becomes FF 38.
class Writer {
public:
    std::vector<uint8_t> bytes;
    void u8(unsigned v) { bytes.push_back(static_cast<uint8_t>(v)); }
    void u16(unsigned v) { u8(v >> 8); u8(v & 0xff); }
    void s16(int v) { u16(static_cast<uint16_t>(static_cast<int16_t>(v))); }
    void u32(uint32_t v) { u16(v >> 16); u16(v & 0xffff); }
    void pad() { while (bytes.size() % 4) u8(0); }
};

// Adds the bytes up as big-endian 32-bit words, wrapping on overflow. A short last word is filled
// with zeros, so a table gives the same sum before and after padding.
uint32_t checksum(const std::vector<uint8_t>& b)
{
    uint32_t sum = 0;
    for (size_t i = 0; i < b.size(); i += 4) {
        uint32_t word = 0;
        for (size_t k = 0; k < 4; ++k)
            word = word << 8 | (i + k < b.size() ? b[i + k] : 0);
        sum += word;
    }
    return sum;
}

struct Bounds {
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

Bounds bounds(const Glyph& g)
{
    // Starts from an inverted box so that the first point sets all four sides. A glyph without
    // contours must return zeros instead, because these start values do not fit the 16-bit fields.
    Bounds r{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
    for (const auto& c : g.contours)
        for (const auto& p : c) {
            r.xMin = std::min(r.xMin, p.first);
            r.yMin = std::min(r.yMin, p.second);
            r.xMax = std::max(r.xMax, p.first);
            r.yMax = std::max(r.yMax, p.second);
        }
    return g.contours.empty() ? Bounds{} : r;
}

std::vector<uint8_t> glyfTable(const std::vector<Glyph>& all, std::vector<uint32_t>& offsets)
{
    Writer w;
    for (const Glyph& g : all) {
        // Recorded before the empty check, so an empty glyph has the same offset as the next one,
        // which is how TrueType marks a glyph with no outline.
        offsets.push_back(static_cast<uint32_t>(w.bytes.size()));
        if (g.contours.empty())
            continue;
        const Bounds b = bounds(g);
        w.s16(static_cast<int>(g.contours.size()));
        w.s16(b.xMin); w.s16(b.yMin); w.s16(b.xMax); w.s16(b.yMax);
        // Holds the index of the last point so far. Two six-point segments give end points 5 and
        // 11.
        int end = -1;
        for (const auto& c : g.contours)
            w.u16(static_cast<unsigned>(end += static_cast<int>(c.size())));
        w.u16(0); // no instructions
        for (const auto& c : g.contours)
            for (size_t i = 0; i < c.size(); ++i)
                w.u8(0x01); // on-curve, 16-bit deltas
        // Deltas run on across contours: the first point of a contour is relative to the last
        // point of the one before, so last is reset only between the x and y passes.
        int last = 0;
        for (const auto& c : g.contours)
            for (const auto& p : c) { w.s16(p.first - last); last = p.first; }
        last = 0;
        for (const auto& c : g.contours)
            for (const auto& p : c) { w.s16(p.second - last); last = p.second; }
        w.pad();
    }
    // The extra offset closes the last glyph; a reader takes each length from two neighbouring
    // offsets.
    offsets.push_back(static_cast<uint32_t>(w.bytes.size()));
    return w.bytes;
}

std::vector<uint8_t> cmapTable()
{
    // format 4: space -> 1, "-." -> 13.., "0".."9:" -> 2..12
    struct Seg { unsigned start, end; int delta; };
    // Glyph index is character plus delta, modulo 65536: '9' is 0x39 + 2 - 0x30 = 11, and ':'
    // follows as 12. Segments must be sorted by end code and finish with 0xFFFF, which wraps to
    // glyph 0.
    const Seg segs[] = {{0x20, 0x20, 1 - 0x20}, {0x2D, 0x2E, 13 - 0x2D}, {0x30, 0x3A, 2 - 0x30}, {0xFFFF, 0xFFFF, 1}};
    Writer w;
    w.u16(0); w.u16(1); w.u16(3); w.u16(1); w.u32(12);
    const unsigned segCount = 4;
    w.u16(4); w.u16(16 + segCount * 8); w.u16(0);
    // The search fields are worked out for four segments; another count needs new values here as
    // well as in segCount.
    w.u16(segCount * 2); w.u16(8); w.u16(2); w.u16(0);
    for (const Seg& s : segs) w.u16(s.end);
    w.u16(0);
    for (const Seg& s : segs) w.u16(s.start);
    for (const Seg& s : segs) w.s16(s.delta);
    for (size_t i = 0; i < segCount; ++i) w.u16(0);
    return w.bytes;
}

std::vector<uint8_t> nameTable()
{
    const std::pair<int, std::string> names[] = {{0, "Generated for Jubilora"}, {1, kLedFamily}, {2, "Regular"},
        {3, "Jubilora LED 1.0"}, {4, kLedFamily}, {5, "Version 1.0"}, {6, "JubiloraLED"}};
    Writer w, strings;
    // The count of 7 appears twice and must match the list; strings start after the header and
    // records, at byte 90.
    w.u16(0); w.u16(7); w.u16(6 + 7 * 12);
    for (const auto& [id, text] : names) {
        w.u16(3); w.u16(1); w.u16(0x409); w.u16(static_cast<unsigned>(id));
        w.u16(static_cast<unsigned>(text.size() * 2)); w.u16(static_cast<unsigned>(strings.bytes.size()));
        // Widens each byte to one UTF-16 unit, which is right for ASCII text only.
        for (char c : text) strings.u16(static_cast<unsigned char>(c));
    }
    w.bytes.insert(w.bytes.end(), strings.bytes.begin(), strings.bytes.end());
    return w.bytes;
}

std::vector<uint8_t> headTable(const Bounds& font)
{
    Writer head;
    // The third word is the checksum adjustment. It stays zero until assemble() has the whole
    // file.
    head.u32(0x00010000); head.u32(0x00010000); head.u32(0); head.u32(0x5F0F3CF5);
    head.u16(0x000B); head.u16(kEm);
    // Both timestamps are zero, so they do not vary between runs.
    for (int i = 0; i < 4; ++i) head.u32(0);
    head.s16(font.xMin); head.s16(font.yMin); head.s16(font.xMax); head.s16(font.yMax);
    // The 1 before the last field selects 32-bit glyph offsets and must agree with the u32 entries
    // of the loca table.
    head.u16(0); head.u16(8); head.s16(2); head.s16(1); head.s16(0);
    return head.bytes;
}

std::vector<uint8_t> hheaTable(const Bounds& font, size_t glyphCount)
{
    Writer hhea;
    hhea.u32(0x00010000); hhea.s16(kAscent); hhea.s16(-kDescent); hhea.s16(0); hhea.u16(kDigitAdvance);
    hhea.s16(0); hhea.s16(0); hhea.s16(font.xMax); hhea.s16(1); hhea.s16(0); hhea.s16(0);
    for (int i = 0; i < 4; ++i) hhea.s16(0);
    // Every glyph has its own hmtx entry, so this equals the full glyph count.
    hhea.s16(0); hhea.u16(static_cast<unsigned>(glyphCount));
    return hhea.bytes;
}

std::vector<uint8_t> maxpTable(size_t glyphCount, int maxPoints, int maxContours)
{
    Writer maxp;
    maxp.u32(0x00010000); maxp.u16(static_cast<unsigned>(glyphCount));
    maxp.u16(static_cast<unsigned>(maxPoints)); maxp.u16(static_cast<unsigned>(maxContours));
    maxp.u16(0); maxp.u16(0); maxp.u16(2);
    for (int i = 0; i < 8; ++i) maxp.u16(0);
    return maxp.bytes;
}

std::vector<uint8_t> os2Table()
{
    Writer os2;
    os2.u16(4); os2.s16(kDigitAdvance); os2.u16(400); os2.u16(5); os2.u16(0);
    for (int v : {650, 700, 0, 140, 650, 700, 0, 480, 50, 300}) os2.s16(v);
    os2.s16(0);
    for (int i = 0; i < 10; ++i) os2.u8(0);
    os2.u32(1); os2.u32(0); os2.u32(0); os2.u32(0);
    os2.u8('Q'); os2.u8('V'); os2.u8('N'); os2.u8('L');
    // Regular style, then the first and last character codes; these must follow the range in
    // cmapTable().
    os2.u16(0x40); os2.u16(0x20); os2.u16(0x3A);
    os2.s16(kAscent); os2.s16(-kDescent); os2.s16(0); os2.u16(kAscent); os2.u16(kDescent);
    os2.u32(1); os2.u32(0); os2.s16(0); os2.s16(kTop); os2.u16(0); os2.u16(0x20); os2.u16(0);
    return os2.bytes;
}

std::vector<uint8_t> postTable()
{
    Writer post;
    // Format 3 stores no glyph names.
    post.u32(0x00030000); post.u32(0); post.s16(-100); post.s16(50); post.u32(0);
    for (int i = 0; i < 4; ++i) post.u32(0);
    return post.bytes;
}

/// The glyph tables and the metrics the header tables need.
void addGlyphTables(std::map<std::string, std::vector<uint8_t>>& tables, const std::vector<Glyph>& all)
{
    std::vector<uint32_t> offsets;
    tables["glyf"] = glyfTable(all, offsets);
    Writer loca;
    for (uint32_t o : offsets) loca.u32(o);
    tables["loca"] = loca.bytes;
    // Starting at zero keeps the origin inside the font's box, and empty glyphs cannot widen it.
    Bounds font{0, 0, 0, 0};
    int maxPoints = 0, maxContours = 0;
    Writer hmtx;
    for (const Glyph& g : all) {
        const Bounds b = bounds(g);
        font = {std::min(font.xMin, b.xMin), std::min(font.yMin, b.yMin), std::max(font.xMax, b.xMax), std::max(font.yMax, b.yMax)};
        int points = 0;
        for (const auto& contour : g.contours) points += static_cast<int>(contour.size());
        maxPoints = std::max(maxPoints, points);
        maxContours = std::max(maxContours, static_cast<int>(g.contours.size()));
        // The left side bearing equals xMin, so outlines are placed exactly at their own
        // coordinates.
        hmtx.u16(static_cast<unsigned>(g.advance)); hmtx.s16(b.xMin);
    }
    tables["hmtx"] = hmtx.bytes;
    tables["head"] = headTable(font);
    tables["hhea"] = hheaTable(font, all.size());
    tables["maxp"] = maxpTable(all.size(), maxPoints, maxContours);
}

/// The directory, then the tables in tag order, each padded to four bytes; the head table's
/// checksum adjustment makes the whole file sum to the magic value.
std::vector<uint8_t> assemble(const std::map<std::string, std::vector<uint8_t>>& tables)
{
    Writer file;
    const unsigned count = static_cast<unsigned>(tables.size());
    // The search values 128 and 3 hold for 8 to 15 tables. With the ten built here the last field
    // is 160 - 128 = 32.
    file.u32(0x00010000); file.u16(count); file.u16(128); file.u16(3); file.u16(count * 16 - 128);
    uint32_t offset = 12 + 16 * count;
    size_t headOffset = 0;
    for (const auto& [tag, data] : tables) {
        for (char ch : tag) file.u8(static_cast<unsigned char>(ch));
        file.u32(checksum(data)); file.u32(offset); file.u32(static_cast<uint32_t>(data.size()));
        if (tag == "head") headOffset = offset;
        // Rounds up to four bytes exactly as pad() does below; the two must agree or the directory
        // points to the wrong places.
        offset += static_cast<uint32_t>((data.size() + 3) / 4 * 4);
    }
    for (const auto& entry : tables) {
        file.bytes.insert(file.bytes.end(), entry.second.begin(), entry.second.end());
        file.pad();
    }
    // Must be computed after all tables are in and while the adjustment field is still zero. The
    // field is eight bytes into the head table.
    const uint32_t adjust = 0xB1B0AFBAu - checksum(file.bytes);
    for (int i = 0; i < 4; ++i)
        file.bytes[headOffset + 8 + i] = static_cast<uint8_t>(adjust >> (24 - 8 * i));
    return file.bytes;
}

} // namespace

std::vector<uint8_t> buildLedFont()
{
    std::map<std::string, std::vector<uint8_t>> tables;
    addGlyphTables(tables, glyphs());
    tables["OS/2"] = os2Table();
    tables["post"] = postTable();
    tables["cmap"] = cmapTable();
    tables["name"] = nameTable();
    return assemble(tables);
}

bool writeLedFont(const std::string& path)
{
    if (!writeBinaryFile(path, buildLedFont()))
        return false;
    // Fontconfig reads the file from disk, so it has to be written first. The registration lasts
    // for this process only.
    if (!FcConfigAppFontAddFile(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(path.c_str()))) {
        std::fprintf(stderr, "assetgen: fontconfig cannot read the LED font %s\n", path.c_str());
        return false;
    }
    return true;
}

bool writeLedPreview(const std::string& path)
{
    Canvas sheet(520, 200);
    cairo_t* cr = sheet.cr();
    setColor(cr, Color::hex(0x120406));
    cairo_paint(cr);
    TextStyle led;
    led.family = kLedFamily;
    led.bold = false;
    led.size = 28;
    const char* lines[] = {"8888888888", "88:88:88", "-0123456789."};
    for (int i = 0; i < 3; ++i) {
        led.top = led.bottom = Color::hex(0x7b2525, 0.6);
        // Draws the dim unlit digits first. The lit text then goes on top, its centre half its own
        // width left of the ghost's right edge, so shorter text lines up on the right like a
        // counter.
        const TextBox ghost = drawText(cr, i == 2 ? "888888888888" : lines[i], led, 260, 40 + i * 60);
        led.top = led.bottom = Color::hex(0xff0000);
        TextStyle lit = led;
        const TextBox box = measureText(i == 0 ? "1234567890" : i == 1 ? "01:02:03" : lines[2], lit);
        drawText(cr, i == 0 ? "1234567890" : i == 1 ? "01:02:03" : lines[2], lit, ghost.x + ghost.w - box.w / 2, 40 + i * 60);
    }
    makeParentFolder(path);
    return sheet.savePng(path);
}

} // namespace assetgen
