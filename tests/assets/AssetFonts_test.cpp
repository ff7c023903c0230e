// The fonts fit what the screens put in them: the LED digits fit the play screen's
// displays side by side, and the bitmap fonts have a glyph for every character they show.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AssetTree.h"
#include "ZEVav/QVLanguageHelper.h"
#include "ZEVav/QVLocalizedString.h"
#include "config/GameConfig.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/render/Image.h"
#include "engine/scene/BMFontConfiguration.h"
#include "engine/text/TextRenderer.h"
#include "screens/ScreenLayout.h"

using namespace engine;
using namespace quenvale;

namespace {

// Decodes UTF-8 into code points, because the bitmap fonts are asked for glyphs by code point and
// not by byte. It expects well-formed text and does not validate it.
std::vector<uint32_t> codePoints(const std::string& text)
{
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The mask drops the length bits of the lead byte. For U+00A5, bytes C2 A5, n is 2 and the
        // mask 0x1F, leaving 2; the next byte adds 0x25, and 2 << 6 | 0x25 is 0xA5.
        uint32_t code = n == 1 ? c : c & (0xFF >> (n + 1));
        for (size_t k = 1; k < n && i + k < text.size(); ++k)
            code = code << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(code);
        i += n;
    }
    return out;
}

// Measures the rendered picture, so the width is in its pixels. A failed rendering gives -1, which
// passes an upper limit but not the lower limit of 150 in the test.
int ledWidth(const std::string& text, float size)
{
    FontDefinition led;
    led.fontName = "Font/font_led.ttf";
    led.fontSize = size;
    Image* image = TextRenderer::renderImage(text, led);
    return image ? image->getWidth() : -1;
}

class AssetFonts : public ::testing::Test {
protected:
    void SetUp() override { assettest::useGeneratedTree(); }
    void TearDown() override
    {
        // Strings and font configurations are cached for the process, so they are dropped before
        // another test changes the language or the tree.
        QVLocalizedString::releaseCache();
        BMFontConfiguration::purgeCache();
        AutoreleasePool::getInstance()->drain();
    }
};

} // namespace

TEST_F(AssetFonts, TheLedFontIsTheAssetAndItsDisplaysFitTheirPlaces)
{
    LogCapture capture;
    // The widths below mean something only if the font file comes from the generated tree and not
    // from elsewhere.
    EXPECT_NE(TextRenderer::fontFileFor("Font/font_led.ttf", "88").find(JUBILORA_ASSET_DIR), std::string::npos);
    // the win display ends at x = 231 and the credit display at x = 444, both ten digits
    const int displays = ledWidth("8888888888", 28);
    EXPECT_GT(displays, 150);
    // Ten digits must fit between the two right ends with 6 points to spare, so at most 207.
    EXPECT_LE(displays, 444 - 231 - 6);
    // bet counters stand 54.5 points apart; the store's countdown plate holds "88:88:88"
    EXPECT_LT(ledWidth("88", 22), 50);
    EXPECT_LT(ledWidth("88:88:88", 24), 150);
    EXPECT_TRUE(capture.getLines().empty());
}

TEST_F(AssetFonts, DayLabelsHaveEveryGlyphInBothLanguages)
{
    for (QVLanguageType language : {kQVLanguageEnglish, kQVLanguageChinese}) {
        // Released before each language, or texts cached for the first would be checked again
        // under the second.
        QVLocalizedString::releaseCache();
        QVLanguageHelper::setCurrentLanguage(language);
        for (const char* fnt : {"Font/DayFont.fnt", "Font/DayDarkFont.fnt"}) {
            const BMFontConfiguration* font = BMFontConfiguration::configurationFor(fnt);
            ASSERT_NE(font, nullptr) << fnt;
            for (const char* key : {"Today", "Day1", "Day2", "Day3", "Day4", "Day5", "Day6"}) {
                const std::string text = QVLocalizedString::sharedInstance()->getLocalizedString(key, "Text/UIText.plist")->getCString();
                ASSERT_FALSE(text.empty()) << key;
                for (uint32_t c : codePoints(text))
                    EXPECT_NE(font->glyphFor(c), nullptr) << fnt << " lacks U+" << std::hex << c << " of " << key;
            }
        }
    }
}

TEST_F(AssetFonts, PriceFontShowsDollarAndYuanPrices)
{
    const BMFontConfiguration* font = BMFontConfiguration::configurationFor("Font/price.fnt");
    ASSERT_NE(font, nullptr);
    // The yen sign takes two bytes in UTF-8, so the string has to be decoded before its glyphs are
    // looked up.
    for (uint32_t c : codePoints("$0123456789.,\u00A5"))
        EXPECT_NE(font->glyphFor(c), nullptr) << "U+" << std::hex << c;
}

// Lit digits read at a glance: a "1" (two segments) is drawn with strokes at least three
// pixels of full light wide at the bet counters' size, and lit digits stand out from the
// unlit "8"s behind them by at least 4.5 : 1 over the displays' black windows.
TEST_F(AssetFonts, LitLedDigitsAreBoldAndStandOutFromTheUnlitOnes)
{
    FontDefinition led;
    led.fontName = "Font/font_led.ttf";
    led.fontSize = 22;
    Image* one = TextRenderer::renderImage("1", led);
    ASSERT_NE(one, nullptr);
    int widest = 0;
    for (int y = 0; y < one->getHeight(); ++y) {
        int run = 0;
        for (int x = 0; x < one->getWidth(); ++x) {
            const uint8_t alpha = one->getData()[(size_t(y) * one->getWidth() + x) * 4 + 3];
            run = alpha >= 230 ? run + 1 : 0;
            widest = std::max(widest, run);
        }
    }
    EXPECT_GE(widest, 3) << "the 1's strokes are at least three fully lit pixels wide";

    // Relative luminance of an sRGB colour, and the contrast of two.
    const auto luminance = [](double r, double g, double b) {
        const auto linear = [](double c) { c /= 255; return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
    };
    const Color3B lit = GameConfig::getBrightLabelColor(), dark = GameConfig::getDarkLabelColor();
    const double opacity = ScreenLayout::kUnlitOpacity / 255.0;
    const double litL = luminance(lit.r, lit.g, lit.b);
    const double unlitL = luminance(dark.r * opacity, dark.g * opacity, dark.b * opacity);
    EXPECT_GE((litL + 0.05) / (unlitL + 0.05), 4.5) << "lit against unlit";
}
