#include "engine/text/TextAtlas.h"

#include <algorithm>
#include <cstring>

#include "engine/render/ContentScale.h"
#include "engine/render/Image.h"
#include "engine/text/TextRenderer.h"

namespace engine {

namespace {

template <typename T>
void appendBytes(std::string& key, const T& value)
{
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Everything the picture depends on: the text, its whole look and the content scale.
std::string keyOf(const std::string& text, const FontDefinition& definition, float scale)
{
    std::string key = text;
    key += '\0';
    key += definition.fontName;
    key += '\0';
    appendBytes(key, definition.fontSize);
    appendBytes(key, definition.dimensions.width);
    appendBytes(key, definition.dimensions.height);
    appendBytes(key, int(definition.alignment));
    appendBytes(key, int(definition.verticalAlignment));
    appendBytes(key, definition.fillColor.r);
    appendBytes(key, definition.fillColor.g);
    appendBytes(key, definition.fillColor.b);
    appendBytes(key, definition.shadowEnabled);
    if (definition.shadowEnabled) {
        appendBytes(key, definition.shadowOffset.width);
        appendBytes(key, definition.shadowOffset.height);
        appendBytes(key, definition.shadowOpacity);
    }
    appendBytes(key, scale);
    return key;
}

// A shelf at most a quarter taller than the picture (and a few rows) wastes little of itself.
bool isSnug(int shelfHeight, int height)
{
    return shelfHeight - height <= std::max(4, height / 4);
}

} // namespace

TextAtlas* TextAtlas::getInstance()
{
    static TextAtlas atlas;
    return &atlas;
}

SpriteFrame* TextAtlas::getSpriteFrame(const std::string& utf8Text, const FontDefinition& definition)
{
    if (utf8Text.empty())
        return nullptr;
    const float scale = getContentScaleFactor();
    const std::string key = keyOf(utf8Text, definition, scale);
    auto known = framesByKey.find(key);
    if (known != framesByKey.end()) {
        // Held by the pool for the rest of the frame, so no later call gives its room away
        // before the caller retains it.
        known->second->retain();
        known->second->autorelease();
        return known->second;
    }
    Image* image = TextRenderer::renderImage(utf8Text, definition, scale);
    if (!image)
        return nullptr;
    const int width = image->getWidth(), height = image->getHeight();
    if (width > kPageSide - 2 * kPadding || height > kPageSide - 2 * kPadding) {
        Texture2D* own = TextRenderer::createTextureOf(image, utf8Text, definition, scale);
        const Size size{float(width), float(height)};
        return own ? SpriteFrame::createWithTexture(own, Rect(Point(), size), false, Point(), size) : nullptr;
    }
    return frameOnPage(*image, key, Text{utf8Text, definition, scale});
}

SpriteFrame* TextAtlas::frameOnPage(const Image& image, const std::string& key, const Text& text)
{
    Place place;
    if (!findPlace(image.getWidth() + kPadding, image.getHeight() + kPadding, place))
        return nullptr;
    return fill(place, image, key, text);
}

bool TextAtlas::findPlace(int width, int height, Place& place)
{
    // Earlier pages first, as far as they go, so the labels of a screen share few pages.
    for (const std::unique_ptr<Page>& page : pages) {
        if (placeOnPage(*page, width, height, place))
            return true;
    }
    Page* page = addPage();
    return page && addShelf(*page, height, place);
}

bool TextAtlas::placeOnPage(Page& page, int width, int height, Place& place)
{
    // 1. Free room on a shelf of about the picture's height.
    // 2. A new shelf below the others.
    // 3. The room of texts no longer shown, on such a shelf, then on any taller one.
    // 4. The shelves at the bottom that show nothing, made free for a new shelf.
    return findInShelves(page, width, height, Fit::Snug, false, place) || addShelf(page, height, place)
        || findInShelves(page, width, height, Fit::Snug, true, place)
        || findInShelves(page, width, height, Fit::AnyTaller, true, place)
        || (releaseTrailingShelves(page), addShelf(page, height, place));
}

bool TextAtlas::findInShelves(Page& page, int width, int height, Fit fit, bool evict, Place& place)
{
    for (size_t index = 0; index < page.shelves.size(); ++index) {
        const Shelf& shelf = page.shelves[index];
        if (shelf.height < height || (fit == Fit::Snug && !isSnug(shelf.height, height)))
            continue;
        if (findRun(shelf, width, evict, place.first, place.last)) {
            place.page = &page;
            place.shelf = index;
            return true;
        }
    }
    return false;
}

bool TextAtlas::findRun(const Shelf& shelf, int width, bool evict, size_t& first, size_t& last)
{
    int total = 0;
    size_t start = 0;
    for (size_t index = 0; index < shelf.slots.size(); ++index) {
        const Slot& slot = shelf.slots[index];
        if (slot.frame && !(evict && isDead(slot))) {
            total = 0;
            start = index + 1;
            continue;
        }
        total += slot.width;
        if (total >= width) {
            first = start;
            last = index;
            return true;
        }
    }
    return false;
}

bool TextAtlas::addShelf(Page& page, int height, Place& place)
{
    if (page.nextShelfY + height > kPageSide)
        return false;
    Shelf shelf;
    shelf.y = page.nextShelfY;
    shelf.height = height;
    Slot room;
    room.x = kPadding;
    room.width = kPageSide - kPadding;
    shelf.slots.push_back(std::move(room));
    page.nextShelfY += height;
    page.shelves.push_back(std::move(shelf));
    place.page = &page;
    place.shelf = page.shelves.size() - 1;
    place.first = place.last = 0;
    return true;
}

void TextAtlas::releaseTrailingShelves(Page& page)
{
    const int oldEnd = page.nextShelfY;
    while (!page.shelves.empty()) {
        Shelf& shelf = page.shelves.back();
        if (std::any_of(shelf.slots.begin(), shelf.slots.end(), isShown))
            break;
        for (Slot& slot : shelf.slots)
            forget(slot);
        page.nextShelfY = shelf.y;
        page.shelves.pop_back();
    }
    // Free room is kept transparent, so a picture placed there needs no clearing.
    if (page.nextShelfY < oldEnd) {
        const int rows = oldEnd - page.nextShelfY;
        const std::vector<uint8_t> clear(size_t(kPageSide) * size_t(rows) * 4, 0);
        page.texture->updateRegion(0, page.nextShelfY, kPageSide, rows, clear.data());
    }
}

TextAtlas::Page::~Page()
{
    if (texture)
        texture->setPixelSource(nullptr);
}

TextAtlas::Page* TextAtlas::addPage()
{
    auto page = std::make_unique<Page>();
    Page* kept = page.get();
    // Until its first upload every picture drawn on the page is still a pending change, so
    // a clear page is its source; after that the texts are drawn again.
    Texture2D* texture = Texture2D::createWithSource(kPageSide, kPageSide, true, [kept](PixelBuffer& pixels) {
        if (kept->texture->getUploadedRevision() != 0)
            return redraw(*kept, pixels);
        pixels.assign(size_t(kPageSide) * kPageSide * 4, 0);
        return true;
    });
    if (!texture)
        return nullptr;
    page->texture.reset(texture);
    pages.push_back(std::move(page));
    return kept;
}

bool TextAtlas::redraw(const Page& page, PixelBuffer& pixels)
{
    pixels.assign(size_t(kPageSide) * kPageSide * 4, 0);
    for (const Shelf& shelf : page.shelves) {
        for (const Slot& slot : shelf.slots) {
            if (!slot.frame)
                continue;
            Image* image = TextRenderer::renderImage(slot.text.utf8, slot.text.definition, slot.text.contentScale);
            if (!image)
                return false;
            // The same text and look give the same picture; the slot bounds it all the same.
            const int imageWidth = image->getWidth();
            const int width = std::min(imageWidth, slot.width - kPadding);
            const int height = std::min(image->getHeight(), shelf.height - kPadding);
            // Taken out of the image, each picture goes as soon as it is copied instead of
            // every one of a full page waiting for the pool together.
            const PixelBuffer picture = image->takeData();
            for (int row = 0; row < height; ++row) {
                std::memcpy(&pixels[(size_t(shelf.y + row) * kPageSide + size_t(slot.x)) * 4],
                    &picture[size_t(row) * size_t(imageWidth) * 4], size_t(width) * 4);
            }
        }
    }
    return true;
}

SpriteFrame* TextAtlas::fill(const Place& place, const Image& image, const std::string& key, const Text& text)
{
    Shelf& shelf = place.page->shelves[place.shelf];
    const int x = shelf.slots[place.first].x;
    const int runEnd = shelf.slots[place.last].x + shelf.slots[place.last].width;
    drawPicture(*place.page, shelf, place, image);

    const Size size{float(image.getWidth()), float(image.getHeight())};
    SpriteFrame* frame = SpriteFrame::createWithTexture(place.page->texture.get(),
        Rect(Point(float(x), float(shelf.y)), size), false, Point(), size);
    Slot taken;
    taken.x = x;
    taken.width = image.getWidth() + kPadding;
    taken.frame.reset(frame);
    taken.key = key;
    taken.text = text;
    // The run becomes the picture's slot and, after it, what is left of the run, free.
    auto first = shelf.slots.erase(shelf.slots.begin() + std::ptrdiff_t(place.first),
        shelf.slots.begin() + std::ptrdiff_t(place.last) + 1);
    if (runEnd > x + taken.width) {
        Slot rest;
        rest.x = x + taken.width;
        rest.width = runEnd - rest.x;
        first = shelf.slots.insert(first, std::move(rest));
    }
    shelf.slots.insert(first, std::move(taken));
    coalesceFreeSlots(shelf);
    framesByKey[key] = frame;
    return frame;
}

void TextAtlas::drawPicture(Page& page, Shelf& shelf, const Place& place, const Image& image)
{
    const int x = shelf.slots[place.first].x;
    const int width = image.getWidth(), height = image.getHeight();
    // The pictures given up for this one are cleared as it is drawn in; free room is
    // transparent already.
    int clearEnd = x + width, clearRows = height;
    for (size_t index = place.first; index <= place.last; ++index) {
        Slot& slot = shelf.slots[index];
        if (slot.frame) {
            clearEnd = std::max(clearEnd, slot.x + slot.width);
            clearRows = shelf.height - kPadding;
            forget(slot);
        }
    }
    const int regionWidth = clearEnd - x;
    std::vector<uint8_t> region(size_t(regionWidth) * size_t(clearRows) * 4, 0);
    for (int row = 0; row < height; ++row) {
        std::memcpy(&region[size_t(row) * size_t(regionWidth) * 4], &image.getData()[size_t(row) * size_t(width) * 4],
            size_t(width) * 4);
    }
    page.texture->updateRegion(x, shelf.y, regionWidth, clearRows, region.data());
}

void TextAtlas::coalesceFreeSlots(Shelf& shelf)
{
    std::vector<Slot> merged;
    for (Slot& slot : shelf.slots) {
        if (!slot.frame && !merged.empty() && !merged.back().frame)
            merged.back().width += slot.width;
        else
            merged.push_back(std::move(slot));
    }
    shelf.slots = std::move(merged);
}

void TextAtlas::forget(Slot& slot)
{
    if (!slot.frame)
        return;
    auto known = framesByKey.find(slot.key);
    if (known != framesByKey.end() && known->second == slot.frame.get())
        framesByKey.erase(known);
    slot.frame = nullptr;
    slot.key.clear();
    slot.text = Text();
}

bool TextAtlas::isDead(const Slot& slot)
{
    return slot.frame && slot.frame->getReferenceCount() == 1;
}

bool TextAtlas::hasShownFrames(const Page& page)
{
    return std::any_of(page.shelves.begin(), page.shelves.end(),
        [](const Shelf& shelf) { return std::any_of(shelf.slots.begin(), shelf.slots.end(), isShown); });
}

void TextAtlas::removeUnusedPages()
{
    for (auto page = pages.begin(); page != pages.end();) {
        if (hasShownFrames(**page)) {
            ++page;
            continue;
        }
        for (Shelf& shelf : (*page)->shelves) {
            for (Slot& slot : shelf.slots)
                forget(slot);
        }
        page = pages.erase(page);
    }
}

} // namespace engine
