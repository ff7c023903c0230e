// Mock-ups of the screens and alerts for review: the written pictures are fetched by the
// names the screens use and placed at the layout's points, with the labels the screens draw
// imitated in the same fonts. A name that was not written is reported and fails the run.
#include "Art.h"

#include "Atlas.h"
#include "GameLayerArt.h"
#include "LedFont.h"
#include "Paint.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {
namespace {

// These match the canvas size given in the constructor. The conversions from y up to y down use
// kScreenH, so the two must change together.
constexpr double kScreenW = 480, kScreenH = 800;

// One screen in one language. Points passed to place, label, led and digits are relative to the
// current panel's lower-left corner and count upwards; each method adds the origin and flips y for
// the canvas. Until panel is called the origin is the screen's own corner. Failed lookups gather
// in missing while drawing goes on, so a single run lists them together.
class Mockup {
public:
    explicit Mockup(bool chineseText) : screen(480, 800), chinese(chineseText) {}

    Canvas screen;
    bool chinese;
    // One entry per failed lookup, so a name fetched several times appears several times.
    std::vector<std::string> missing;
    double originX = 0, originY = 0; ///< lower-left corner of the current panel on the screen

    // Returns null for an unknown name after noting it. The result can go straight to place, which
    // skips null, but code that reads its width or height has to test it first.
    const Canvas* frame(const std::string& atlas, const std::string& name)
    {
        const Canvas* c = writtenFrame(atlas, name);
        if (!c)
            missing.push_back(atlas + ": " + name);
        return c;
    }
    // Works as frame does, for pictures that are files of their own and not part of an atlas.
    const Canvas* texture(const std::string& name)
    {
        const Canvas* c = writtenTexture(name);
        if (!c)
            missing.push_back(name);
        return c;
    }
    /// Places a picture by its anchor at a point of the current panel (y up).
    void place(const Canvas* c, double x, double y, double ax = 0.5, double ay = 0.5, double alpha = 1)
    {
        // The anchor is a fraction of the picture, with ay counted from its lower edge. A picture
        // at (0, 800) with anchor (0, 1) gets canvas y = 800 - 800 - 0 = 0 and fills the top left
        // corner; with ay = 0 the full height is subtracted, so the picture stands on the point.
        if (c)
            screen.paint(*c, originX + x - ax * c->width(), kScreenH - (originY + y) - (1 - ay) * c->height(), alpha);
    }
    /// A text label the screen draws (system font), anchored like the engine's labels.
    void label(const std::string& text, double size, const Color& color, double x, double y, double ax = 0.5, double ay = 0.5)
    {
        TextStyle s = forLanguage(TextStyle{}, chinese);
        // Set after forLanguage so that the labels are not bold whatever the language's style
        // says.
        s.bold = false;
        s.size = size;
        s.top = s.bottom = color;
        const TextBox box = measureText(text, s);
        // drawText takes the middle of the text, so the anchor becomes a shift of that middle.
        // With ax = 0 it moves half a width to the right, which leaves the left edge on x.
        drawText(screen.cr(), text, s, originX + x + (0.5 - ax) * box.w, kScreenH - (originY + y) - (0.5 - ay) * box.h);
    }
    /// An LED label pair: unlit "8"s and the lit text, right-aligned at x.
    void led(const std::string& ghost, const std::string& lit, double right, double y, double size)
    {
        // Both texts use one size, so the lit digits fall on the last unlit ones. At 28 a digit is
        // about 19.6 wide: "120" is centred some 29 left of the right edge and ten 8s some 98 left
        // of it. The unlit row has to be drawn first to stay underneath.
        const TextStyle dark = ledStyle(size, Color::hex(0x7b2525, 0.6)), bright = ledStyle(size, Color::hex(0xff0000));
        const TextBox g = measureText(ghost, dark), l = measureText(lit, bright);
        drawText(screen.cr(), ghost, dark, originX + right - g.w / 2, kScreenH - (originY + y));
        drawText(screen.cr(), lit, bright, originX + right - l.w / 2, kScreenH - (originY + y));
    }
    /// A label of digit frames, centred at (x, y), as the sprite-frame labels lay them out.
    void digits(const std::string& atlas, const std::string& prefix, const std::string& text, double x, double y,
        double scale = 1, double offset = 0)
    {
        // The first pass fetches the glyphs and adds up their widths, because the starting point
        // of a centred row is unknown until the total is. The second pass draws them.
        std::vector<const Canvas*> glyphs;
        double w = 0, h = 0;
        for (char c : text) {
            glyphs.push_back(frame(atlas, prefix + std::string(1, c) + ".png"));
            if (glyphs.back()) {
                w += glyphs.back()->width() + offset;
                h = std::max(h, static_cast<double>(glyphs.back()->height()));
            }
        }
        // The sum holds one offset too many, after the last glyph, so it is taken off again. Eight
        // glyphs 40 wide with an offset of -23 sum to 136, while the row really covers 136 + 23 =
        // 159.
        double pen = x - (w - offset) * scale / 2;
        for (const Canvas* g : glyphs) {
            // A glyph that was not found added no width above and moves the pen by nothing here,
            // so the others stay centred without a gap.
            if (!g)
                continue;
            // The top edge is worked out from the tallest glyph, so shorter ones hang from the
            // same line as the rest.
            screen.paintScaled(*g, originX + pen, kScreenH - (originY + y) - h * scale / 2, g->width() * scale, g->height() * scale);
            pen += (g->width() + offset) * scale;
        }
    }
    /// The shadow of an alert and its panel centred on the screen; later points are the panel's.
    void panel(const std::string& name)
    {
        // The shadow darkens what is on the canvas already, about 70 percent black, so the screen
        // beneath has to be drawn before this call.
        cairo_set_source_rgba(screen.cr(), 0, 0, 0, 178 / 255.0);
        cairo_paint(screen.cr());
        // The origin is cleared first because place adds it, and the panel itself is centred on
        // the whole screen.
        originX = originY = 0;
        const Canvas* p = texture(name);
        place(p, kScreenW / 2, kScreenH / 2);
        // A panel of 400 x 300 would put the origin at (40, 250). When the picture is missing the
        // origin stays at the screen's corner, and the alert's contents are still drawn, only
        // displaced.
        if (p) {
            originX = kScreenW / 2 - p->width() / 2.0;
            originY = kScreenH / 2 - p->height() / 2.0;
        }
    }
    std::string lang(const char* zh, const char* en) const { return chinese ? zh : en; }
};

// The play screen with sample values. It is also the backdrop of the video and discount alerts, so
// a change here shows in their pictures too.
void playScreen(Mockup& m, const ArtContext&)
{
    const std::string atlas = "GameLayer/GameLayer";
    m.place(m.texture("GameLayer/GameLayerBg.pvr.ccz"), 240, 400);
    const Canvas* panel = m.texture("GameLayer/GameLayerLogoBg.pvr.ccz");
    m.place(panel, 240, 302, 0.5, 0);
    // The shine is centred on the panel, which stands on y = 302, so the panel's real height is
    // needed. Without the panel the shine falls back to 302 itself.
    const double panelMid = 302 + (panel ? panel->height() / 2.0 : 0);
    m.place(m.texture("GameLayer/GameLayerLogoShine.pvr.ccz"), 240, panelMid);
    m.place(m.texture(m.lang("GameLayer/GameLayerLogo_1-zh.pvr.ccz", "GameLayer/GameLayerLogo_1-en.pvr.ccz")), 240, 302 + 180);
    m.place(m.frame(atlas, "GameLayer/RandomNumberBg.png"), 240, 360);
    // led aligns to the right, so half the width of "88" is added to put the pair's middle on 240.
    // The colour plays no part in the measurement.
    const double half88 = measureText("88", ledStyle(35, {})).w / 2;
    m.led("88", "07", 240 + half88, 358, 35);
    m.led("8888888888", "120", 231, 684, 28);
    m.led("8888888888", "1380", 444, 684, 28);
    // Left edges of the eight bet buttons. They are unevenly spaced, and the first begins 4 pixels
    // outside the screen.
    const double betX[8] = {-4, 62, 121, 182, 242, 298, 354, 408};
    for (int s = 1; s <= 8; ++s) {
        // The eighth button is shown in its _2 picture, so both states of the row can be judged in
        // one image.
        m.place(m.frame(atlas, "GameLayer/bet_" + std::to_string(s) + (s == 8 ? "_2.png" : "_1.png")), betX[s - 1], 10, 0, 0);
        // The counters have their own even spacing, independent of the buttons: centres run from
        // 50 to 431.5 in steps of 54.5.
        const double cx = 50 + (s - 1) * 54.5;
        m.led("88", s == 8 ? "03" : s == 3 ? "01" : "00", cx + measureText("88", ledStyle(22, {})).w / 2, 109.5, 22);
    }
    const std::string l = m.lang("-zh.png", "-en.png");
    m.place(m.frame(atlas, "GameLayer/button_shop_1.png"), 0, 800, 0, 1);
    m.place(m.frame(atlas, "GameLayer/button_menu_1.png"), 480, 800, 1, 1);
    m.place(m.frame(atlas, "GameLayer/button_left_1.png"), 24, 146, 0, 0);
    m.place(m.frame(atlas, "GameLayer/button_right_1.png"), 135, 146, 0, 0);
    m.place(m.frame(atlas, "GameLayer/button_samll_1" + l), 246, 146, 0, 0);
    m.place(m.frame(atlas, "GameLayer/button_big_1" + l), 312, 146, 0, 0);
    m.place(m.frame(atlas, "GameLayer/button_play_1" + l), 420, 141, 0.5, 0);
    m.place(m.frame(atlas, "GameLayer/videobutton_1.png"), 339, 354);
    m.place(m.frame(atlas, m.lang("GameLayer/video_cn_1.png", "GameLayer/video_en_1.png")), 339, 334);
    m.place(m.frame(atlas, "GameLayer/videocircle.png"), 366, 380);
    m.digits("Font/VideoADNumFont", "VideoADNumFont/", "1", 366, 380, 0.736);
    // Draws a running light with its trail. Positions 13 to 16 get opacities 0.4, 0.6, 0.8 and 1,
    // and the brightest comes last so that it lies on top where borders overlap. ringCentre fills
    // in x and y.
    for (int tail = 3; tail >= 0; --tail) {
        double x, y;
        ringCentre(16 - tail, x, y);
        m.place(m.frame(atlas, "GameLayer/SymbolBorder.png"), x, y, 0.5, 0.5, tail ? 1.0 - tail * 0.2 : 1.0);
    }
}

// The main menu with sample values. Five of the alerts call this first for their backdrop, and it
// must run before their panel call, which moves the origin.
void mainMenu(Mockup& m, const ArtContext& art)
{
    const std::string atlas = "MainMenuLayer/MainMenuLayer";
    m.place(m.texture("MainMenuLayer/MainMenuLayerBg.pvr.ccz"), 240, 400);
    const Canvas* base = m.texture("MainMenuLayer/MainMenuLayerLogoBg.pvr.ccz");
    m.place(base, 240, 266, 0.5, 0);
    // The shine and logo are centred from the base's real height, with the logo 10 higher than the
    // middle.
    const double mid = 266 + (base ? base->height() / 2.0 : 0);
    m.place(m.texture("MainMenuLayer/shine.pvr.ccz"), 240, mid);
    m.place(m.texture(m.lang("MainMenuLayer/MainMenuLayerLogo_1-zh.pvr.ccz", "MainMenuLayer/MainMenuLayerLogo_1-en.pvr.ccz")), 240, mid + 10);
    m.place(m.frame(atlas, "MainMenuLayer/button_more_1" + m.lang("-zh.png", "-en.png")), 36, 122, 0, 0);
    m.place(m.frame(atlas, "MainMenuLayer/button_shop_1.png"), 105, 122, 0, 0);
    m.place(m.frame(atlas, "MainMenuLayer/button_settings_1.png"), 174, 122, 0, 0);
    m.place(m.frame(atlas, "MainMenuLayer/button_Ranking_1.png"), 243, 122, 0, 0);
    m.place(m.frame(atlas, "MainMenuLayer/reddot.png"), 293, 186);
    m.place(m.frame(atlas, "MainMenuLayer/button_play_1" + m.lang("-zh.png", "-en.png")), 376, 107, 0.5, 0);
    // The right edge, height and size repeat kBalanceRight, kBalanceY and the 27 used in
    // mainMenuBackground. If only one side changes, the digits leave their window.
    m.led("8888888888", "2350", 221, 712, 27);
    m.place(m.frame(atlas, "MainMenuLayer/Gold.png"), 251, 688, 0, 0);
    // The offset of 25 is half the height of the gold button, which puts the separate caption on
    // its middle line.
    m.place(m.frame(atlas, m.lang("MainMenuLayer/collect-zh.png", "MainMenuLayer/collect-en.png")), 251 + 120, 688 + 25);
    m.place(m.frame(atlas, "MainMenuLayer/videobutton_1.png"), 60, 600);
    m.place(m.frame(atlas, m.lang("MainMenuLayer/video_cn_1.png", "MainMenuLayer/video_en_1.png")), 60, 580);
    m.place(m.frame(atlas, "MainMenuLayer/videocircle.png"), 87, 626);
    m.digits("Font/VideoADNumFont", "VideoADNumFont/", "1", 87, 626, 0.736);
    (void)art;
}

void store(Mockup& m, const ArtContext& art)
{
    mainMenu(m, art);
    m.panel("Common/AlertBg_2.pvr.ccz");
    // Pictures with words live in one atlas per language under the same frame names, so only the
    // atlas name changes and the frame names below serve both languages.
    const std::string common = "StoreAlert/StoreAlert", worded = m.lang("StoreAlert/StoreAlert-zh", "StoreAlert/StoreAlert-en");
    m.place(m.frame(common, "StoreAlert/button_back_1.png"), 51, 613);
    m.place(m.frame(worded, "StoreAlert/title.png"), 240, 570, 0.5, 0);
    m.place(m.frame(worded, "StoreAlert/tab_buyCoins_2.png"), 78, 528, 0.5, 0);
    m.place(m.frame(worded, "StoreAlert/tab_freeCoins_1.png"), 401, 528, 0.5, 0);
    const int coins[6] = {600, 1300, 3500, 7500, 16000, 45000};
    const char* prices[6] = {"$0.99", "$1.99", "$4.99", "$9.99", "$19.99", "$49.99"};
    for (int i = 0; i < 6; ++i) {
        // Three columns and two rows, the row found by integer division. The first cell's
        // lower-left corner is (21, 356) and the last one's (319, 156).
        const double left = 91 + 149 * (i % 3) - 70, bottom = 530 - 200 * (i / 3) - 174;
        m.place(m.frame(common, "StoreAlert/button_coins_" + std::to_string(i + 1) + ".png"), left, bottom, 0, 0);
        // The origin is moved to the cell so that its contents can use the same small coordinates
        // in each pass. It has to be put back at the end of the pass, or the shifts would add up
        // from cell to cell and displace everything after the loop.
        const double keepX = m.originX, keepY = m.originY;
        m.originX += left;
        m.originY += bottom;
        TextStyle price;
        price.size = 19;
        price.outline = 1.8;
        price.outlineColor = Color::hex(0x0a4a1a);
        // Drawn directly because label has no parameter for an outline, so the origin and the flip
        // of y are applied by hand here.
        drawText(m.screen.cr(), prices[i], price, m.originX + 70, kScreenH - (m.originY + 21));
        // The negative offsets pull the digits together. The plus sign in the second row is a
        // frame like the digits and must exist in the atlas.
        m.digits(common, "StoreAlert/countNumber_1/", std::to_string(coins[i]), 71, 146, 1, -1.5);
        m.digits(common, "StoreAlert/countNumber_2/", "+" + std::to_string(coins[i]), 70, 118, 1, -0.75);
        // The no-ads mark belongs to the two largest offers only.
        if (i >= 4)
            m.place(m.frame(worded, "StoreAlert/noAds.png"), 70, 99);
        m.place(m.frame(worded, "StoreAlert/discount_1.png"), 13, 142, 0.5, 0);
        m.originX = keepX;
        m.originY = keepY;
    }
    const Canvas* plate = m.frame(common, "StoreAlert/CoinsBg.png");
    m.place(plate, 460, 32, 1, 0.5);
    // The balance ends 188 from the plate's left edge. The plate is anchored at its right, so that
    // edge is known only from its width: a plate 200 wide would put the digits' end at 448.
    if (plate)
        m.led("8888888888", "2350", 460 - plate->width() + 188, 32, 24);
    const Canvas* timer = m.frame(common, "StoreAlert/TimeBg.png");
    m.place(timer, 19, 31, 0, 0.5);
    m.place(m.frame(worded, "StoreAlert/sale.png"), 19 + 23, 31 - 23 + 9);
    // Adding half the measured width turns led's right alignment into centring, here on x = 129.
    m.led("88:88:88", "00:42:17", 19 + 110 + measureText("88:88:88", ledStyle(24, {})).w / 2, 31, 24);
}

void dailyBonus(Mockup& m, const ArtContext& art)
{
    mainMenu(m, art);
    m.panel("Common/AlertBg_5.pvr.ccz");
    const std::string atlas = "DailyBonusAlert/DailyBonusAlert";
    m.place(m.frame(atlas, m.lang("DailyBonusAlert/title_z.png", "DailyBonusAlert/title_e.png")), 240, 621, 0.5, 0);
    m.place(m.frame(atlas, "DailyBonusAlert/btn_x.png"), 439, 667);
    const int rewards[6] = {50, 100, 175, 250, 350, 500};
    // Counted from zero, so the fourth day is the current one. Days one to three show as
    // collected, and five and six as still to come, which brings the three states into one
    // picture.
    const int today = 3;
    for (int i = 0; i < 6; ++i) {
        // Cell centres are at x = 80, 239 and 398, with rows at y = 523 and 382. The parts of a
        // cell are measured from bottom, 65 below its centre.
        const double cx = 80 + 159 * (i % 3), cy = 523 - 141 * (i / 3);
        m.place(m.frame(atlas, "DailyBonusAlert/bg_day.png"), cx, cy);
        const double bottom = cy - 65;
        m.place(m.frame(atlas, "DailyBonusAlert/jb_0" + std::to_string(i + 1) + ".png"), cx, bottom + 68);
        m.place(m.frame(atlas, i == today ? "DailyBonusAlert/bg_day02.png" : "DailyBonusAlert/bg_day03.png"), cx, bottom + 124);
        TextStyle day = forLanguage(TextStyle{}, m.chinese);
        day.size = 20;
        day.outline = 1.4;
        // Today's text is dark with a pale outline and the other days' the reverse, to go with the
        // different plates behind them.
        day.top = day.bottom = i == today ? Color::hex(0x4a1000) : Color::hex(0xffffff);
        day.outlineColor = i == today ? Color::hex(0xfff0a0) : Color::hex(0x2a0a50);
        // The wording is looked up by key: "Today" for the current day, otherwise "Day1", "Day2"
        // and so on, counted from one.
        const std::string text = art.uiText.text(i == today ? "Today" : "Day" + std::to_string(i + 1), m.chinese);
        drawText(m.screen.cr(), text, day, m.originX + cx, kScreenH - (m.originY + bottom + 125));
        // The stamp goes over the reward picture but before the lower plate and its amount, which
        // therefore stay in front of it.
        if (i < today)
            m.place(m.frame(atlas, m.lang("DailyBonusAlert/Collected_z.png", "DailyBonusAlert/Collected.png")), cx - 1.5, cy);
        m.place(m.frame(atlas, "DailyBonusAlert/bg_day01.png"), cx, bottom + 27);
        m.digits(atlas, "DailyBonusAlert/countNumber_1/", std::to_string(rewards[i]), cx, bottom + 26, 0.8);
    }
    const Canvas* day7 = m.texture("Common/day7_bg.pvr.ccz");
    m.place(day7, 240, 221);
    // The contents of the seventh day are placed from this picture's lower-left corner, which
    // cannot be found without its size, so they are left out when it is missing.
    if (day7) {
        const double left = 240 - day7->width() / 2.0, bottom = 221 - day7->height() / 2.0;
        m.place(m.frame(atlas, m.lang("DailyBonusAlert/day7_zh.png", "DailyBonusAlert/day7_e.png")), left + 25, bottom + 87, 0, 0);
        m.digits(atlas, "DailyBonusAlert/countNumber_2/", "x750", left + 105 + 60, bottom + 34 + 22);
    }
    m.place(m.frame(atlas, "DailyBonusAlert/btn_Loading.png"), 240, 9, 0.5, 0);
    // Neighbouring digit frames overlap by 23 pixels here, which digits allows for when it centres
    // the row.
    m.digits(atlas, "DailyBonusAlert/timeNumber/", "05:12:44", 240, 9 + 52, 1, -23);
}

void settings(Mockup& m, const ArtContext& art)
{
    mainMenu(m, art);
    m.panel("Common/AlertBg_1.pvr.ccz");
    const std::string atlas = "MainMenuLayer/SettingsAlert", l = m.lang("-zh.png", "-en.png");
    m.place(m.frame(atlas, "SettingsAlert/button_close_1.png"), 380, 441);
    // The title is placed by its lower-left corner, so each language needs its own starting x.
    m.place(m.frame(atlas, "SettingsAlert/title" + l), m.chinese ? 92 : 0, 408, 0, 0);
    const char* rows[3] = {"music", "sound", "notification"};
    const double ys[3] = {372, 299, 226};
    for (int r = 0; r < 3; ++r) {
        m.place(m.frame(atlas, std::string("SettingsAlert/") + rows[r] + l), 60, ys[r], 0, 0.5);
        const Canvas* track = m.frame(atlas, "SettingsAlert/switchButtonBg" + l);
        m.place(track, 274, ys[r]);
        if (track) {
            const double left = 274 - track->width() / 2.0, bottom = ys[r] - track->height() / 2.0;
            // The middle row is off and the other two are on, to show both positions. The on knob
            // ends 3.5 right of the track's middle, at 277.5, and the off knob begins 3.5 left of
            // it, at 270.5, so each covers its half and slightly more.
            if (r != 1)
                m.place(m.frame(atlas, "SettingsAlert/button_on" + l), left + track->width() / 2.0 + 3.5, bottom + track->height() / 2.0, 1, 0.5);
            else
                m.place(m.frame(atlas, "SettingsAlert/button_off" + l), left + track->width() / 2.0 - 3.5, bottom + track->height() / 2.0, 0, 0.5);
        }
    }
    m.place(m.frame(atlas, "SettingsAlert/button_support.png"), 166, 100, 1, 0.5);
    m.place(m.frame(atlas, "SettingsAlert/button_help.png"), 236, 100, 0, 0.5);
}

void video(Mockup& m, const ArtContext& art)
{
    playScreen(m, art);
    m.panel("Common/AlertBg_6.pvr.ccz");
    const std::string atlas = "VideoAlert/VideoAlert";
    m.place(m.frame(atlas, "VideoAlert/button_close_1.png"), 416, 304);
    // The light shares its centre with the box and is drawn first, so it shines from behind.
    m.place(m.frame(atlas, "VideoAlert/light.png"), 225, 216);
    m.place(m.frame(atlas, "VideoAlert/boxopen.png"), 225, 216);
    m.place(m.frame(atlas, m.lang("VideoAlert/tip1_cn.png", "VideoAlert/tip1_en.png")), 225, 126);
    m.place(m.frame(atlas, "VideoAlert/button_2.png"), 225, 74);
    m.place(m.frame(atlas, m.lang("VideoAlert/watch_cn.png", "VideoAlert/watch_en.png")), 225, 74 - 31 + 26);
}

void discount(Mockup& m, const ArtContext& art)
{
    // the time plate and its label stand where the layout puts them on 480 x 800; the rest is
    // arranged round them
    playScreen(m, art);
    // From here on points belong to the panel. playScreen above had to finish first, since its own
    // points are meant for the whole screen.
    m.panel("Common/AlertBg_3.pvr.ccz");
    const std::string atlas = "DiscountAlert/DiscountAlert";
    m.place(m.frame(atlas, m.lang("DiscountAlert/title_ch.png", "DiscountAlert/title_e.png")), 220, 300);
    m.place(m.frame(atlas, "DiscountAlert/button_close_1.png"), 400, 296);
    m.label(art.uiText.text("Sold", m.chinese), 18, Color::hex(0xffe9a0), 220, 258);
    m.place(m.frame(atlas, "DiscountAlert/TimeBG.png"), 220, 197, 0.5, 0);
    m.label("00:42:17", 18, Color::hex(0xffffff), 220, 212);
    // Chinese uses the picture ending in _5 and English the one ending in _50; the Image pair
    // below is matched in the same way.
    m.place(m.frame(atlas, m.lang("DiscountAlert/gold_5.png", "DiscountAlert/gold_50.png")), 16, 96, 0, 0);
    m.place(m.frame(atlas, "DiscountAlert/Lines.png"), 150, 110, 0, 0);
    m.label(art.uiText.text("CoinExtra", m.chinese), 18, Color::hex(0xffffff), 150, 162, 0, 0.5);
    m.place(m.frame(atlas, m.lang("DiscountAlert/Image_5.png", "DiscountAlert/Image_50.png")), 370, 100);
    m.place(m.frame(atlas, m.lang("DiscountAlert/btn_buy_ch.png", "DiscountAlert/btn_buy.png")), 220, 52);
}

void evaluate(Mockup& m, const ArtContext& art)
{
    mainMenu(m, art);
    m.panel("Common/AlertBg_4.pvr.ccz");
    const std::string atlas = "EvaluateAlert/EvaluateAlert";
    m.place(m.frame(atlas, "EvaluateAlert/button_close_1.png"), 385, 337);
    m.place(m.frame(atlas, "EvaluateAlert/rate.png"), 220, 80);
    // The wording is a picture of its own, laid over the button 2 above its centre, so the button
    // has to come first.
    m.place(m.frame(atlas, m.lang("EvaluateAlert/ratetext_cn.png", "EvaluateAlert/ratetext_en.png")), 220, 80 + 2);
    m.place(m.frame(atlas, "EvaluateAlert/content.png"), 220, 215);
    m.place(m.frame(atlas, m.lang("EvaluateAlert/contexttext_cn.png", "EvaluateAlert/contexttext_en.png")), 220, 164);
    m.place(m.frame(atlas, m.lang("EvaluateAlert/title_zh.png", "EvaluateAlert/title_en.png")), 220, 345);
}

void feature(Mockup& m, const ArtContext& art)
{
    mainMenu(m, art);
    m.panel("Common/AlertBg_3.pvr.ccz");
    const std::string atlas = "MainMenuLayer/FeatureAlert";
    m.place(m.frame(atlas, m.lang("FeatureAlert/FeatureAlertTitle_Zh.png", "FeatureAlert/FeatureAlertTitle.png")), 220, 303);
    m.place(m.frame(atlas, "FeatureAlert/FeatureAlertLine.png"), 220, 132);
    m.place(m.frame(atlas, "FeatureAlert/FeatureAlertClose.png"), 390, 274);
    m.place(m.frame(atlas, "FeatureAlert/FeatureAlertLoading.png"), 94.5, 199.5);
    // The message is pieced together from two translated texts, a sample game name and a sample
    // reward, so its length varies with the language.
    const std::string line = art.uiText.text("InstallAndPlayMessage", m.chinese) + " " + m.lang("宝石传奇", "Gem Legend") + " " +
                             art.uiText.text("GetPointMessage", m.chinese) + " 500 " + m.lang("金币", "coins") + "!";
    TextStyle s = forLanguage(TextStyle{}, m.chinese);
    s.size = 18;
    s.maxWidth = 207;
    // Splits the message at the first space found at byte 18 or later and drops that space. The
    // count is in UTF-8 bytes, where each of these Chinese characters takes three, so 18 bytes are
    // six of them. Cutting at a space cannot divide a character. The message must contain a space
    // that far along for the two rows to differ.
    m.label(line.substr(0, line.find(' ', 18)), 18, Color::hex(0xffffff), 157, 214, 0, 0.5);
    m.label(line.substr(line.find(' ', 18) + 1), 18, Color::hex(0xffffff), 157, 190, 0, 0.5);
    m.place(m.frame(atlas, "FeatureAlert/FeatureAlertInstall.png"), 220, 74);
    m.label(art.uiText.text("FreeGet", m.chinese) + " 500 " + m.lang("金币", "coins"), 22, Color::hex(0xffffff), 220, 76);
}

} // namespace

// Run this after the pictures have been written, since it looks them up among the written ones. It
// returns false if a name was missing or a mock-up could not be saved.
bool writeMockups(const ArtContext& art)
{
    // The name goes into both the file name and the error message, giving for example
    // mockup_StoreAlert_en.png.
    const std::pair<const char*, std::function<void(Mockup&, const ArtContext&)>> screens[] = {
        {"GameLayer", playScreen}, {"MainMenuLayer", mainMenu}, {"StoreAlert", store}, {"DailyBonusAlert", dailyBonus},
        {"SettingsAlert", settings}, {"VideoAlert", video}, {"DiscountAlert", discount}, {"EvaluateAlert", evaluate},
        {"FeatureAlert", feature}};
    bool ok = true;
    for (const auto& [name, draw] : screens)
        for (bool chinese : {false, true}) {
            // A fresh Mockup for each picture starts with a blank canvas, the origin at the corner
            // and an empty list of missing names.
            Mockup m(chinese);
            draw(m, art);
            // A missing picture does not stop the mock-up from being saved, with a gap in its
            // place. A name missing from the main menu is reported again for each alert drawn over
            // it.
            for (const std::string& missing : m.missing) {
                std::fprintf(stderr, "assetgen: the mock-up of %s uses %s, which was not written\n", name, missing.c_str());
                ok = false;
            }
            ok = m.screen.savePng(art.out.previewPath(std::string("mockup_") + name + (chinese ? "_zh.png" : "_en.png"))) && ok;
        }
    return ok;
}

} // namespace assetgen
