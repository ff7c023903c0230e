// Bitmap-font labels: glyph placement from the .fnt records, kerning, lines, refusals.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/BMFontConfiguration.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/Sprite.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Two digits: "0" 20 px wide advancing 22, "1" 12 px wide advancing 22, with 1 -> 0
// kerned by -2; lines 36 px apart.
const char* kFont =
    "info face=\"LED\" size=32\n"
    "common lineHeight=36 base=29 scaleW=64 scaleH=32 pages=1\n"
    "page id=0 file=\"page.png\"\n"
    "chars count=2\n"
    "char id=48 x=0 y=0 width=20 height=30 xoffset=1 yoffset=3 xadvance=22 page=0 chnl=15\n"
    "char id=49 x=21 y=0 width=12 height=30 xoffset=5 yoffset=3 xadvance=22 page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=49 second=48 amount=-2\n";

// Writes real font files and a page picture to a temporary folder, since labels are created from
// file paths.
class LabelBMFontTest : public SceneTest {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running side by side out of each other's folder.
        folder = fs::temp_directory_path() / ("bmfont-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        std::ofstream(folder / "led.fnt") << kFont;
        // Has a character but neither a common line nor a page, which is what the refusal test
        // needs.
        std::ofstream(folder / "broken.fnt") << "info face=\"x\"\nchar id=48 x=0\n";
        Image* page = Image::create();
        // An opaque white page of 64 x 32 pixels, the size named by scaleW and scaleH. The glyph
        // tests look at rectangles, not at the picture.
        page->initWithRawData(std::vector<uint8_t>(64 * 32 * 4, 255), 64, 32, true);
        page->saveToPng((folder / "page.png").string());
    }
    void TearDown() override
    {
        // The font and texture caches outlive a test, and the next test uses the same paths. They
        // are emptied so that it reads its own files.
        BMFontConfiguration::purgeCache();
        TextureCache::getInstance()->removeAllTextures();
        fs::remove_all(folder);
        SceneTest::TearDown();
    }
    std::string file(const char* name) const { return (folder / name).string(); }
    // Glyph sprites are found by tag, and the tag is the glyph's index in the text. A tag without
    // a glyph must not be asked for, as the result is used unchecked.
    static Point at(LabelBMFont* label, int tag) { return label->getChildByTag(tag)->getPosition(); }

    fs::path folder;
};

} // namespace

TEST_F(LabelBMFontTest, GlyphsFollowOffsetsAdvancesAndKerning)
{
    LabelBMFont* label = LabelBMFont::create("101", file("led.fnt"));
    ASSERT_NE(label, nullptr);
    // Pen 0: "1" at x 5; pen 22 - 2 kerned: "0" at 21; pen 42: "1" at 47. y = 36 - 3 - 30.
    EXPECT_EQ(at(label, 0), Point(5, 3));
    EXPECT_EQ(at(label, 1), Point(21, 3));
    EXPECT_EQ(at(label, 2), Point(47, 3));
    // The width is the sum of the advances with the kerning: 22 + (22 - 2) + 22 = 64. One line is
    // 36 high.
    EXPECT_EQ(label->getContentSize(), Size(64, 36));
    auto* glyph = static_cast<Sprite*>(label->getChildByTag(1));
    // The middle glyph is "0", so its rectangle comes from the record of id 48.
    EXPECT_EQ(glyph->getTextureRect(), Rect(0, 0, 20, 30));
}

TEST_F(LabelBMFontTest, NewLinesStackDownwardsAndShorterTextsHideSpareGlyphs)
{
    // The longer line gives the width, 2 x 22 = 44, and two lines give 72. The first line is 22
    // wide, so right alignment moves it by 22: x = 22 + 1 and y = 36 + 3.
    LabelBMFont* label = LabelBMFont::create("0\n00", file("led.fnt"), TextAlignment::Right);
    EXPECT_EQ(label->getContentSize(), Size(44, 72));
    EXPECT_EQ(at(label, 0), Point(23, 39)) << "first line on top, aligned right";
    // Tag 1 is the first glyph of the second line: the line break takes no tag of its own.
    EXPECT_EQ(at(label, 1), Point(1, 3));
    label->setString("1");
    EXPECT_TRUE(label->getChildByTag(0)->isVisible());
    // The sprite of the longer text is still a child, only hidden, and no longer counts towards
    // the size.
    EXPECT_FALSE(label->getChildByTag(2)->isVisible());
    EXPECT_EQ(label->getContentSize(), Size(22, 36));
}

TEST_F(LabelBMFontTest, FontWithoutCommonLineOrMissingFileIsRefused)
{
    // One capture serves both refusals. The two messages differ, so the first cannot pass for the
    // second.
    LogCapture capture;
    EXPECT_EQ(LabelBMFont::create("0", file("broken.fnt")), nullptr);
    EXPECT_TRUE(capture.contains("has no common line or no page"));
    EXPECT_EQ(LabelBMFont::create("0", file("absent.fnt")), nullptr);
    EXPECT_TRUE(capture.contains("cannot read the font file"));
}
