/*
 * Draws the characters of a style into one page picture and writes the AngelCode text that
 * describes it, and also turns ASCII characters into atlas frames. For a font, the text is split
 * into distinct code points, each is drawn as a line picture, and the pictures are placed in rows.
 * The same layout then drives both the painting of the page and the numbers in the .fnt text, so
 * the two agree. Character frames skip the page and go into the caller's atlas, trimmed at the
 * sides only.
 */
#include "BitmapFont.h"

#include "Files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace assetgen {
namespace {

/// Splits UTF-8 text into its characters, each with its code point.
std::vector<std::pair<std::string, uint32_t>> characters(const std::string& text)
{
    // The lead byte gives the length, and its mask keeps the payload bits. For the bytes C3 A9, n
    // is 2, C3 & 1F is 3, and 3 << 6 | 29 gives E9, which is 233. The input must be valid UTF-8; a
    // sequence cut off at the end yields just the bytes present.
    std::vector<std::pair<std::string, uint32_t>> out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        uint32_t code = n == 1 ? c : c & (0xFF >> (n + 1));
        for (size_t k = 1; k < n && i + k < text.size(); ++k)
            code = code << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.emplace_back(text.substr(i, n), code);
        i += n;
    }
    return out;
}

std::string baseName(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

// Compares code points rather than bytes and drops control characters below 0x20, so line breaks
// in a caption never become glyphs.
std::string distinctCharacters(const std::string& text)
{
    std::string out;
    std::vector<uint32_t> seen;
    for (const auto& [utf8, code] : characters(text)) {
        if (code < 0x20 || std::find(seen.begin(), seen.end(), code) != seen.end())
            continue;
        seen.push_back(code);
        out += utf8;
    }
    return out;
}

namespace {

constexpr int kPageWidth = 512;

// The metrics come from linePicture, in pixels within the glyph's own picture; x and y are its
// place on the page, set only once the rows are laid out.
struct Glyph {
    uint32_t code;
    Canvas picture;
    double advance = 0, baseline = 0, penX = 0;
    int x = 0, y = 0;
};

// lineHeight is the tallest glyph picture and base the lowest baseline found, so both are final
// only after every glyph has been drawn.
struct FontPage {
    std::vector<Glyph> glyphs;
    double lineHeight = 0, base = 0;
    int height = 0;
};

/// Every glyph as a picture of the line's height, then placed in rows on one page.
FontPage layOutGlyphs(const TextStyle& style, const std::string& chars)
{
    FontPage page;
    for (const auto& [utf8, code] : characters(distinctCharacters(" " + chars))) {
        Glyph g{code, Canvas()};
        // A space has no ink to measure, so it borrows the advance and baseline of "n" and then
        // keeps just a blank column of the same height.
        g.picture = linePicture(code == ' ' ? "n" : utf8, style, &g.advance, &g.baseline, &g.penX);
        if (code == ' ')
            g.picture = Canvas(1, g.picture.height());
        page.lineHeight = std::max(page.lineHeight, static_cast<double>(g.picture.height()));
        page.base = std::max(page.base, g.baseline);
        page.glyphs.push_back(std::move(g));
    }
    int x = 1, y = 1, rowHeight = 0;
    for (Glyph& g : page.glyphs) {
        // Glyphs stand 2 pixels apart and 1 from the edge, so that filtering does not pull in a
        // neighbour. With three glyphs 200 wide, x runs 1, 203, 405; the third would end past 512
        // and moves to a new row. A glyph must be at most 510 wide to fit.
        if (x + g.picture.width() + 1 > kPageWidth) {
            x = 1;
            y += rowHeight + 2;
            rowHeight = 0;
        }
        g.x = x;
        g.y = y;
        x += g.picture.width() + 2;
        rowHeight = std::max(rowHeight, g.picture.height());
    }
    // Rounds the height up to a multiple of 4: y = 1 with a row of 40 gives 46 / 4 * 4 = 44.
    page.height = (y + rowHeight + 2 + 3) / 4 * 4;
    return page;
}

// Takes finished metrics only. Each formatted line must fit the 256-byte buffer, which limits the
// length of the family name.
std::string fntText(const FontPage& page, const TextStyle& style, const std::string& pageFile)
{
    char line[256];
    std::snprintf(line, sizeof line,
        "info face=\"%s\" size=%d bold=%d italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2\n",
        style.family.c_str(), static_cast<int>(style.size), style.bold ? 1 : 0);
    std::string fnt = line;
    std::snprintf(line, sizeof line, "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0\n",
        static_cast<int>(page.lineHeight), static_cast<int>(std::lround(page.base)), kPageWidth, page.height);
    fnt += line;
    fnt += "page id=0 file=\"" + pageFile + "\"\n";
    std::snprintf(line, sizeof line, "chars count=%zu\n", page.glyphs.size());
    fnt += line;
    for (const Glyph& g : page.glyphs) {
        // the glyph picture shares the line's top; its baseline sits at g.baseline, its pen at g.penX
        const int yoffset = static_cast<int>(std::lround(page.base - g.baseline));
        // A glyph whose pen sits 3 pixels inside its picture gets xoffset -3, so the outline hangs
        // left of the pen. The outline width is added to the advance to keep outlined neighbours
        // apart.
        std::snprintf(line, sizeof line,
            "char id=%u x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15\n", g.code, g.x,
            g.y, g.code == ' ' ? 0 : g.picture.width(), g.picture.height(), -static_cast<int>(std::lround(g.penX)), yoffset,
            static_cast<int>(std::lround(g.advance + style.outline)));
        fnt += line;
    }
    return fnt;
}

} // namespace

bool writeBitmapFont(const Output& out, const std::string& name, const TextStyle& style, const std::string& chars)
{
    const FontPage layout = layOutGlyphs(style, chars);
    Canvas page(kPageWidth, layout.height);
    for (const Glyph& g : layout.glyphs)
        page.paint(g.picture, g.x, g.y);
    const std::string file = baseName(name);
    // "Font/DayFont.fnt" gives the page "DayFont.png" in the folder "Font/". The name must end in
    // a four-character extension. The .fnt text holds the page name without its folder, as both
    // lie side by side.
    const std::string pageFile = file.substr(0, file.size() - 4) + ".png";
    const std::string folder = name.substr(0, name.size() - file.size());
    // savePng does not create folders, so this has to come first.
    makeParentFolder(out.designPath(name));
    bool ok = page.savePng(out.designPath(folder + pageFile));
    ok = writeTextFile(out.designPath(name), fntText(layout, style, pageFile)) && ok;
    std::vector<std::pair<std::string, const Canvas*>> sheet{{name + " page", &page}};
    std::string sheetName = name;
    std::replace(sheetName.begin(), sheetName.end(), '/', '_');
    return writeContactSheet(out.previewPath(sheetName + ".png"), name, sheet) && ok;
}

/// The picture cut to its drawn columns plus a margin, keeping its height (and so the
/// baseline): labels of frames advance by each frame's width.
Canvas croppedToInk(const Canvas& picture, int margin)
{
    cairo_surface_flush(picture.cairoSurface());
    const unsigned char* data = cairo_image_surface_get_data(picture.cairoSurface());
    const int stride = cairo_image_surface_get_stride(picture.cairoSurface());
    int first = picture.width(), last = -1;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < picture.width(); ++x)
            if ((row[x] >> 24) > 8) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    }
    // Nothing drawn leaves last at -1, and the picture is returned at full width.
    if (last < first)
        return picture.copy();
    // With ink in columns 5 to 14 and a margin of 2, the result is 14 wide and the source is
    // painted at -3, which puts column 5 at 2.
    Canvas out(last - first + 1 + 2 * margin, picture.height());
    out.paint(picture, margin - first, 0);
    return out;
}

void addCharacterFrames(Atlas& atlas, const std::string& prefix, const std::string& chars, const TextStyle& style)
{
    for (char c : chars)
        atlas.add(prefix + std::string(1, c) + ".png", croppedToInk(linePicture(std::string(1, c), style), 0));
}

} // namespace assetgen
