// TextAtlas: pictures of texts packed onto shared textures (pages), so that the labels of
// a screen draw in one batch instead of one draw call each.
//
// A page is cut into shelves (rows of one height) and each shelf into slots side by side,
// with transparent padding between pictures so filtering never mixes two of them. A slot
// whose frame nobody but the atlas holds any more is dead: its picture stays, so the same
// text shown again costs nothing, until its room is wanted for another text. Labels whose
// text changes every frame (counters) therefore keep reusing the same room, and the
// pages grow only with the texts that are shown at the same time.
//
// A page keeps no CPU copy: changes go to the device as the rectangles they touch, and its
// whole picture is made only when a device needs it whole (its first upload, a lost GL
// context): a clear page with the pending changes drawn in before its first upload, the
// texts of its slots drawn again after it (each slot remembers its text and look).
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/text/FontDefinition.h"

namespace engine {

class Image;

class TextAtlas {
public:
    static TextAtlas* getInstance();

    /// The frame showing the text as drawn with definition at the current content scale
    /// (autoreleased). The atlas keeps it too, but once nobody else retains it its room
    /// may go to another text, so whoever shows it retains it (a sprite retains the frame
    /// it displays). The same text and look give the same frame while it lasts. A picture
    /// larger than a page gets a texture of its own. Null as for TextRenderer::renderImage
    /// (empty text, no font).
    SpriteFrame* getSpriteFrame(const std::string& utf8Text, const FontDefinition& definition);

    size_t getPageCount() const { return pages.size(); }
    /// Frames on the pages, shown or kept for reuse.
    size_t getFrameCount() const { return framesByKey.size(); }
    /// Drops the pages none of whose frames is shown.
    void removeUnusedPages();

    static constexpr int kPageSide = 1024;
    /// Transparent pixels kept between pictures and around the page's edge.
    static constexpr int kPadding = 2;

private:
    TextAtlas() = default;

    // What a picture shows, to draw it again.
    struct Text {
        std::string utf8;
        FontDefinition definition;
        float contentScale = 1;
    };
    struct Slot {
        int x = 0;
        int width = 0;  // the picture and its padding
        RefPtr<SpriteFrame> frame;  // null: free room, all transparent
        std::string key;
        Text text;
    };
    struct Shelf {
        int y = 0;
        int height = 0;  // the tallest picture it takes, and its padding
        std::vector<Slot> slots;  // side by side from kPadding to the page's edge
    };
    struct Page {
        Page() = default;
        Page(const Page&) = delete;
        Page& operator=(const Page&) = delete;
        // A texture that outlives its page can no longer be drawn again from it.
        ~Page();
        RefPtr<Texture2D> texture;
        std::vector<Shelf> shelves;
        int nextShelfY = kPadding;
    };
    // Where a picture goes: which shelf, and the run of slots it takes.
    struct Place {
        Page* page = nullptr;
        size_t shelf = 0;
        size_t first = 0;
        size_t last = 0;
    };
    enum class Fit { Snug, AnyTaller };

    SpriteFrame* frameOnPage(const Image& image, const std::string& key, const Text& text);
    bool findPlace(int width, int height, Place& place);
    bool placeOnPage(Page& page, int width, int height, Place& place);
    bool findInShelves(Page& page, int width, int height, Fit fit, bool evict, Place& place);
    static bool findRun(const Shelf& shelf, int width, bool evict, size_t& first, size_t& last);
    bool addShelf(Page& page, int height, Place& place);
    void releaseTrailingShelves(Page& page);
    Page* addPage();
    SpriteFrame* fill(const Place& place, const Image& image, const std::string& key, const Text& text);
    static bool redraw(const Page& page, PixelBuffer& pixels);
    void drawPicture(Page& page, Shelf& shelf, const Place& place, const Image& image);
    void forget(Slot& slot);
    static void coalesceFreeSlots(Shelf& shelf);
    static bool isDead(const Slot& slot);
    static bool isShown(const Slot& slot) { return slot.frame && !isDead(slot); }
    static bool hasShownFrames(const Page& page);

    // Pages stay where they are while places point at them.
    std::vector<std::unique_ptr<Page>> pages;
    std::unordered_map<std::string, SpriteFrame*> framesByKey;
};

} // namespace engine
