/*
 * Collects named pictures, packs them into one texture and writes it with a plist of frame
 * positions and a contact sheet for viewing. An Atlas is filled through add or addButton, and
 * write then packs, paints and saves everything in one go. A picture that needs no packing goes
 * through writeSingleTexture, with a plist only on request. Both ways also keep a copy of each
 * picture in a store shared by the threads, from which writtenFrame and writtenTexture serve later
 * drawing code.
 */
#include "Atlas.h"

#include "Files.h"
#include "Paint.h"
#include "Plist.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace assetgen {
namespace {

// Empty pixels between frames and along the sheet's edges, so that filtered sampling at a frame's
// rim does not pick up its neighbour.
constexpr int kPadding = 2;
constexpr int kAtlasWidth = 1024;

std::string rectText(int x, int y, int w, int h)
{
    char text[96];
    std::snprintf(text, sizeof text, "{{%d,%d},{%d,%d}}", x, y, w, h);
    return text;
}

std::string sizeText(int w, int h)
{
    char text[64];
    std::snprintf(text, sizeof text, "{%d,%d}", w, h);
    return text;
}

// Frames are stored whole and upright, hence the zero offset and a source rectangle equal to the
// full size. A 40 x 30 picture at (2, 2) gets the frame {{2,2},{40,30}} and the source size
// {40,30}.
PlistValue frameEntry(int x, int y, int w, int h)
{
    PlistValue entry;
    entry.set("frame", PlistValue::string(rectText(x, y, w, h)));
    entry.set("offset", PlistValue::string("{0,0}"));
    entry.set("rotated", PlistValue::boolean(false));
    entry.set("sourceColorRect", PlistValue::string(rectText(0, 0, w, h)));
    entry.set("sourceSize", PlistValue::string(sizeText(w, h)));
    return entry;
}

PlistValue framesPlist(PlistValue frames, const std::string& textureFile, int w, int h)
{
    PlistValue metadata;
    metadata.set("format", PlistValue::integer(2));
    metadata.set("realTextureFileName", PlistValue::string(textureFile));
    metadata.set("size", PlistValue::string(sizeText(w, h)));
    metadata.set("textureFileName", PlistValue::string(textureFile));
    PlistValue root;
    root.set("frames", std::move(frames));
    root.set("metadata", std::move(metadata));
    return root;
}

std::string baseName(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void checkerboard(cairo_t* cr, double x, double y, double w, double h)
{
    // The clip cuts off the squares that overhang the right and bottom edges when a side is no
    // multiple of 8; the restore lifts it again for later drawing.
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int j = 0; j * 8 < h; ++j)
        for (int i = 0; i * 8 < w; ++i) {
            setColor(cr, (i + j) % 2 ? Color::hex(0x5a5a66) : Color::hex(0x484852));
            cairo_rectangle(cr, x + i * 8, y + j * 8, 8, 8);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

/// Copies of everything written, shared by the generator's threads.
struct Written {
    std::mutex lock;
    std::map<std::string, std::unique_ptr<Canvas>> pictures;

    void keep(const std::string& key, const Canvas& picture)
    {
        // The pixels are copied before the lock is taken, so other threads wait only for the map
        // update.
        auto copy = std::make_unique<Canvas>(picture.copy());
        std::lock_guard<std::mutex> guard(lock);
        pictures[key] = std::move(copy);
    }
    // The returned pointer outlives the lock, since the map owns each canvas through its own
    // allocation. It stays valid until keep is called again with the same key, which destroys the
    // old canvas.
    const Canvas* find(const std::string& key)
    {
        std::lock_guard<std::mutex> guard(lock);
        const auto it = pictures.find(key);
        return it == pictures.end() ? nullptr : it->second.get();
    }
};

Written& written()
{
    static Written all;
    return all;
}

} // namespace

// The key is joined exactly as in Atlas::write. The result is null until that atlas has been
// written, so the atlas has to be generated before whatever draws from it.
const Canvas* writtenFrame(const std::string& atlasKey, const std::string& frameName)
{
    return written().find(atlasKey + "|" + frameName);
}

const Canvas* writtenTexture(const std::string& name)
{
    return written().find(name);
}

Atlas::Atlas(std::string atlasKey) : key(std::move(atlasKey)) {}

void Atlas::add(const std::string& frameName, Canvas picture)
{
    // The first picture under a name wins; a duplicate is reported and dropped without failing the
    // later write.
    if (contains(frameName)) {
        std::fprintf(stderr, "assetgen: frame %s added twice to %s\n", frameName.c_str(), key.c_str());
        return;
    }
    frames.emplace_back(frameName, std::move(picture));
}

void Atlas::addButton(const std::string& normalName, const std::string& pressedName, Canvas picture)
{
    // The darkened copy has to be made first, because the next line moves the picture away.
    Canvas pressed = picture.tinted(0.72, 0.72, 0.72);
    add(normalName, std::move(picture));
    add(pressedName, std::move(pressed));
}

bool Atlas::contains(const std::string& frameName) const
{
    return std::any_of(frames.begin(), frames.end(), [&](const auto& f) { return f.first == frameName; });
}

std::vector<Atlas::Placement> Atlas::pack(int& width, int& height) const
{
    // shelf packing, tallest first: rows of frames left to right, a new row when one is full
    std::vector<size_t> order(frames.size());
    // Only indices are sorted. The frames stay in the order they were added, and equal heights
    // keep that order too, so the same input gives the same layout.
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
        [&](size_t a, size_t b) { return frames[a].second.height() > frames[b].second.height(); });
    // The width grows past 1024 only for a frame wider than 1020. Every frame therefore fits into
    // an empty row, and the wrap below never happens at a row's start.
    width = kAtlasWidth;
    for (const auto& f : frames)
        width = std::max(width, f.second.width() + 2 * kPadding);
    std::vector<Placement> places(frames.size());
    int x = kPadding, y = kPadding, rowHeight = 0;
    for (size_t index : order) {
        const Canvas& c = frames[index].second;
        // With three frames 400 wide, the first two start at x = 2 and 404. The third would start
        // at 806 and need 1208 pixels, so it opens a new row.
        if (x + c.width() + kPadding > width) {
            x = kPadding;
            y += rowHeight + kPadding;
            rowHeight = 0;
        }
        // Stored under the frame's original index, so that places[i] belongs to frames[i] in
        // write.
        places[index] = {x, y};
        x += c.width() + kPadding;
        rowHeight = std::max(rowHeight, c.height());
    }
    // Rounds the height up to a multiple of 4: a single row 30 high needs 34 and gets 36, while an
    // atlas without frames gets 4.
    height = (y + rowHeight + kPadding + 3) / 4 * 4;
    return places;
}

bool Atlas::write(const Output& out) const
{
    int width = 0, height = 0;
    const std::vector<Placement> places = pack(width, height);
    Canvas texture(width, height);
    PlistValue framesDict;
    for (size_t i = 0; i < frames.size(); ++i) {
        const Canvas& c = frames[i].second;
        texture.paint(c, places[i].x, places[i].y);
        framesDict.set(frames[i].first, frameEntry(places[i].x, places[i].y, c.width(), c.height()));
        written().keep(key + "|" + frames[i].first, c);
    }
    const std::string textureFile = baseName(key) + ".pvr.ccz";
    bool ok = framesPlist(std::move(framesDict), textureFile, width, height).writeFile(out.designPath(key + ".plist"));
    // The call stands before ok, so the texture is still written when the plist has failed, and
    // either failure reaches the result.
    ok = writeTexture(out.designPath(key + ".pvr.ccz"), texture, out.textureKey) && ok;

    std::vector<std::pair<std::string, const Canvas*>> sheet;
    for (const auto& f : frames)
        sheet.emplace_back(f.first, &f.second);
    std::string sheetName = key;
    std::replace(sheetName.begin(), sheetName.end(), '/', '_');
    return writeContactSheet(out.previewPath(sheetName + ".png"), key, sheet) && ok;
}

bool writeSingleTexture(const Output& out, const std::string& name, const Canvas& picture, const std::string& frameName)
{
    bool ok = writeTexture(out.designPath(name), picture, out.textureKey);
    written().keep(name, picture);
    if (!frameName.empty()) {
        // The extension is cut off by its length without a check, so a name passed with a frame
        // name must end in it: "Common/AlertBg_1.pvr.ccz" leads to "Common/AlertBg_1.plist".
        const std::string keyName = name.substr(0, name.size() - std::string(".pvr.ccz").size());
        PlistValue framesDict;
        framesDict.set(frameName, frameEntry(0, 0, picture.width(), picture.height()));
        ok = framesPlist(std::move(framesDict), baseName(name), picture.width(), picture.height())
                 .writeFile(out.designPath(keyName + ".plist")) && ok;
    }
    return ok;
}

bool writeContactSheet(const std::string& path, const std::string& title,
    const std::vector<std::pair<std::string, const Canvas*>>& pictures, double scale)
{
    // lay the pictures out in rows of at most 1400 pixels, each with its name beneath
    constexpr int kSheetWidth = 1400, kLabel = 16, kGap = 12;
    struct Cell { double x, y, w, h; };
    std::vector<Cell> cells;
    double x = kGap, y = 40, rowHeight = 0;
    for (const auto& p : pictures) {
        const double w = std::max(p.second->width() * scale, 60.0), h = p.second->height() * scale;
        // A cell is widened for its label at 6.2 pixels a character, up to 200: a 20-character
        // name under a 60-pixel picture makes it 124 wide.
        const double cw = std::max(w, std::min(200.0, static_cast<double>(p.first.size()) * 6.2));
        // The second condition keeps a picture wider than the sheet from wrapping out of a row
        // that is still empty.
        if (x + cw + kGap > kSheetWidth && x > kGap) {
            x = kGap;
            y += rowHeight + kLabel + kGap;
            rowHeight = 0;
        }
        cells.push_back({x, y, cw, h});
        x += cw + kGap;
        rowHeight = std::max(rowHeight, h);
    }
    // The sheet's height is known only after all cells are placed, hence one pass for the layout
    // and another for the drawing.
    Canvas sheet(kSheetWidth, static_cast<int>(y + rowHeight + kLabel + kGap));
    cairo_t* cr = sheet.cr();
    setColor(cr, Color::hex(0x2a2a33));
    cairo_paint(cr);
    TextStyle heading;
    heading.size = 20;
    drawText(cr, title, heading, kSheetWidth / 2.0, 20);
    TextStyle label;
    label.size = 10;
    label.bold = false;
    label.top = label.bottom = Color::hex(0xdddde8);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Cell& c = cells[i];
        const Canvas& pic = *pictures[i].second;
        // The checkerboard covers the picture's own width, not that of a cell widened for its
        // label, so transparent areas show and the picture's true edges stay visible.
        checkerboard(cr, c.x, c.y, pic.width() * scale, c.h);
        sheet.paintScaled(pic, c.x, c.y, pic.width() * scale, c.h);
        label.maxWidth = static_cast<int>(c.w);
        drawText(cr, pictures[i].first, label, c.x + c.w / 2, c.y + c.h + kLabel / 2.0 + 1);
    }
    makeParentFolder(path);
    return sheet.savePng(path);
}

} // namespace assetgen
