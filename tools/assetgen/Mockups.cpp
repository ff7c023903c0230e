#include "Art.h"

#include "Files.h"
#include "GameLayerArt.h"
#include "LedFont.h"
#include "MainMenuArt.h"
#include "Paint.h"

#include <string>

namespace assetgen {
namespace {

constexpr double kScreenHeight = 800;

/// Places a picture as the engine would: position in y-up points, anchor point in 0..1.
void place(Canvas& screen, const Canvas& picture, double x, double y, double ax, double ay)
{
    screen.paint(picture, x - ax * picture.width(), kScreenHeight - y - (1 - ay) * picture.height());
}

/// An LED label: unlit "8"s at opacity 153 behind the lit text, both right-aligned on x.
void ledLabel(Canvas& screen, const std::string& ghost, const std::string& lit, double right, double y, double size)
{
    const TextStyle dark = ledStyle(size, Color::hex(0x7b2525, 0.6));
    const TextStyle bright = ledStyle(size, Color::hex(0xff0000));
    const TextBox g = measureText(ghost, dark), l = measureText(lit, bright);
    drawText(screen.cr(), ghost, dark, right - g.w / 2, kScreenHeight - y);
    drawText(screen.cr(), lit, bright, right - l.w / 2, kScreenHeight - y);
}

Canvas playScreen(const ArtContext& art, bool chinese)
{
    Canvas screen = playBackground();
    const Canvas panel = logoPanel();
    place(screen, panel, 240, 302, 0.5, 0);
    place(screen, logoShine(270), 240, 302 + panel.height() / 2.0, 0.5, 0.5);
    place(screen, gameLogo(art, chinese, 250), 240, 302 + 180, 0.5, 0.5);
    place(screen, numberDisplay(), 240, 360, 0.5, 0.5);
    ledLabel(screen, "88", "07", 240 + measureText("88", ledStyle(35, {})).w / 2, 358, 35);
    ledLabel(screen, "8888888888", "120", 231, 684, 28);
    ledLabel(screen, "8888888888", "1380", 444, 684, 28);
    const double betX[8] = {-4, 62, 121, 182, 242, 298, 354, 408};
    for (int s = 1; s <= 8; ++s) {
        place(screen, betButton(s, s == 8), betX[s - 1], 10, 0, 0);
        const double cx = 50 + (s - 1) * 54.5;
        ledLabel(screen, "88", s == 8 ? "03" : s == 3 ? "01" : "00", cx + measureText("88", ledStyle(22, {})).w / 2, 109.5, 22);
    }
    place(screen, iconButton("\U0001F3E0", Color::hex(0x8a3cff), 74, false), 0, 800, 0, 1);
    place(screen, iconButton("\U0001F4B0", Color::hex(0x1fb85a), 74, false), 480, 800, 1, 1);
    place(screen, arrowButton(true, false), 24, 146, 0, 0);
    place(screen, arrowButton(false, false), 135, 146, 0, 0);
    place(screen, roundLabelButton(art.caption("Small", chinese), Color::hex(0x2d7bff), 60, false), 246, 146, 0, 0);
    place(screen, roundLabelButton(art.caption("Big", chinese), Color::hex(0xff3b2f), 60, false), 312, 146, 0, 0);
    place(screen, roundLabelButton(art.caption("Play", chinese), Color::hex(0x19c24a), 80, false), 420, 141, 0.5, 0);
    place(screen, videoButton(false), 339, 354, 0.5, 0.5);
    double x, y;
    const Canvas border = symbolBorder();
    for (int tail = 3; tail >= 0; --tail) {
        ringCentre(16 - tail, x, y);
        place(screen, border, x, y, 0.5, 0.5);
    }
    return screen;
}

} // namespace

bool writeMockups(const ArtContext& art)
{
    bool ok = true;
    for (bool chinese : {false, true}) {
        const std::string lang = chinese ? "zh" : "en";
        ok = playScreen(art, chinese).savePng(art.out.previewPath("mockup_GameLayer_" + lang + ".png")) && ok;
        ok = mainMenuMockup(art, chinese).savePng(art.out.previewPath("mockup_MainMenuLayer_" + lang + ".png")) && ok;
    }
    return ok;
}

} // namespace assetgen
