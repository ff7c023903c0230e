// "Splash.jpg" and "Splash_z.jpg": the first picture of the game, full screen at 480 x 800,
// with the game's name in English and in Chinese.
#include "Art.h"

#include "GameLayerArt.h"
#include "JpegFile.h"
#include "Paint.h"
#include "SymbolArt.h"

#include <cmath>

namespace assetgen {

namespace {

// The splash of one language: the English one names the game in English only, the Chinese
// one in Chinese.
Canvas splash(const ArtContext& art, bool chinese)
{
    Canvas c(480, 800);
    cairo_t* cr = c.cr();
    setRadial(cr, 240, 330, 30, 640, {{0, Color::hex(0x5a1f8a)}, {0.5, Color::hex(0x1e0b3a)}, {1, Color::hex(0x07030f)}});
    cairo_paint(cr);
    c.paint(logoShine(560), -40, 60, 0.8);
    // a row of the board's squares above and below the name
    constexpr int kTop[6] = {3, 5, 16, 15, 1, 7}, kBottom[6] = {9, 13, 11, 17, 18, 12};
    for (int i = 0; i < 6; ++i) {
        drawSquare(cr, kTop[i], 30 + i * 72, 96, 60);
        drawSquare(cr, kBottom[i], 30 + i * 72, 560, 60);
    }
    const Canvas logo = gameLogo(art, chinese, 380);
    c.paint(logo, 240 - logo.width() / 2.0, 400 - logo.height() / 2.0);
    coinPile(cr, 120, 660, 240, 110, 14);
    return c;
}

} // namespace

bool writeSplash(const ArtContext& art)
{
    // "Splash.jpg" is the game's published name, in English; the Chinese splash is its variant.
    const Canvas english = splash(art, false), chinese = splash(art, true);
    return saveJpeg(english, art.out.designPath("Splash.jpg"), 90) && english.savePng(art.out.previewPath("Splash.png"))
        && saveJpeg(chinese, art.out.designPath("Splash_z.jpg"), 90)
        && chinese.savePng(art.out.previewPath("Splash_z.png"));
}

} // namespace assetgen
