#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/Image.h"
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

// The pixels of the frame's rectangle on its page.
std::vector<uint8_t> pixelsOf(const SpriteFrame* frame)
{
    const Texture2D* page = frame->getTexture();
    const Rect& rect = frame->getRectInPixels();
    std::vector<uint8_t> out;
    for (int y = int(rect.getMinY()); y < int(rect.getMaxY()); ++y) {
        auto row = page->getPixels().begin() + (size_t(y) * page->getPixelsWide() + size_t(rect.getMinX())) * 4;
        out.insert(out.end(), row, row + size_t(rect.size.width) * 4);
    }
    return out;
}

} // namespace

TEST(TextAtlas, LabelsShareAPageWithoutOverlapping)
{
    TextAtlas* atlas = TextAtlas::getInstance();
    RefPtr<SpriteFrame> coins(atlas->createSpriteFrame("Coins 1200", font(20)));
    RefPtr<SpriteFrame> bet(atlas->createSpriteFrame("Bet", font(20)));
    ASSERT_NE(coins, nullptr);
    ASSERT_NE(bet, nullptr);
    EXPECT_EQ(coins->getTexture(), bet->getTexture());
    EXPECT_FALSE(coins->getRectInPixels().intersectsRect(bet->getRectInPixels()));
    // What the page holds is exactly the text's picture.
    EXPECT_EQ(pixelsOf(coins.get()), TextRenderer::renderImage("Coins 1200", font(20))->getData());
    EXPECT_EQ(pixelsOf(bet.get()), TextRenderer::renderImage("Bet", font(20))->getData());
    EXPECT_EQ(atlas->createSpriteFrame("", font(20)), nullptr);
    AutoreleasePool::shared().drain();
}

TEST(TextAtlas, FullPagesGoOnceTheirFramesAreUnused)
{
    TextAtlas* atlas = TextAtlas::getInstance();
    atlas->removeUnusedPages();
    AutoreleasePool::shared().drain();
    atlas->removeUnusedPages();
    const size_t before = atlas->getPageCount();
    // Large labels fill pages quickly; keep the first one shown.
    RefPtr<SpriteFrame> kept(atlas->createSpriteFrame("WWWWWWWW", font(90)));
    Texture2D* firstPage = kept->getTexture();
    for (int i = 0; i < 40; ++i)
        atlas->createSpriteFrame("WWWWWWWW " + std::to_string(i), font(90));
    AutoreleasePool::shared().drain();
    EXPECT_GT(atlas->getPageCount(), before + 1);
    atlas->removeUnusedPages();
    EXPECT_EQ(atlas->getPageCount(), before + 1);
    EXPECT_EQ(kept->getTexture(), firstPage);

    // A picture larger than a page has a texture of its own.
    FontDefinition huge = font(40);
    huge.dimensions = Size(1500, 60);
    RefPtr<SpriteFrame> wide(atlas->createSpriteFrame("wide", huge));
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->getTexture()->getPixelsWide(), 1500);
    AutoreleasePool::shared().drain();
}
