// The daily bonus: day tiles, ribbons, coin piles, stamps, buttons, the digit frame sets of
// the rewards and the countdown, and the two bitmap fonts of the day labels.
#include "Art.h"

#include "Atlas.h"
#include "BitmapFont.h"
#include "Widgets.h"

#include <string>

namespace assetgen {
namespace {

// The tile is 120 square inside a margin of 3, which leaves room for the frame's edge.
Canvas dayTile()
{
    // tiles stand 159 points apart from x = 80 and rows 141 apart; 126 square keeps them
    // off the panel's inner border (x = 14 to 466) and leaves room for the ribbons, which
    // stand out above each tile, below the row over them
    Canvas c(126, 126);
    cairo_t* cr = c.cr();
    roundedRect(cr, 3, 3, 120, 120, 16);
    setLinear(cr, 0, 0, 0, 126, {{0, Color::hex(0x5a2aa0)}, {1, Color::hex(0x2a1050)}});
    cairo_fill(cr);
    chromeFrame(cr, 3, 3, 120, 120, 16, 3);
    return c;
}

// The pile grows with the day but keeps its foot at y = 66 and stays centred. Day 1 is 49 by 35 at
// x = 23.5; day 6 is 94 by 60 at x = 1. A seventh day would be 103 wide and no longer fit the
// 96-pixel picture.
Canvas dayCoins(int day)
{
    Canvas c(96, 70);
    glow(c.cr(), 48, 40, 40, Color::hex(0xffe070, 0.3 + 0.05 * day));
    const double w = 40 + day * 9, h = 30 + day * 5;
    coinPile(c.cr(), (96 - w) / 2, 66 - h, w, h, day * 2 + 1);
    return c;
}

// Has the same 220 by 76 size as the caption buttons, so swapping one for the other does not shift
// the layout.
Canvas buttonPlate(bool waiting)
{
    Canvas c(220, 76);
    glossyRect(c.cr(), 3, 3, 214, 70, 22, waiting ? Color::hex(0x5a5f78) : Color::hex(0x19c24a), false);
    return c;
}

// Collects the label texts of both languages, since one font serves both. Repeated characters do
// no harm here: writeBitmapFont keeps one glyph per code point. A label added to the screen must
// also be added here, or its characters may be missing from the font.
std::string dayLabels(const ArtContext& art)
{
    std::string all;
    for (bool chinese : {true, false}) {
        all += art.uiText.text("Today", chinese) + art.uiText.text("Tomorrow", chinese);
        for (int d = 1; d <= 6; ++d)
            all += art.uiText.text("Day" + std::to_string(d), chinese);
    }
    return all;
}

void addTileFrames(Atlas& atlas, const ArtContext& art)
{
    atlas.add("DailyBonusAlert/btn_Loading.png", buttonPlate(true));
    atlas.add("DailyBonusAlert/Loading.png", spinner(40, Color::hex(0xffffff)));
    atlas.add("DailyBonusAlert/title_z.png", titlePicture(art.caption("DailyBonus", true), true, 40, 320));
    atlas.add("DailyBonusAlert/title_e.png", titlePicture(art.caption("DailyBonus", false), false, 38, 320));
    atlas.add("DailyBonusAlert/btn_x.png", closeButton(54, false));
    atlas.add("DailyBonusAlert/btn_x_on.png", closeButton(54, true));
    atlas.add("DailyBonusAlert/bg_day.png", dayTile());
    // Coin piles cover days 1 to 6 only; the seventh day has title pictures of its own, added
    // below.
    for (int day = 1; day <= 6; ++day)
        atlas.add("DailyBonusAlert/jb_0" + std::to_string(day) + ".png", dayCoins(day));
    atlas.add("DailyBonusAlert/bg_day01.png", ribbon("", false, Color::hex(0x1a0a30), 116, 28));
    atlas.add("DailyBonusAlert/bg_day02.png", ribbon("", false, Color::hex(0xffc21a), 126, 25));
    atlas.add("DailyBonusAlert/bg_day03.png", ribbon("", false, Color::hex(0x8a2be2), 126, 25));
    atlas.add("DailyBonusAlert/Collected_z.png", stamp(art.caption("Collected", true), true, 124, 86));
    atlas.add("DailyBonusAlert/Collected.png", stamp(art.caption("Collected", false), false, 124, 86));
    atlas.add("DailyBonusAlert/day7_zh.png", titlePicture(art.caption("Day7", true), true, 28, 150));
    atlas.add("DailyBonusAlert/day7_e.png", titlePicture(art.caption("Day7", false), false, 28, 150));
}

// Each row of the table yields a normal and an "_on" frame from the same text, colour and size, so
// only the pressed flag differs. The Chinese captions are set at 32 and the English at 30.
void addButtonFrames(Atlas& atlas, const ArtContext& art)
{
    const struct {
        const char* name;
        const char* caption;
        bool chinese;
        unsigned color;
    } buttons[] = {{"btn_lq", "Collect", true, 0x19c24a}, {"btn_Collect", "Collect", false, 0x19c24a},
        {"btn_cs", "Retry", true, 0xff7a00}, {"btn_Retry", "Retry", false, 0xff7a00}};
    for (const auto& b : buttons) {
        const std::string text = art.caption(b.caption, b.chinese);
        const std::string base = std::string("DailyBonusAlert/") + b.name;
        atlas.add(base + ".png", captionButton(text, b.chinese, Color::hex(b.color), 220, 76, b.chinese ? 32 : 30, false));
        atlas.add(base + "_on.png", captionButton(text, b.chinese, Color::hex(b.color), 220, 76, b.chinese ? 32 : 30, true));
    }
}

// The three digit sets start from one reward style and change only what differs, so an edit to
// reward also reaches big and clock wherever they do not override it.
void addDigitFrames(Atlas& atlas)
{
    TextStyle reward;
    reward.size = 24;
    reward.top = Color::hex(0xfff7c0);
    reward.bottom = Color::hex(0xffb000);
    reward.outline = 2;
    reward.outlineColor = Color::hex(0x4a1000);
    addCharacterFrames(atlas, "DailyBonusAlert/countNumber_1/", "0123456789", reward);
    TextStyle big = reward;
    big.size = 38;
    big.outline = 3;
    // This set alone includes "x" in front of the digits, giving a frame named "x.png".
    addCharacterFrames(atlas, "DailyBonusAlert/countNumber_2/", "x0123456789", big);
    // countdown digits carry a wide glow: the label overlaps them by 23 points
    TextStyle clock = reward;
    clock.size = 30;
    clock.top = Color::hex(0xffffff);
    clock.bottom = Color::hex(0xd8f4ff);
    clock.outlineColor = Color::hex(0x0a2a4a);
    // The std::string keeps the literal's terminating zero out of the loop. These frames bypass
    // addCharacterFrames because its trimming happens before a glow could be added.
    for (char c : std::string("0123456789:")) {
        const Canvas glyph = linePicture(std::string(1, c), clock);
        // Adds 12 pixels on each side for the glow. The 24 in total nearly equals the label's
        // 23-point overlap, so neighbouring digits end up about 1 point wider apart than their
        // line pictures. Changing one number calls for changing the other.
        Canvas framed(glyph.width() + 24, glyph.height());
        glow(framed.cr(), framed.width() / 2.0, framed.height() / 2.0, framed.height() * 0.6, Color::hex(0x46e6ff, 0.25));
        framed.paint(glyph, 12, 0);
        atlas.add("DailyBonusAlert/timeNumber/" + std::string(1, c) + ".png", std::move(framed));
    }
}

// Both fonts hold the same characters at the same size, so a label can switch between them without
// losing glyphs. The digits are added separately because labels may not contain all ten.
bool writeDayFonts(const ArtContext& art)
{
    const std::string labels = dayLabels(art);
    TextStyle light;
    light.size = 20;
    light.top = Color::hex(0xffffff);
    light.bottom = Color::hex(0xe8dcff);
    light.outline = 1.6;
    light.outlineColor = Color::hex(0x2a0a50);
    bool ok = writeBitmapFont(art.out, "Font/DayFont.fnt", light, labels + "0123456789");
    TextStyle dark = light;
    dark.top = Color::hex(0x5a1800);
    dark.bottom = Color::hex(0x3a0a00);
    dark.outline = 1.2;
    dark.outlineColor = Color::hex(0xfff0a0);
    // The call stands before "&& ok" so the second font is written even when the first failed.
    return writeBitmapFont(art.out, "Font/DayDarkFont.fnt", dark, labels + "0123456789") && ok;
}

} // namespace

// The atlas must be complete before write packs it. The fonts are written separately and are
// attempted even if the atlas fails.
bool writeDailyBonusArt(const ArtContext& art)
{
    Atlas atlas("DailyBonusAlert/DailyBonusAlert");
    addTileFrames(atlas, art);
    addButtonFrames(atlas, art);
    addDigitFrames(atlas);
    const bool ok = atlas.write(art.out);
    return writeDayFonts(art) && ok;
}

} // namespace assetgen
