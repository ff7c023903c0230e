#include <deque>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/Image.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/text/TextAtlas.h"
#include "engine/text/TextRenderer.h"

using namespace engine;

namespace {

FontDefinition font(float size)
{
    FontDefinition definition;
    definition.fontSize = size;
    return definition;
}

// The whole picture of the frame's page, as a device would get it.
const Texture2D* pageOf(const SpriteFrame* frame)
{
    Texture2D* page = frame->getTexture();
    EXPECT_TRUE(page->preparePixels());
    return page;
}

// The pixels of the frame's rectangle on its page.
std::vector<uint8_t> pixelsOf(const SpriteFrame* frame)
{
    const Texture2D* page = pageOf(frame);
    const Rect& rect = frame->getRectInPixels();
    std::vector<uint8_t> out;
    for (int y = int(rect.getMinY()); y < int(rect.getMaxY()); ++y) {
        auto row = page->getPixels().begin() + (size_t(y) * page->getPixelsWide() + size_t(rect.getMinX())) * 4;
        out.insert(out.end(), row, row + size_t(rect.size.width) * 4);
    }
    return out;
}

// True when the kPadding pixels around the frame's rectangle are all transparent.
bool paddingIsClear(const SpriteFrame* frame)
{
    const Texture2D* page = pageOf(frame);
    const Rect& rect = frame->getRectInPixels();
    const int pad = TextAtlas::kPadding;
    for (int y = int(rect.getMinY()) - pad; y < int(rect.getMaxY()) + pad; ++y) {
        for (int x = int(rect.getMinX()) - pad; x < int(rect.getMaxX()) + pad; ++x) {
            bool inside = x >= rect.getMinX() && x < rect.getMaxX() && y >= rect.getMinY() && y < rect.getMaxY();
            bool onPage = x >= 0 && y >= 0 && x < page->getPixelsWide() && y < page->getPixelsHigh();
            if (!inside && onPage && page->getPixels()[(size_t(y) * page->getPixelsWide() + size_t(x)) * 4 + 3] != 0)
                return false;
        }
    }
    return true;
}

} // namespace

TEST(TextAtlas, LabelsShareAPageWithoutOverlapping)
{
    TextAtlas* atlas = TextAtlas::getInstance();
    RefPtr<SpriteFrame> coins(atlas->getSpriteFrame("Coins 1200", font(20)));
    RefPtr<SpriteFrame> bet(atlas->getSpriteFrame("Bet", font(20)));
    ASSERT_NE(coins, nullptr);
    ASSERT_NE(bet, nullptr);
    EXPECT_EQ(coins->getTexture(), bet->getTexture());
    EXPECT_FALSE(coins->getRectInPixels().intersectsRect(bet->getRectInPixels()));
    // What the page holds is exactly the text's picture.
    EXPECT_EQ(pixelsOf(coins.get()), TextRenderer::renderImage("Coins 1200", font(20))->getData());
    EXPECT_EQ(pixelsOf(bet.get()), TextRenderer::renderImage("Bet", font(20))->getData());
    EXPECT_EQ(atlas->getSpriteFrame("", font(20)), nullptr);
    // Chinese text lands on the same page; the same text and look give the same frame.
    const std::string chinese = "\xe6\xaf\x8f\xe6\x97\xa5\xe5\xa5\x96\xe5\x8a\xb1";  // daily bonus
    RefPtr<SpriteFrame> daily(atlas->getSpriteFrame(chinese, font(20)));
    EXPECT_EQ(daily->getTexture(), coins->getTexture());
    EXPECT_EQ(pixelsOf(daily.get()), TextRenderer::renderImage(chinese, font(20))->getData());
    EXPECT_EQ(atlas->getSpriteFrame("Bet", font(20)), bet.get());
    FontDefinition red = font(20);
    red.fillColor = Color3B(255, 0, 0);
    EXPECT_NE(atlas->getSpriteFrame("Bet", red), bet.get());
    AutoreleasePool::getInstance()->drain();
}

TEST(TextAtlas, ChangingTextsReuseOnePageAndNeverTouchAShownPicture)
{
    TextAtlas* atlas = TextAtlas::getInstance();
    AutoreleasePool::getInstance()->drain();
    atlas->removeUnusedPages();
    ASSERT_EQ(atlas->getPageCount(), 0u);
    // Eight texts shown at a time, each frame one of them replaced by a new text of
    // another size: the room of the texts no longer shown must be reused, cleared.
    const float sizes[] = {12, 20, 28, 40, 64, 96, 18, 33};
    std::deque<std::pair<RefPtr<SpriteFrame>, PixelBuffer>> shown;
    size_t mostPages = 0;
    int damaged = 0;
    for (int frame = 0; frame < 2500; ++frame) {
        const std::string text = std::to_string(frame * 104729 % 99991) + (frame % 5 == 0 ? " coins" : "");
        const FontDefinition look = font(sizes[(frame * 5 + frame / 8) % 8]);
        RefPtr<SpriteFrame> added(atlas->getSpriteFrame(text, look));
        ASSERT_NE(added, nullptr);
        damaged += !paddingIsClear(added.get());
        shown.emplace_back(added, TextRenderer::renderImage(text, look)->getData());
        if (shown.size() > 8)
            shown.pop_front();
        for (const auto& item : shown)
            damaged += pixelsOf(item.first.get()) != item.second;
        mostPages = std::max(mostPages, atlas->getPageCount());
        AutoreleasePool::getInstance()->drain();
    }
    EXPECT_EQ(damaged, 0);
    EXPECT_EQ(mostPages, 1u);
}

TEST(TextAtlas, TallTextTakesTheRoomOfSmallTextsNoLongerShown)
{
    TextAtlas* atlas = TextAtlas::getInstance();
    AutoreleasePool::getInstance()->drain();
    atlas->removeUnusedPages();
    // Small texts shown at once fill a page to its bottom with low shelves; then none of
    // them is shown any more.
    Texture2D* first = atlas->getSpriteFrame("99999", font(10))->getTexture();
    for (int i = 0; atlas->getSpriteFrame(std::to_string(100000 + i), font(10))->getTexture() == first; ++i) {
    }
    AutoreleasePool::getInstance()->drain();
    // A text taller than any of those shelves still goes on the first page, cleared around.
    RefPtr<SpriteFrame> tall(atlas->getSpriteFrame("Big win", font(150)));
    ASSERT_NE(tall, nullptr);
    EXPECT_EQ(tall->getTexture(), first);
    EXPECT_TRUE(paddingIsClear(tall.get()));
    EXPECT_EQ(pixelsOf(tall.get()), TextRenderer::renderImage("Big win", font(150))->getData());
    AutoreleasePool::getInstance()->drain();
}

TEST(TextAtlas, FullPagesGoOnceTheirFramesAreUnused)
{
    TextAtlas* atlas = TextAtlas::getInstance();
    atlas->removeUnusedPages();
    AutoreleasePool::getInstance()->drain();
    atlas->removeUnusedPages();
    const size_t before = atlas->getPageCount();
    // Large labels fill pages quickly; keep the first one shown.
    RefPtr<SpriteFrame> kept(atlas->getSpriteFrame("WWWWWWWW", font(90)));
    Texture2D* firstPage = kept->getTexture();
    // Forty shown at once need more than one page.
    for (int i = 0; i < 40; ++i)
        atlas->getSpriteFrame("WWWWWWWW " + std::to_string(i), font(90));
    AutoreleasePool::getInstance()->drain();
    EXPECT_GT(atlas->getPageCount(), before + 1);
    atlas->removeUnusedPages();
    EXPECT_EQ(atlas->getPageCount(), before + 1);
    EXPECT_EQ(kept->getTexture(), firstPage);

    // A picture larger than a page has a texture of its own.
    FontDefinition huge = font(40);
    huge.dimensions = Size(1500, 60);
    RefPtr<SpriteFrame> wide(atlas->getSpriteFrame("wide", huge));
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->getTexture()->getPixelsWide(), 1500);
    AutoreleasePool::getInstance()->drain();
}

TEST(TextAtlas, APageWhoseCopyWasReleasedIsDrawnAgainFromItsTexts)
{
    TextAtlas* atlas = TextAtlas::getInstance();
    AutoreleasePool::getInstance()->drain();
    atlas->removeUnusedPages();
    NullRenderer renderer;
    auto show = [&](SpriteFrame* frame) {
        Quad quad;
        quad.topRight = {10, 10, Color4B(), 1, 0};
        renderer.beginFrame();
        renderer.drawQuad(quad, frame->getTexture(), BlendFunc::alphaPremultiplied());
        renderer.endFrame();
    };
    FontDefinition shadowed = font(28);
    shadowed.shadowEnabled = true;
    shadowed.shadowOffset = Size(2, -2);
    const std::string chinese = "\xe9\x87\x91\xe5\xb8\x81";  // coins
    std::vector<std::pair<std::string, FontDefinition>> texts = {
        {"Coins 1200", font(20)}, {"Bet", font(40)}, {chinese, font(24)}, {"Win 300", shadowed}};
    std::vector<RefPtr<SpriteFrame>> frames;
    for (const auto& text : texts)
        frames.emplace_back(atlas->getSpriteFrame(text.first, text.second));
    Texture2D* page = frames[0]->getTexture();
    ASSERT_TRUE(page->preparePixels());
    const PixelBuffer before = page->getPixels();
    show(frames[0].get());
    ASSERT_FALSE(page->hasPixels());

    // One more text while the copy is away: it reaches the page as a changed rectangle.
    texts.emplace_back("Lucky", font(32));
    frames.emplace_back(atlas->getSpriteFrame("Lucky", font(32)));
    ASSERT_EQ(frames.back()->getTexture(), page);
    EXPECT_FALSE(page->getPendingRegions().empty());
    show(frames[0].get());

    renderer.invalidateDeviceObjects();
    ASSERT_TRUE(page->preparePixels());
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i].first);
        EXPECT_EQ(pixelsOf(frames[i].get()), TextRenderer::renderImage(texts[i].first, texts[i].second)->getData());
        EXPECT_TRUE(paddingIsClear(frames[i].get()));
    }
    // Apart from the new text, the page is as it was.
    const Rect lucky = frames.back()->getRectInPixels();
    size_t differing = 0;
    for (size_t i = 0; i < before.size(); i += 4) {
        const int x = int(i / 4) % page->getPixelsWide(), y = int(i / 4) / page->getPixelsWide();
        if (!lucky.containsPoint(Point(float(x) + 0.5f, float(y) + 0.5f)))
            differing += !std::equal(&before[i], &before[i] + 4, &page->getPixels()[i]);
    }
    EXPECT_EQ(differing, 0u);
    frames.clear();
    AutoreleasePool::getInstance()->drain();
}
