// "Splash.jpg": the first picture of the game, full screen at 480 x 800, with both names.
#include "Art.h"

#include "GameLayerArt.h"
#include "JpegFile.h"
#include "Paint.h"
#include "SymbolArt.h"

#include <cmath>

namespace assetgen {

bool writeSplash(const ArtContext& art)
{
    Canvas c(480, 800);
    cairo_t* cr = c.cr();
    setRadial(cr, 240, 330, 30, 640, {{0, Color::hex(0x5a1f8a)}, {0.5, Color::hex(0x1e0b3a)}, {1, Color::hex(0x07030f)}});
    cairo_paint(cr);
    c.paint(logoShine(560), -40, 60, 0.8);
    // a row of the board's squares above and below the names
    constexpr int kTop[6] = {3, 5, 16, 15, 1, 7}, kBottom[6] = {9, 13, 11, 17, 18, 12};
    for (int i = 0; i < 6; ++i) {
        drawSquare(cr, kTop[i], 30 + i * 72, 96, 60);
        drawSquare(cr, kBottom[i], 30 + i * 72, 560, 60);
    }
    const Canvas english = gameLogo(art, false, 340);
    c.paint(english, 240 - english.width() / 2.0, 210);
    TextStyle chinese = forLanguage(TextStyle{}, true);
    chinese.size = 50;
    chinese.top = Color::hex(0xfff7b0);
    chinese.bottom = Color::hex(0xff9a00);
    chinese.outline = 4;
    chinese.outlineColor = Color::hex(0x7a1200);
    chinese.shadow = 3;
    chinese.letterSpacing = 4;
    drawText(cr, art.caption("GameName", true), chinese, 240, 440);
    coinPile(cr, 120, 660, 240, 110, 14);
    return saveJpeg(c, art.out.designPath("Splash.jpg"), 90) && c.savePng(art.out.previewPath("Splash.png"));
}

} // namespace assetgen
