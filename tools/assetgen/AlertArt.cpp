// The alert panels and the pictures of the smaller alerts: settings, promotion, video reward,
// discount offer and rate prompt. Sizes are the 640 x 960 arrangement scaled by 0.75.
#include "Art.h"

#include "Atlas.h"
#include "GameLayerArt.h"
#include "SymbolArt.h"
#include "Widgets.h"

#include <cmath>
#include <string>
#include <utility>

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

std::string lang(bool chinese, const char* zh, const char* en)
{
    return chinese ? zh : en;
}

Canvas switchTrack()
{
    Canvas c(112, 42);
    roundedRect(c.cr(), 1, 1, 110, 40, 20);
    setLinear(c.cr(), 0, 0, 0, 42, {{0, Color::hex(0x07060c)}, {1, Color::hex(0x24223a)}});
    cairo_fill_preserve(c.cr());
    setColor(c.cr(), Color::hex(0x8a8ea0));
    cairo_set_line_width(c.cr(), 2);
    cairo_stroke(c.cr());
    return c;
}

Canvas switchKnob(const std::string& text, bool chinese, const Color& base)
{
    // half the track plus the overlap of 3.5 points at the centre
    Canvas c(60, 42);
    glossyRect(c.cr(), 1, 1, 58, 40, 19, base, false);
    TextStyle s = forLanguage(TextStyle{}, chinese);
    s.size = chinese ? 20 : 16;
    s.outline = 1.6;
    s.outlineColor = base.lighter(-0.6);
    drawText(c.cr(), text, s, 30, 19);
    return c;
}

Canvas rowLabel(const std::string& icon, const std::string& text, bool chinese)
{
    // as wide as its words: the switch stands 214 points to the right of the label's start
    TextStyle s = forLanguage(TextStyle{}, chinese);
    s.size = chinese ? 26 : 24;
    s.top = Color::hex(0xffffff);
    s.bottom = Color::hex(0xd8e8ff);
    s.outline = 1.5;
    s.outlineColor = Color::hex(0x1a0a30);
    s.maxWidth = 108;
    const TextBox box = measureText(text, s);
    const double w = std::min(box.w, 108.0);
    Canvas c(static_cast<int>(std::ceil(48 + w)), 44);
    drawEmoji(c.cr(), icon, 18, 22, 30);
    drawText(c.cr(), text, s, 42 + w / 2, 22);
    return c;
}

/// The rate prompt's plate: five stars across its top; the prompt's text stands on its lower half.
Canvas ratePlate()
{
    // 150 tall so that, centred 178 above the panel's foot, it ends above the rate button
    // (centred at 77, 50 tall)
    Canvas c(360, 150);
    cairo_t* cr = c.cr();
    roundedRect(cr, 2, 2, 356, 146, 18);
    setColor(cr, Color::hex(0x0a0418, 0.55));
    cairo_fill_preserve(cr);
    setColor(cr, Color::hex(0xffd23a, 0.8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {
        const double x = 68 + i * 56, y = 37 - (i == 2 ? 6 : i % 4 == 0 ? -4 : 0);
        const double r = i == 2 ? 28 : 23;
        glow(cr, x, y, r * 1.4, Color::hex(0xffe070, 0.35));
        setColor(cr, Color::hex(0x8a4a00));
        starPath(cr, x, y + 2, r, r * 0.45, 5);
        cairo_fill(cr);
        setLinear(cr, 0, y - r, 0, y + r, {{0, Color::hex(0xfff6a0)}, {1, Color::hex(0xffa800)}});
        starPath(cr, x, y, r, r * 0.45, 5);
        cairo_fill(cr);
    }
    return c;
}

/// The video reward's chest, full of coins either way: open on its heap for the offer to
/// watch; for the reward to collect, its lid lifted by the coins that overflow under it and
/// spill at its feet.
Canvas treasureBox(bool open)
{
    Canvas c(170, 130);
    cairo_t* cr = c.cr();
    const auto lidColour = [&](double top, double bottom) {
        setLinear(cr, 0, top, 0, bottom, {{0, Color::hex(0xd8823a)}, {1, Color::hex(0x7a3a10)}});
    };
    glow(cr, 85, 50, 72, Color::hex(0xfff0a0, 0.7));
    if (open) {
        // the lid stands open behind the heap of coins
        roundedRect(cr, 26, 8, 118, 30, 10);
        lidColour(8, 38);
        cairo_fill(cr);
        coinPile(cr, 32, 14, 106, 62, 9);
    }
    roundedRect(cr, 20, 62, 130, 62, 10);
    setLinear(cr, 0, 62, 0, 124, {{0, Color::hex(0xb8621e)}, {1, Color::hex(0x5a2a08)}});
    cairo_fill(cr);
    if (!open) {
        coinPile(cr, 24, 36, 122, 40, 8);
        // the lid, hinged at the back left, tilted up by the heap
        cairo_save(cr);
        cairo_translate(cr, 18, 50);
        cairo_rotate(cr, -0.16);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, 0, -34, 134, -34, 134, 0);
        cairo_close_path(cr);
        lidColour(-26, 0);
        cairo_fill(cr);
        setColor(cr, Color::hex(0xffd23a));
        for (double x : {20.0, 114.0}) {
            cairo_rectangle(cr, x - 6, -25, 12, 25);
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
    setColor(cr, Color::hex(0xffd23a));
    for (double x : {38.0, 132.0}) {
        cairo_rectangle(cr, x - 6, 62, 12, 62);
        cairo_fill(cr);
    }
    roundedRect(cr, 72, 70, 26, 30, 6);
    setColor(cr, Color::hex(0xffe070));
    cairo_fill(cr);
    setColor(cr, Color::hex(0x3a1a00));
    cairo_arc(cr, 85, 82, 4, 0, 2 * kPi);
    cairo_fill(cr);
    if (!open)
        for (const auto& [x, y] : {std::pair{16.0, 118.0}, {30.0, 121.0}, {142.0, 120.0}, {155.0, 116.0}, {24.0, 108.0}})
            coin(cr, x, y, 8, 0.9);
    return c;
}

Canvas lightRays(int size)
{
    Canvas c(size, size);
    rays(c.cr(), size / 2.0, size / 2.0, size / 2.0, 12, Color::hex(0xfff0a0, 0.7));
    glow(c.cr(), size / 2.0, size / 2.0, size * 0.35, Color::hex(0xffffff, 0.5));
    return c;
}

Canvas flyingCoin()
{
    Canvas c(40, 40);
    coin(c.cr(), 20, 19, 17);
    return c;
}

Canvas discountCoins()
{
    // only the pile: the big sticker beside it already says what the discount is, and a
    // second copy of it on the coins read as two offers
    Canvas c(124, 92);
    coinPile(c.cr(), 4, 10, 112, 80, 14);
    return c;
}

Canvas timePlate(int w, int h)
{
    Canvas c(w, h);
    roundedRect(c.cr(), 1, 1, w - 2, h - 2, h / 2.0);
    setColor(c.cr(), Color::hex(0x000000, 0.55));
    cairo_fill_preserve(c.cr());
    setColor(c.cr(), Color::hex(0xffc83a, 0.9));
    cairo_set_line_width(c.cr(), 2);
    cairo_stroke(c.cr());
    return c;
}

Canvas goldLines()
{
    Canvas c(262, 80);
    for (double y : {10.0, 45.0}) {
        setLinear(c.cr(), 0, 0, 262, 0, {{0, Color::hex(0xffd23a, 0)}, {0.2, Color::hex(0xffd23a, 0.9)}, {1, Color::hex(0xffd23a, 0)}});
        cairo_rectangle(c.cr(), 0, y, 262, 2);
        cairo_fill(c.cr());
    }
    return c;
}

Canvas divider(int w)
{
    Canvas c(w, 8);
    setLinear(c.cr(), 0, 0, w, 0, {{0, Color::hex(0x46e6ff, 0)}, {0.5, Color::hex(0x46e6ff, 0.95)}, {1, Color::hex(0x46e6ff, 0)}});
    cairo_rectangle(c.cr(), 0, 3, w, 2);
    cairo_fill(c.cr());
    return c;
}

bool panelTextures(const ArtContext& art)
{
    struct Panel {
        const char* name;
        int w, h;
        unsigned accent;
        bool framesPlist;
    };
    // settings, store, discount and promotion, rate prompt, daily bonus, video reward
    constexpr Panel kPanels[] = {{"Common/AlertBg_1", 440, 490, 0x46e6ff, true}, {"Common/AlertBg_2", 480, 680, 0xffd23a, true},
        {"Common/AlertBg_3", 440, 340, 0xff4fb8, true}, {"Common/AlertBg_4", 440, 400, 0xffd23a, false},
        {"Common/AlertBg_5", 480, 700, 0x46e6ff, false}, {"Common/AlertBg_6", 450, 345, 0xffd23a, false}};
    std::vector<Canvas> pictures;
    bool ok = true;
    for (const Panel& p : kPanels) {
        pictures.push_back(alertPanel(p.w, p.h, Color::hex(p.accent)));
        const std::string name = p.name;
        ok = writeSingleTexture(art.out, name + ".pvr.ccz", pictures.back(), p.framesPlist ? name + ".png" : "") && ok;
    }
    // the seventh day of the daily bonus: a wide golden tile with a treasure on its right
    Canvas day7(440, 130);
    glossyRect(day7.cr(), 2, 2, 436, 124, 18, Color::hex(0x8a2be2), false);
    chromeFrame(day7.cr(), 2, 2, 436, 124, 18, 3);
    glow(day7.cr(), 340, 64, 90, Color::hex(0xffe070, 0.5));
    day7.paint(treasureBox(true), 262, -4);
    ok = writeSingleTexture(art.out, "Common/day7_bg.pvr.ccz", day7) && ok;
    std::vector<std::pair<std::string, const Canvas*>> sheet;
    for (size_t i = 0; i < pictures.size(); ++i)
        sheet.emplace_back(kPanels[i].name, &pictures[i]);
    sheet.emplace_back("Common/day7_bg", &day7);
    return writeContactSheet(art.out.previewPath("Common_panels.png"), "Alert panels", sheet, 0.5) && ok;
}

} // namespace

bool writeAlertPanels(const ArtContext& art)
{
    return panelTextures(art);
}

bool writeSettingsArt(const ArtContext& art)
{
    Atlas atlas("MainMenuLayer/SettingsAlert");
    for (bool chinese : {true, false}) {
        const std::string l = chinese ? "-zh.png" : "-en.png";
        atlas.add("SettingsAlert/switchButtonBg" + l, switchTrack());
        atlas.add("SettingsAlert/button_on" + l, switchKnob(art.caption("On", chinese), chinese, Color::hex(0x19c24a)));
        atlas.add("SettingsAlert/button_off" + l, switchKnob(art.caption("Off", chinese), chinese, Color::hex(0x8a8ea0)));
        // the English title spans the panel from x = 0, the Chinese one starts 92 points in
        Canvas title(chinese ? 256 : 440, 56);
        const Canvas words = titlePicture(art.caption("Settings", chinese), chinese, 38, 250);
        title.paint(words, (title.width() - words.width()) / 2.0, (56 - words.height()) / 2.0);
        atlas.add("SettingsAlert/title" + l, std::move(title));
        atlas.add("SettingsAlert/music" + l, rowLabel("\U0001F3BA", art.caption("Music", chinese), chinese));
        atlas.add("SettingsAlert/sound" + l, rowLabel("\U0001F50A", art.caption("Sound", chinese), chinese));
        atlas.add("SettingsAlert/notification" + l, rowLabel("\U0001F514", art.caption("Reminders", chinese), chinese));
        atlas.add("SettingsAlert/calm" + l, rowLabel("\U0001F4A1", art.caption("CalmLights", chinese), chinese));
    }
    // the volume's step buttons: the game writes − and + on them
    Canvas step(40, 40);
    glossyRect(step.cr(), 2, 2, 36, 36, 18, Color::hex(0x6a4bd8), false);
    atlas.add("SettingsAlert/button_step.png", std::move(step));
    atlas.add("SettingsAlert/button_close_1.png", closeButton(54, false));
    atlas.add("SettingsAlert/button_close_2.png", closeButton(54, true));
    Canvas support(120, 58), help(120, 58);
    glossyRect(support.cr(), 2, 2, 116, 54, 18, Color::hex(0x2d7bff), false);
    drawEmoji(support.cr(), "\u2709\uFE0F", 60, 26, 30);
    glossyRect(help.cr(), 2, 2, 116, 54, 18, Color::hex(0xff7a00), false);
    TextStyle q;
    q.size = 34;
    q.outline = 2;
    q.outlineColor = Color::hex(0x6a2a00);
    drawText(help.cr(), "?", q, 60, 26);
    atlas.add("SettingsAlert/button_support.png", std::move(support));
    atlas.add("SettingsAlert/button_help.png", std::move(help));
    return atlas.write(art.out);
}

bool writeFeatureArt(const ArtContext& art)
{
    Atlas atlas("MainMenuLayer/FeatureAlert");
    atlas.add("FeatureAlert/FeatureAlertTitle_Zh.png", titlePicture(art.caption("FeaturedGame", true), true, 36, 280));
    atlas.add("FeatureAlert/FeatureAlertTitle.png", titlePicture(art.caption("FeaturedGame", false), false, 34, 280));
    atlas.add("FeatureAlert/FeatureAlertLine.png", divider(380));
    atlas.add("FeatureAlert/FeatureAlertClose.png", closeButton(54, false));
    atlas.add("FeatureAlert/FeatureAlertCloseOn.png", closeButton(54, true));
    atlas.add("FeatureAlert/FeatureAlertLoading.png", spinner(56, Color::hex(0xffffff)));
    // shown in the icon's place when the icon cannot be had (no server answers)
    Canvas noIcon(80, 80);
    glossyRect(noIcon.cr(), 2, 2, 76, 76, 16, Color::hex(0x6a4bd8), false);
    drawEmoji(noIcon.cr(), "\U0001F3AE", 40, 40, 44);
    atlas.add("FeatureAlert/FeatureAlertNoIcon.png", std::move(noIcon));
    // the game writes the install caption on it
    atlas.add("FeatureAlert/FeatureAlertInstall.png", captionButton("", false, Color::hex(0x19c24a), 220, 58, 0, false));
    return atlas.write(art.out);
}

bool writeVideoArt(const ArtContext& art)
{
    Atlas atlas("VideoAlert/VideoAlert");
    atlas.add("VideoAlert/button_close_1.png", closeButton(54, false));
    atlas.add("VideoAlert/button_close_2.png", closeButton(54, true));
    atlas.add("VideoAlert/light.png", lightRays(250));
    atlas.add("VideoAlert/boxopen.png", treasureBox(true));
    atlas.add("VideoAlert/boxclosed.png", treasureBox(false));
    atlas.add("VideoAlert/coin.png", flyingCoin());
    // the normal image is "button_2", the pressed one "button_1"
    atlas.add("VideoAlert/button_2.png", captionButton("", false, Color::hex(0xff8a00), 210, 62, 0, false));
    atlas.add("VideoAlert/button_1.png", captionButton("", false, Color::hex(0xff8a00), 210, 62, 0, true));
    for (bool chinese : {true, false}) {
        const std::string l = chinese ? "_cn.png" : "_en.png";
        TextStyle tip = forLanguage(TextStyle{}, chinese);
        tip.size = chinese ? 19 : 18;
        tip.top = Color::hex(0xffffff);
        tip.bottom = Color::hex(0xfff0b0);
        tip.outline = 1.6;
        tip.outlineColor = Color::hex(0x2a0a40);
        tip.maxWidth = 400;
        atlas.add("VideoAlert/tip1" + l, textPicture(art.caption("WatchTip", chinese), tip));
        atlas.add("VideoAlert/tip2" + l, textPicture(art.caption("CollectTip", chinese), tip));
        atlas.add("VideoAlert/watch" + l, captionPicture(art.caption("Watch", chinese), chinese, 26, Color::hex(0x7a3000)));
        atlas.add("VideoAlert/collect" + l, captionPicture(art.caption("Collect", chinese), chinese, 26, Color::hex(0x7a3000)));
    }
    return atlas.write(art.out);
}

bool writeDiscountArt(const ArtContext& art)
{
    Atlas atlas("DiscountAlert/DiscountAlert");
    atlas.add("DiscountAlert/title_ch.png", titlePicture(art.caption("LimitedSale", true), true, 36, 300));
    // the close button stands at the panel's top right, so the title keeps within 260
    atlas.add("DiscountAlert/title_e.png", titlePicture(art.caption("LimitedSale", false), false, 30, 260));
    atlas.add("DiscountAlert/button_close_1.png", closeButton(54, false));
    atlas.add("DiscountAlert/button_close_2.png", closeButton(54, true));
    for (bool chinese : {true, false}) {
        const std::string base = chinese ? "DiscountAlert/btn_buy_ch" : "DiscountAlert/btn_buy";
        const std::string text = art.caption("BuyNow", chinese);
        atlas.add(base + ".png", captionButton(text, chinese, Color::hex(0x19c24a), 200, 60, chinese ? 26 : 24, false));
        atlas.add(base + "_on.png", captionButton(text, chinese, Color::hex(0x19c24a), 200, 60, chinese ? 26 : 24, true));
    }
    atlas.add("DiscountAlert/gold_5.png", discountCoins());
    atlas.add("DiscountAlert/gold_50.png", discountCoins());
    atlas.add("DiscountAlert/TimeBG.png", timePlate(200, 36));
    atlas.add("DiscountAlert/Lines.png", goldLines());
    // the sale doubles the coins of every pack at the same price, as the alert's words say
    atlas.add("DiscountAlert/Image_5.png", badge(art.caption("Discount1", true), true, Color::hex(0xe0203a), 80));
    atlas.add("DiscountAlert/Image_50.png", badge(art.caption("Discount1", false), false, Color::hex(0xe0203a), 80));
    atlas.add("DiscountAlert/Image_7.png", badge(art.caption("Discount3", true), true, Color::hex(0xff7a00), 80));
    atlas.add("DiscountAlert/Image_30.png", badge(art.caption("Discount3", false), false, Color::hex(0xff7a00), 80));
    return atlas.write(art.out);
}

bool writeEvaluateArt(const ArtContext& art)
{
    Atlas atlas("EvaluateAlert/EvaluateAlert");
    atlas.add("EvaluateAlert/button_close_1.png", closeButton(54, false));
    atlas.add("EvaluateAlert/button_close_2.png", closeButton(54, true));
    atlas.add("EvaluateAlert/rate.png", captionButton("", false, Color::hex(0x19c24a), 230, 50, 0, false));
    atlas.add("EvaluateAlert/rate_on.png", captionButton("", false, Color::hex(0x19c24a), 230, 50, 0, true));
    atlas.add("EvaluateAlert/content.png", ratePlate());
    for (bool chinese : {true, false}) {
        atlas.add(lang(chinese, "EvaluateAlert/ratetext_cn.png", "EvaluateAlert/ratetext_en.png"),
            captionPicture(art.caption("RateStars", chinese), chinese, chinese ? 26 : 22, Color::hex(0x0a4a1a), 200));
        TextStyle text = forLanguage(TextStyle{}, chinese);
        text.size = chinese ? 22 : 20;
        text.top = Color::hex(0xffffff);
        text.bottom = Color::hex(0xe8f0ff);
        text.outline = 1.4;
        text.outlineColor = Color::hex(0x1a0a30);
        text.maxWidth = 380;
        // the message is centred at 127, just above the rate button; empty room below the
        // lines lifts them clear of the button's top
        const Canvas lines = textPicture(art.caption("RateText", chinese), text);
        Canvas message(lines.width(), lines.height() + 26);
        message.paint(lines, 0, 0);
        atlas.add(lang(chinese, "EvaluateAlert/contexttext_cn.png", "EvaluateAlert/contexttext_en.png"),
            std::move(message));
        atlas.add(lang(chinese, "EvaluateAlert/title_zh.png", "EvaluateAlert/title_en.png"),
            titlePicture(art.caption("RateUs", chinese), chinese, chinese ? 36 : 34, 300));
    }
    return atlas.write(art.out);
}

} // namespace assetgen
