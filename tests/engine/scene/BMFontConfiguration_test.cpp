// Bitmap-font files with character ids no code point can have: such lines are skipped,
// the rest of the font is kept.
#include <gtest/gtest.h>

#include "engine/scene/BMFontConfiguration.h"

using engine::BMFontConfiguration;

TEST(BMFontConfiguration, LinesWithImpossibleCharacterIdsAreSkipped)
{
    const char* text =
        "common lineHeight=36 base=29\n"
        "page id=0 file=\"page.png\"\n"
        "char id=48 x=0 y=0 width=20 height=30 xadvance=22\n"
        "char id=inf x=1 width=5\n"
        "char id=-1 x=2 width=5\n"
        "char id=1e30 x=3 width=5\n"
        "kerning first=48 second=nan amount=4\n"
        "kerning first=1e12 second=48 amount=4\n"
        "kerning first=48 second=48 amount=-2\n";
    std::unique_ptr<BMFontConfiguration> font = BMFontConfiguration::parse(text, "test.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->getGlyphCount(), 1u);
    ASSERT_NE(font->glyphFor(48), nullptr);
    EXPECT_EQ(font->glyphFor(48)->xAdvance, 22);
    EXPECT_EQ(font->kerning(48, 48), -2);
    EXPECT_EQ(font->kerning(48, 0), 0);
}
