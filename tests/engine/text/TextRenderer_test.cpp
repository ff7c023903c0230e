/*
 * Draws short texts with TextRenderer and checks the resulting pictures by size, by their ink or
 * by comparing pixels. One helper builds a font definition, and another reduces a picture to the
 * count, horizontal extent and strongest red and green of its clearly visible pixels. Most checks
 * use bounds instead of exact values, so small differences in glyph shapes do not matter. The font
 * checks need Liberation Sans and WenQuanYi Micro Hei to be installed. Each test drains the
 * autorelease pool last, once it has finished with its pictures.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/Image.h"
#include "engine/text/TextRenderer.h"

using namespace engine;

namespace {

struct Ink {
    int pixels = 0;
    // These starting values lie outside any picture, so the first inked pixel replaces both. A
    // picture without ink keeps minX above maxX.
    int minX = 1 << 30, maxX = -1;
    int maxRed = 0, maxGreen = 0;
};

Ink inkOf(const Image* image)
{
    Ink ink;
    const auto& data = image->getData();
    for (int y = 0; y < image->getHeight(); ++y) {
        for (int x = 0; x < image->getWidth(); ++x) {
            // Pixels are stored row by row, 4 bytes each, with red, green and alpha at offsets 0,
            // 1 and 3.
            const uint8_t* p = &data[(size_t(y) * image->getWidth() + x) * 4];
            // Skips pixels less than about half opaque, so the faint smoothed edges of glyphs do
            // not widen the extent.
            if (p[3] < 128)
                continue;
            ++ink.pixels;
            ink.minX = std::min(ink.minX, x);
            ink.maxX = std::max(ink.maxX, x);
            ink.maxRed = std::max(ink.maxRed, int(p[0]));
            ink.maxGreen = std::max(ink.maxGreen, int(p[1]));
        }
    }
    return ink;
}

FontDefinition arial(float size)
{
    FontDefinition definition;
    // Only the size is set; the font name and everything else keep the defaults of FontDefinition.
    definition.fontSize = size;
    return definition;
}

} // namespace

TEST(TextRenderer, EnglishAndChineseTextsHaveGlyphs)
{
    const std::string english = "Tap to continue";
    const std::string chinese = "\xe7\x82\xb9\xe5\x87\xbb\xe7\xbb\xa7\xe7\xbb\xad";  // tap to continue
    // Compares part of the path only, since font folders differ between systems.
    EXPECT_NE(TextRenderer::fontFileFor("Arial", english).find("LiberationSans"), std::string::npos);
    EXPECT_NE(TextRenderer::fontFileFor("Arial", chinese).find("wqy-microhei"), std::string::npos);
    for (const std::string& text : {english, chinese}) {
        SCOPED_TRACE(text);
        Image* image = TextRenderer::renderImage(text, arial(26));
        ASSERT_NE(image, nullptr);
        EXPECT_GT(image->getWidth(), 60);
        // At size 26 these bounds fit one line of text and leave no room for two.
        EXPECT_GE(image->getHeight(), 26);
        EXPECT_LT(image->getHeight(), 50);
        EXPECT_TRUE(image->hasPremultipliedAlpha());
        EXPECT_GT(inkOf(image).pixels, 100);
    }
    EXPECT_NE(TextRenderer::createTexture(english, arial(26)), nullptr);
    EXPECT_EQ(TextRenderer::renderImage("", arial(26)), nullptr);
    AutoreleasePool::getInstance()->drain();
}

TEST(TextRenderer, WrapsInsideItsBoxAtSpacesAndBetweenChineseCharacters)
{
    // The height of a single line in the same font is the yardstick for counting lines below.
    const int oneLine = TextRenderer::renderImage("Free", arial(20))->getHeight();
    struct Case {
        const char* text;
        float boxWidth;
        // A lower bound, because the exact number of lines depends on the widths of the glyphs.
        int minLines;
    };
    const Case cases[] = {
        {"Free coins every four hours", 90, 3},
        {"Supercalifragilistic", 60, 2},  // one word wider than the box is cut
        {"\xe6\xaf\x8f\xe5\x9b\x9b\xe5\xb0\x8f\xe6\x97\xb6\xe5\x85\x8d\xe8\xb4\xb9\xe9\x87\x91\xe5\xb8\x81", 50, 3},
        {"Two\nlines", 0, 2},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.text);
        FontDefinition definition = arial(20);
        // A height of 0 lets the picture grow with its lines. A width of 0, as in the last case,
        // sets no limit, so only the newline breaks the text.
        definition.dimensions = Size(item.boxWidth, 0);
        definition.alignment = TextAlignment::Left;
        Image* image = TextRenderer::renderImage(item.text, definition);
        ASSERT_NE(image, nullptr);
        if (item.boxWidth > 0) {
            // The picture takes the full width of the box even where the lines are narrower.
            EXPECT_EQ(image->getWidth(), int(item.boxWidth));
        }
        EXPECT_GE(image->getHeight(), oneLine * item.minLines);
    }
    AutoreleasePool::getInstance()->drain();
}

TEST(TextRenderer, AlignsWithinAFixedBoxAndFillsWithItsColour)
{
    FontDefinition definition = arial(20);
    definition.dimensions = Size(300, 40);
    definition.fillColor = Color3B(255, 0, 0);
    definition.alignment = TextAlignment::Left;
    Ink left = inkOf(TextRenderer::renderImage("Bet", definition));
    definition.alignment = TextAlignment::Right;
    Image* rightImage = TextRenderer::renderImage("Bet", definition);
    Ink right = inkOf(rightImage);
    EXPECT_EQ(rightImage->getWidth(), 300);
    EXPECT_EQ(rightImage->getHeight(), 40);
    EXPECT_LT(left.minX, 10);
    EXPECT_GT(right.maxX, 285);
    // Together with the check before it, this shows that the whole word moved to the right, not
    // just that ink reaches the edge.
    EXPECT_GT(right.minX, 200);
    EXPECT_GT(left.maxRed, 200);
    // Pure red text must leave green at exactly 0, smoothed edges included.
    EXPECT_EQ(left.maxGreen, 0);
    AutoreleasePool::getInstance()->drain();
}

TEST(TextRenderer, ShadowAddsDarkInkOnItsSideAndMissingFontsFallBack)
{
    FontDefinition plain = arial(24);
    FontDefinition shadowed = plain;
    shadowed.shadowEnabled = true;
    shadowed.shadowOffset = Size(3, -3);
    // A fully opaque shadow passes the alpha limit in inkOf, so its pixels count as ink.
    shadowed.shadowOpacity = 1;
    Image* without = TextRenderer::renderImage("I", plain);
    Image* with = TextRenderer::renderImage("I", shadowed);
    // The picture grows by the size of the offset, 3 pixels each way, to make room for the shadow.
    EXPECT_EQ(with->getWidth(), without->getWidth() + 3);
    EXPECT_EQ(with->getHeight(), without->getHeight() + 3);
    EXPECT_GT(inkOf(with).pixels, inkOf(without).pixels);

    // A font name that is no file among the assets draws with the system font.
    FontDefinition missing = arial(24);
    missing.fontName = "Font/no_such_font.ttf";
    Image* fallback = TextRenderer::renderImage("I", missing);
    ASSERT_NE(fallback, nullptr);
    // Same text, same size and same system font, so the pixels must match the plain picture byte
    // for byte.
    EXPECT_EQ(fallback->getData(), without->getData());
    AutoreleasePool::getInstance()->drain();
}
