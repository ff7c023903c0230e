// TextAtlas: pictures of texts packed onto shared textures (pages), so that the labels of
// a screen draw in one batch instead of one draw call each. A page is filled shelf by
// shelf; when the current page is full a new one starts, and a full page goes away once
// no frame of it is used any more.
#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/text/FontDefinition.h"

namespace engine {

class TextAtlas {
public:
    static TextAtlas* getInstance();

    /// A frame showing the text (autoreleased). A picture larger than a page gets a texture
    /// of its own. Null as for TextRenderer::renderImage (empty text, no font).
    SpriteFrame* createSpriteFrame(const std::string& utf8Text, const FontDefinition& definition);

    size_t getPageCount() const { return pages.size(); }
    /// Drops pages none of whose frames is used, the current one included.
    void removeUnusedPages();

    static constexpr int kPageSide = 1024;
    /// Transparent pixels kept between pictures, so filtering never mixes two of them.
    static constexpr int kPadding = 2;

private:
    TextAtlas() = default;

    struct Page {
        RefPtr<Texture2D> texture;
        int cursorX = kPadding;
        int shelfY = kPadding;
        int shelfHeight = 0;
        std::vector<RefPtr<SpriteFrame>> frames;
    };

    Page* pageWithRoom(int width, int height, int& x, int& y);
    static bool place(Page& page, int width, int height, int& x, int& y);
    static bool isUnused(const Page& page);

    std::vector<Page> pages;
};

} // namespace engine
