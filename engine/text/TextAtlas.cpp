#include "engine/text/TextAtlas.h"

#include <algorithm>

#include "engine/render/Image.h"
#include "engine/text/TextRenderer.h"

namespace engine {

TextAtlas* TextAtlas::getInstance()
{
    static TextAtlas atlas;
    return &atlas;
}

bool TextAtlas::place(Page& page, int width, int height, int& x, int& y)
{
    const int limit = kPageSide - kPadding;
    if (page.cursorX + width > limit) {
        // Next shelf.
        page.shelfY += page.shelfHeight + kPadding;
        page.cursorX = kPadding;
        page.shelfHeight = 0;
    }
    if (page.cursorX + width > limit || page.shelfY + height > limit)
        return false;
    x = page.cursorX;
    y = page.shelfY;
    page.cursorX += width + kPadding;
    page.shelfHeight = std::max(page.shelfHeight, height);
    return true;
}

bool TextAtlas::isUnused(const Page& page)
{
    // The page's own list holds one reference to each frame; nothing else holds any.
    return std::all_of(page.frames.begin(), page.frames.end(),
        [](const RefPtr<SpriteFrame>& frame) { return frame->getReferenceCount() == 1; });
}

void TextAtlas::removeUnusedPages()
{
    pages.erase(std::remove_if(pages.begin(), pages.end(), isUnused), pages.end());
}

TextAtlas::Page* TextAtlas::pageWithRoom(int width, int height, int& x, int& y)
{
    if (!pages.empty() && place(pages.back(), width, height, x, y))
        return &pages.back();
    // The current page is full: it stays while its frames are shown; older unused pages go.
    removeUnusedPages();
    Page page;
    std::vector<uint8_t> clear(size_t(kPageSide) * kPageSide * 4, 0);
    page.texture.reset(Texture2D::createWithData(clear.data(), kPageSide, kPageSide, true));
    if (!page.texture || !place(page, width, height, x, y))
        return nullptr;
    pages.push_back(std::move(page));
    return &pages.back();
}

SpriteFrame* TextAtlas::createSpriteFrame(const std::string& utf8Text, const FontDefinition& definition)
{
    Image* image = TextRenderer::renderImage(utf8Text, definition);
    if (!image)
        return nullptr;
    const int width = image->getWidth(), height = image->getHeight();
    const Size size{float(width), float(height)};
    if (width > kPageSide - 2 * kPadding || height > kPageSide - 2 * kPadding) {
        Texture2D* own = Texture2D::createWithImage(image);
        return own ? SpriteFrame::createWithTexture(own, Rect(Point(), size), false, Point(), size) : nullptr;
    }
    int x = 0, y = 0;
    Page* page = pageWithRoom(width, height, x, y);
    if (!page)
        return nullptr;
    page->texture->updateRegion(x, y, width, height, image->getData().data());
    SpriteFrame* frame = SpriteFrame::createWithTexture(page->texture.get(), Rect(Point(float(x), float(y)), size), false,
        Point(), size);
    page->frames.emplace_back(frame);
    return frame;
}

} // namespace engine
