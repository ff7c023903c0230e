// The coin store: six coin packs, the four free-coins entries, tabs, badges, the balance plate
// and the discount countdown plate. Language-neutral pictures go in "StoreAlert/StoreAlert",
// the worded ones in "StoreAlert/StoreAlert-zh" and "-en" under the same frame names.
#include "Art.h"

#include "Atlas.h"
#include "BitmapFont.h"
#include "GameLayerArt.h"
#include "Widgets.h"

#include <cmath>
#include <string>

namespace assetgen {
namespace {

// Pack and ribbon sizes belong together: a 126 wide ribbon centred on a 140 wide pack leaves 7
// pixels on each side, enough to clear the frame drawn at an inset of 3.
constexpr int kPackW = 140, kPackH = 174;
constexpr int kRibbonW = 126, kRibbonH = 26;

// Draws one coin pack without its amount, price or ribbon. The index runs from 1 to 6, and the
// glow and the pile grow with it; the rest is the same for each pack.
Canvas coinPack(int index)
{
    Canvas c(kPackW, kPackH);
    cairo_t* cr = c.cr();
    roundedRect(cr, 3, 3, kPackW - 6, kPackH - 6, 16);
    setLinear(cr, 0, 0, 0, kPackH, {{0, Color::hex(0x5a2aa0)}, {1, Color::hex(0x241046)}});
    cairo_fill(cr);
    chromeFrame(cr, 3, 3, kPackW - 6, kPackH - 6, 16, 3);
    // the amount sits near the top; the pile grows with the pack below it
    glow(cr, kPackW / 2.0, 104, 56, Color::hex(0xffe070, 0.35 + index * 0.05));
    // From pack 1 to pack 6 the pile grows from 63 x 38 to 118 x 58. Its top is worked out from
    // the height, so the bottom stays at y = 128, just above the price strip that begins at 130.
    const double pileW = 52 + index * 11, pileH = 34 + index * 4;
    coinPile(cr, (kPackW - pileW) / 2, 128 - pileH, pileW, pileH, 3 + index * 3);
    // the price strip along the bottom
    roundedRect(cr, 10, kPackH - 44, kPackW - 20, 34, 12);
    setLinear(cr, 0, kPackH - 44, 0, kPackH - 10, {{0, Color::hex(0x3ee06a)}, {1, Color::hex(0x0f8a34)}});
    cairo_fill(cr);
    return c;
}

// Draws the card of one free-coins entry. k counts from 1 to match the frame names and must stay
// within 1 to 4, since it indexes both the colours and the icons.
Canvas freeCoinsCard(int k)
{
    Canvas c(160, 170);
    cairo_t* cr = c.cr();
    constexpr unsigned kColors[4] = {0x2d7bff, 0xff7a00, 0x19c24a, 0xe0264a};
    glossyRect(cr, 4, 4, 152, 160, 20, Color::hex(kColors[k - 1]), false);
    const char* icons[4] = {"\U0001F3AE", "\U0001F381", "\U0001F4F1", "\U0001F3C6"};
    // the caption is centred on the card by the store, so the icon stays above the middle
    // and the coin below it
    glow(cr, 80, 42, 40, Color::hex(0xffffff, 0.35));
    drawEmoji(cr, icons[k - 1], 80, 42, 50);
    coin(cr, 80, 130, 16);
    return c;
}

Canvas tab(const std::string& text, bool chinese, bool selected)
{
    // the tabs stand at x = 78 and 401 of a panel whose inner border runs from 14 to 466,
    // so they are 124 wide to stay inside it
    Canvas c(124, 44);
    cairo_t* cr = c.cr();
    // The shape is 56 high on a canvas of 44, so its lower corners are cut off and the tab ends in
    // an almost straight edge at the bottom while the top stays rounded.
    roundedRect(cr, 2, 2, 120, 56, 16);
    // A bare braced list cannot be an operand of the conditional operator, so both choices name
    // their type.
    setLinear(cr, 0, 0, 0, 44, selected ? std::initializer_list<Stop>{{0, Color::hex(0xffd23a)}, {1, Color::hex(0xd88a00)}}
                                          : std::initializer_list<Stop>{{0, Color::hex(0x4a3a6a)}, {1, Color::hex(0x2a1f44)}});
    cairo_fill(cr);
    TextStyle s = forLanguage(TextStyle{}, chinese);
    s.size = chinese ? 22 : 19;
    s.top = selected ? Color::hex(0xffffff) : Color::hex(0xb8b0d0);
    s.bottom = selected ? Color::hex(0xfff6d0) : Color::hex(0x9088b0);
    s.outline = 2;
    s.outlineColor = selected ? Color::hex(0x7a3a00) : Color::hex(0x1a1030);
    s.maxWidth = 110;
    drawText(cr, text, s, 62, 24);
    return c;
}

// Draws a small pill with a light rim and centred words. The colours of the fill and of the text
// outline derive from the one base colour, and the text size follows the height: a tag 24 high
// gets letters of 14.4.
Canvas tag(const std::string& text, bool chinese, const Color& base, int w, int h)
{
    Canvas c(w, h);
    // A radius of half the height makes the ends round. The path is kept after the fill so that
    // the rim follows the same outline.
    roundedRect(c.cr(), 1, 1, w - 2, h - 2, h / 2.0);
    setLinear(c.cr(), 0, 0, 0, h, {{0, base.lighter(0.3)}, {1, base.lighter(-0.25)}});
    cairo_fill_preserve(c.cr());
    setColor(c.cr(), Color::hex(0xffffff, 0.9));
    cairo_set_line_width(c.cr(), 1.5);
    cairo_stroke(c.cr());
    TextStyle s = forLanguage(TextStyle{}, chinese);
    s.size = h * 0.6;
    s.outline = 1.2;
    s.outlineColor = base.lighter(-0.6);
    s.maxWidth = w - 8;
    drawText(c.cr(), text, s, w / 2.0, h / 2.0);
    return c;
}

// The dark framed base that the balance and the countdown plates share; each then cuts its own
// window into it.
Canvas plate(int w, int h)
{
    Canvas c(w, h);
    roundedRect(c.cr(), 1, 1, w - 2, h - 2, 12);
    setLinear(c.cr(), 0, 0, 0, h, {{0, Color::hex(0x3a3f52)}, {1, Color::hex(0x15161f)}});
    cairo_fill(c.cr());
    chromeFrame(c.cr(), 1, 1, w - 2, h - 2, 12, 2.5);
    return c;
}

Canvas balancePlate()
{
    Canvas c = plate(236, 46);
    // The window is sized by measuring ten eights in the LED style, so it follows the font instead
    // of a fixed width.
    const TextBox digits = measureText("8888888888", ledStyle(24, Color::hex(0xff0000)));
    // The measured width cancels out on the right: the left edge is 186 minus the width and the
    // window is 12 wider than the digits, so it ends at x = 198 with the coin centred beyond it at
    // 212. A wider font extends the window to the left.
    ledWindow(c.cr(), 190 - digits.w - 4, 6, digits.w + 12, 34);
    coin(c.cr(), 212, 23, 14);
    return c;
}

Canvas timePlate()
{
    Canvas c = plate(200, 46);
    const TextBox digits = measureText("88:88:88", ledStyle(24, Color::hex(0xff0000)));
    // The window is centred on x = 110, a little right of the plate's middle at 100, with 8 pixels
    // of padding on each side of the measured digits.
    ledWindow(c.cr(), 110 - digits.w / 2 - 8, 6, digits.w + 16, 34);
    return c;
}

Canvas backButton(bool pressed)
{
    Canvas c(58, 62);
    glossyCircle(c.cr(), 29, 29, 27, Color::hex(0x2d7bff), pressed);
    cairo_t* cr = c.cr();
    // The pressed arrow sinks by 2.5 pixels with the button. Its points are all relative to this
    // height, running from the tip at the left round the head and the shaft.
    const double y = 29 + (pressed ? 2.5 : 0);
    cairo_move_to(cr, 17, y);
    cairo_line_to(cr, 30, y - 12);
    cairo_line_to(cr, 30, y - 5);
    cairo_line_to(cr, 41, y - 5);
    cairo_line_to(cr, 41, y + 5);
    cairo_line_to(cr, 30, y + 5);
    cairo_line_to(cr, 30, y + 12);
    cairo_close_path(cr);
    setColor(cr, Color::hex(0xffffff));
    cairo_fill(cr);
    return c;
}

// Fills one atlas with the worded frames. It runs once per language with the same frame names, so
// a frame added here exists in both atlases. The English text is set a little smaller in the
// title, the tabs, the tip and the free-coins captions.
void languageFrames(Atlas& atlas, const ArtContext& art, bool chinese)
{
    atlas.add("StoreAlert/title.png", titlePicture(art.caption("CoinShop", chinese), chinese, chinese ? 40 : 38, 320));
    // Suffix 1 is the unselected look of a tab and suffix 2 the selected one.
    atlas.add("StoreAlert/tab_buyCoins_1.png", tab(art.caption("BuyCoins", chinese), chinese, false));
    atlas.add("StoreAlert/tab_buyCoins_2.png", tab(art.caption("BuyCoins", chinese), chinese, true));
    atlas.add("StoreAlert/tab_freeCoins_1.png", tab(art.caption("FreeCoins", chinese), chinese, false));
    atlas.add("StoreAlert/tab_freeCoins_2.png", tab(art.caption("FreeCoins", chinese), chinese, true));
    TextStyle tip = forLanguage(TextStyle{}, chinese);
    tip.size = chinese ? 20 : 18;
    tip.top = Color::hex(0xffffff);
    tip.bottom = Color::hex(0xfff0b0);
    tip.outline = 1.5;
    tip.outlineColor = Color::hex(0x2a0a40);
    tip.maxWidth = 420;
    atlas.add("StoreAlert/freeCoinsTip.png", textPicture(art.caption("FreeCoinsTip", chinese), tip));
    // The number serves both as the suffix of the frame name and as that of the caption key, so
    // entry 3 needs a caption called FreeCoins3.
    for (int k = 1; k <= 4; ++k)
        atlas.add("StoreAlert/freeCoins_" + std::to_string(k) + ".png",
            captionPicture(art.caption("FreeCoins" + std::to_string(k), chinese), chinese, chinese ? 20 : 17, Color::hex(0x1a1030), 146));
    atlas.add("StoreAlert/sale.png", tag(art.caption("Sale", chinese), chinese, Color::hex(0xe0203a), 56, 24));
    // a banner across the top of a pack, inside its frame and above the amount, with words
    // large enough to read at a glance
    atlas.add("StoreAlert/new.png", ribbon(art.caption("New", chinese), chinese, Color::hex(0x19c24a), kRibbonW, kRibbonH));
    atlas.add("StoreAlert/hot.png", ribbon(art.caption("Hot", chinese), chinese, Color::hex(0xe0203a), kRibbonW, kRibbonH));
    atlas.add("StoreAlert/bestValue.png",
        ribbon(art.caption("BestValue", chinese), chinese, Color::hex(0xff7a00), kRibbonW, kRibbonH));
    atlas.add("StoreAlert/noAds.png", tag(art.caption("NoAds", chinese), chinese, Color::hex(0x2d7bff), 96, 22));
    atlas.add("StoreAlert/discount_1.png", badge(art.caption("Discount1", chinese), chinese, Color::hex(0xe0203a), 46));
    atlas.add("StoreAlert/discount_3.png", badge(art.caption("Discount3", chinese), chinese, Color::hex(0xff7a00), 46));
}

} // namespace

// Writes the wordless atlas, then one worded atlas per language, and last the price font. A failed
// step does not keep the later ones from being tried, and the result is true when all of them
// succeeded.
bool writeStoreArt(const ArtContext& art)
{
    Atlas common("StoreAlert/StoreAlert");
    common.add("StoreAlert/button_back_1.png", backButton(false));
    common.add("StoreAlert/button_back_2.png", backButton(true));
    common.add("StoreAlert/CoinsBg.png", balancePlate());
    common.add("StoreAlert/TimeBg.png", timePlate());
    for (int i = 1; i <= 6; ++i)
        common.add("StoreAlert/button_coins_" + std::to_string(i) + ".png", coinPack(i));
    for (int k = 1; k <= 4; ++k)
        common.add("StoreAlert/button_freeCoins_" + std::to_string(k) + ".png", freeCoinsCard(k));
    TextStyle amount;
    amount.size = 26;
    amount.top = Color::hex(0xfff7c0);
    amount.bottom = Color::hex(0xffb000);
    amount.outline = 2.2;
    amount.outlineColor = Color::hex(0x5a1800);
    addCharacterFrames(common, "StoreAlert/countNumber_1/", "0123456789", amount);
    // The copy keeps the outline width of the amount digits; size and colours are replaced. The
    // bonus set also holds a plus sign, which the amount set lacks.
    TextStyle bonus = amount;
    bonus.size = 19;
    bonus.top = Color::hex(0xd8ffb0);
    bonus.bottom = Color::hex(0x5ae03a);
    bonus.outlineColor = Color::hex(0x0a3a10);
    addCharacterFrames(common, "StoreAlert/countNumber_2/", "+0123456789", bonus);
    bool ok = common.write(art.out);
    for (bool chinese : {true, false}) {
        Atlas worded(chinese ? "StoreAlert/StoreAlert-zh" : "StoreAlert/StoreAlert-en");
        languageFrames(worded, art, chinese);
        ok = worded.write(art.out) && ok;
    }
    TextStyle price;
    price.size = 19;
    price.top = Color::hex(0xffffff);
    price.bottom = Color::hex(0xf0fff0);
    price.outline = 1.8;
    price.outlineColor = Color::hex(0x0a4a1a);
    std::string ascii;
    // Collects the 94 visible ASCII characters, 33 to 126, without the space. The bound stays
    // below 127 because a signed char cannot go past it. The yen, euro, pound and won signs are
    // appended when the font is written.
    for (char c = 33; c < 127; ++c)
        ascii += c;
    return writeBitmapFont(art.out, "Font/price.fnt", price, ascii + "\u00A5\u20AC\u00A3\u20A9") && ok;
}

} // namespace assetgen
