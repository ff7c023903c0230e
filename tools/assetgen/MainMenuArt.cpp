/*
 * Draws the main menu's pictures with cairo and writes them out. Buttons, captions and badges go
 * into one atlas, the badge's digits into a second, and the large pictures become single textures.
 * The drawing helpers each return a finished Canvas and share only the layout constants, which tie
 * the progress bar and balance window in the background to the pictures and labels laid over them.
 * A failed write is remembered while the later ones still run, so one run reports on the whole
 * set.
 */
#include "MainMenuArt.h"
#include "Widgets.h"

#include "Atlas.h"
#include "BitmapFont.h"
#include "GameLayerArt.h"
#include "Paint.h"
#include "SymbolArt.h"

#include <cmath>

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;
// 480 x 800 layout (y up) the pictures are drawn for: the 640 x 960 arrangement scaled by
// 0.75 across and 5/6 down.
constexpr double kBalanceRight = 221, kBalanceY = 712;
// The bar's y is its lower edge counted upwards, so on the canvas its top is 800 - 693 - 12 = 95.
// progressBar and the trough in mainMenuBackground both use these values and must stay in step.
constexpr double kBarX = 256, kBarY = 693, kBarW = 208, kBarH = 12;

Canvas menuButton(const std::string& icon, const Color& base, bool pressed)
{
    return iconButton(icon, base, 66, pressed);
}

// The coloured face is inset 3 pixels on each side, and the text may take up w - 20, which is 46
// on a button 66 wide. The outline is a darkened form of the base colour, so a new base needs no
// second colour.
Canvas textButton(const std::string& text, const Color& base, int w, int h, double size, bool pressed)
{
    Canvas c(w, h);
    glossyRect(c.cr(), 3, 3, w - 6, h - 6, h * 0.3, base, pressed);
    TextStyle s;
    s.size = size;
    s.top = Color::hex(0xffffff);
    s.bottom = Color::hex(0xf4f4ff);
    s.outline = 2.2;
    s.outlineColor = base.lighter(-0.6);
    s.maxWidth = w - 20;
    // The text sits 2 pixels above the true middle and drops 2.5 when pressed: on a button 80 high
    // its centre moves from 38 to 40.5.
    drawText(c.cr(), text, s, w / 2.0, (h - 4) / 2.0 + (pressed ? 2.5 : 0));
    return c;
}

// The beam is 16 wide at its lamp, just above the canvas, and 240 wide 700 units further on.
// Turning after the move makes it swing about the lamp. A positive angle carries the far end to
// the left: from x = 420 with 0.35 it ends near 180, so the two outer beams cross.
void spotlight(cairo_t* cr, double x, double angle, const Color& c)
{
    cairo_save(cr);
    cairo_translate(cr, x, -20);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, -8, 0);
    cairo_line_to(cr, 8, 0);
    cairo_line_to(cr, 120, 700);
    cairo_line_to(cr, -120, 700);
    cairo_close_path(cr);
    // The gradient is set in the turned coordinates, so it fades along the beam and not straight
    // down the canvas.
    setLinear(cr, 0, 0, 0, 700, {{0, c.withAlpha(0.28)}, {1, c.withAlpha(0)}});
    cairo_fill(cr);
    cairo_restore(cr);
}

Canvas logoBase()
{
    Canvas c(400, 330);
    cairo_t* cr = c.cr();
    glow(cr, 200, 170, 190, Color::hex(0xff4fb8, 0.35));
    // a stage of chrome under the logo
    cairo_save(cr);
    // The flattened scale turns the circle of radius 170 into an ellipse 340 wide and about 75
    // high. Its lower edge lands near 329, just inside the canvas height of 330. The rim's line is
    // squashed too, which makes it thinner at front and back than at the sides.
    cairo_translate(cr, 200, 292);
    cairo_scale(cr, 1.0, 0.22);
    setLinear(cr, 0, -170, 0, 170, {{0, Color::hex(0xe8e8f4)}, {0.5, Color::hex(0x6b6f82)}, {1, Color::hex(0x2a2c38)}});
    cairo_arc(cr, 0, 0, 170, 0, 2 * kPi);
    cairo_fill(cr);
    setColor(cr, Color::hex(0x38e8ff, 0.8));
    cairo_set_line_width(cr, 6);
    cairo_arc(cr, 0, 0, 158, 0, 2 * kPi);
    cairo_stroke(cr);
    cairo_restore(cr);
    // a few symbols round the stage; the lower two stand out at the stage's ends, clear of
    // the slogan line of the logo drawn over the middle
    drawSymbol(cr, Symbol::Seven, 46, 262, 52);
    drawSymbol(cr, Symbol::Bar, 352, 268, 52);
    drawSymbol(cr, Symbol::Bell, 84, 80, 46);
    drawSymbol(cr, Symbol::Star, 318, 76, 46);
    return c;
}

Canvas progressBar()
{
    Canvas c(static_cast<int>(kBarW), static_cast<int>(kBarH));
    roundedRect(c.cr(), 0, 0, kBarW, kBarH, kBarH / 2);
    setLinear(c.cr(), 0, 0, 0, kBarH, {{0, Color::hex(0xb8ff9a)}, {0.5, Color::hex(0x3ccf3a)}, {1, Color::hex(0x1a7a20)}});
    cairo_fill(c.cr());
    return c;
}

// The wording is left out because it depends on the language. collectText supplies it as a
// separate picture, which the mock-up centres 120 from the left edge, clear of the coin.
Canvas goldButton()
{
    Canvas c(214, 50);
    glossyRect(c.cr(), 2, 2, 210, 46, 18, Color::hex(0xf0a800), false);
    coin(c.cr(), 26, 22, 14);
    return c;
}

Canvas collectText(const ArtContext& art, bool chinese)
{
    // The language's settings are taken first, so the size and colours assigned below win over
    // whatever they contain.
    TextStyle s = forLanguage(TextStyle{}, chinese);
    s.size = chinese ? 24 : 22;
    s.top = Color::hex(0xffffff);
    s.bottom = Color::hex(0xfff0c0);
    s.outline = 2;
    s.outlineColor = Color::hex(0x7a3a00);
    return textPicture(art.caption("Collect", chinese), s, 2);
}

Canvas redDot()
{
    Canvas c(24, 24);
    // The white disc has radius 11 and the red one 9, which leaves a white ring 2 pixels wide
    // round the dot.
    setColor(c.cr(), Color::hex(0xffffff));
    cairo_arc(c.cr(), 12, 12, 11, 0, 2 * kPi);
    cairo_fill(c.cr());
    setRadial(c.cr(), 10, 9, 1, 10, {{0, Color::hex(0xff7070)}, {1, Color::hex(0xd0001a)}});
    cairo_arc(c.cr(), 12, 12, 9, 0, 2 * kPi);
    cairo_fill(c.cr());
    return c;
}

} // namespace

// Later shapes cover earlier ones, so the order is backdrop, beams, sparkles, then the panels.
// Layout heights count upwards and cairo's downwards, hence the many terms of the form 800 - y.
Canvas mainMenuBackground()
{
    Canvas c(480, 800);
    cairo_t* cr = c.cr();
    setRadial(cr, 240, 360, 40, 620, {{0, Color::hex(0x3a1466)}, {0.55, Color::hex(0x160a2e)}, {1, Color::hex(0x05030c)}});
    cairo_paint(cr);
    spotlight(cr, 60, -0.35, Color::hex(0x46e6ff));
    spotlight(cr, 420, 0.35, Color::hex(0xff4fb8));
    spotlight(cr, 240, 0, Color::hex(0xfff0a0));
    // scattered sparkles
    uint32_t r = 0x5eed;
    // A fixed seed and unsigned arithmetic that wraps at 32 bits give the same sparkles on each
    // run. x falls in 0 to 479, y in 90 to 649 and the radius in 2 to 6. Those that land under the
    // top bar or the deck are painted over below.
    for (int i = 0; i < 60; ++i) {
        r = r * 1103515245u + 12345u;
        const double x = (r >> 8) % 480, y = (r >> 16) % 560 + 90;
        glow(cr, x, y, 2 + (r % 5), Color::hex(0xffffff, 0.5));
    }
    // top bar: the balance window with a coin, and the free-coins station
    roundedRect(cr, 6, 800 - 750, 468, 70, 16);
    setLinear(cr, 0, 50, 0, 120, {{0, Color::hex(0x3a3f52)}, {1, Color::hex(0x15161f)}});
    cairo_fill(cr);
    chromeFrame(cr, 6, 50, 468, 70, 16, 3);
    // The window is sized from ten digits at 27, the size the mock-up's balance label uses, with 8
    // pixels spare on each side. Its right edge is therefore 229 for digits that end at 221.
    const TextBox digits = measureText("8888888888", ledStyle(27, Color::hex(0xff0000)));
    ledWindow(cr, kBalanceRight + 8 - digits.w - 16, 800 - kBalanceY - 20, digits.w + 16, 40);
    roundedRect(cr, kBarX - 3, 800 - kBarY - kBarH - 3, kBarW + 6, kBarH + 6, (kBarH + 6) / 2);
    setColor(cr, Color::hex(0x000000, 0.7));
    cairo_fill(cr);
    // bottom deck for the buttons
    roundedRect(cr, 6, 800 - 215, 468, 205, 20);
    setLinear(cr, 0, 585, 0, 800, {{0, Color::hex(0x2c3044, 0.95)}, {1, Color::hex(0x0c0d16, 0.95)}});
    cairo_fill(cr);
    chromeFrame(cr, 6, 585, 468, 205, 20, 3);
    return c;
}

bool writeMainMenuArt(const ArtContext& art)
{
    const Output& out = art.out;
    Atlas atlas("MainMenuLayer/MainMenuLayer");
    // Suffix _1 is the normal picture and _2 the pressed one. These names are lookup keys, so a
    // changed spelling here must also change wherever the frame is fetched.
    for (bool pressed : {false, true}) {
        const std::string n = pressed ? "_2" : "_1";
        for (bool chinese : {true, false}) {
            const std::string lang = chinese ? "-zh.png" : "-en.png";
            atlas.add("MainMenuLayer/button_more" + n + lang,
                textButton(art.caption("More", chinese), Color::hex(0xff7a00), 66, 66, chinese ? 20 : 16, pressed));
            atlas.add("MainMenuLayer/button_play" + n + lang,
                textButton(art.caption("PlayGame", chinese), Color::hex(0x19c24a), 132, 80, chinese ? 30 : 32, pressed));
            // The video captions mark the language with cn or en before the state, unlike the -zh
            // and -en endings of the other buttons.
            atlas.add(std::string("MainMenuLayer/video_") + (chinese ? "cn" : "en") + n + ".png", videoText(art, chinese, pressed));
        }
        atlas.add("MainMenuLayer/button_shop" + n + ".png", menuButton("\U0001F4B0", Color::hex(0x1fb85a), pressed));
        // The second code point asks for the emoji form of the gear; without it a font may supply
        // the plain text glyph.
        atlas.add("MainMenuLayer/button_settings" + n + ".png", menuButton("\u2699\uFE0F", Color::hex(0x2d7bff), pressed));
        atlas.add("MainMenuLayer/button_Ranking" + n + ".png", menuButton("\U0001F381", Color::hex(0xe0264a), pressed));
        atlas.add("MainMenuLayer/videobutton" + n + ".png", videoButton(pressed));
    }
    atlas.add("MainMenuLayer/progress.png", progressBar());
    atlas.add("MainMenuLayer/button_retry.png", pillButton(112, 38, Color::hex(0x2d7bff)));
    atlas.add("MainMenuLayer/Gold.png", goldButton());
    atlas.add("MainMenuLayer/collect-zh.png", collectText(art, true));
    atlas.add("MainMenuLayer/collect-en.png", collectText(art, false));
    atlas.add("MainMenuLayer/reddot.png", redDot());
    atlas.add("MainMenuLayer/videocircle.png", videoBadge());
    bool ok = atlas.write(out);

    // the digit frames of the video badge have their own small atlas
    Atlas digits("Font/VideoADNumFont");
    TextStyle digit;
    digit.size = 22;
    digit.top = Color::hex(0xffffff);
    digit.bottom = Color::hex(0xffe0e0);
    digit.outline = 1.5;
    digit.outlineColor = Color::hex(0x7a0010);
    addCharacterFrames(digits, "VideoADNumFont/", "0123456789", digit);
    // The write stands before the && so that it runs even when an earlier one has failed; the
    // texture writes below follow the same order.
    ok = digits.write(out) && ok;

    // The canvases are kept in named variables because the contact sheet takes their addresses
    // after they have been written as textures.
    const Canvas background = mainMenuBackground(), base = logoBase(), shine = logoShine(380);
    const Canvas logoZh = gameLogo(art, true, 360), logoEn = gameLogo(art, false, 360);
    ok = writeSingleTexture(out, "MainMenuLayer/MainMenuLayerBg.pvr.ccz", background) && ok;
    ok = writeSingleTexture(out, "MainMenuLayer/MainMenuLayerLogoBg.pvr.ccz", base) && ok;
    ok = writeSingleTexture(out, "MainMenuLayer/shine.pvr.ccz", shine) && ok;
    ok = writeSingleTexture(out, "MainMenuLayer/MainMenuLayerLogo_1-zh.pvr.ccz", logoZh) && ok;
    ok = writeSingleTexture(out, "MainMenuLayer/MainMenuLayerLogo_1-en.pvr.ccz", logoEn) && ok;
    return writeContactSheet(out.previewPath("MainMenuLayer_textures.png"), "MainMenuLayer single textures",
               {{"MainMenuLayerBg", &background}, {"MainMenuLayerLogoBg", &base}, {"shine", &shine},
                   {"MainMenuLayerLogo_1-zh", &logoZh}, {"MainMenuLayerLogo_1-en", &logoEn}},
               0.7) && ok;
}

} // namespace assetgen
