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
    // a ring of symbols round the name
    const Symbol ring[8] = {Symbol::Apple, Symbol::Bar, Symbol::Orange, Symbol::Seven, Symbol::Melon, Symbol::Bell,
        Symbol::Pear, Symbol::Star};
    for (int i = 0; i < 8; ++i) {
        const double a = i * 3.14159265358979 / 4 - 3.14159265358979 / 2;
        drawSymbol(cr, ring[i], 240 + std::cos(a) * 190, 340 + std::sin(a) * 215, 64);
    }
    const Canvas english = gameLogo(art, false, 330), chinese = gameLogo(art, true, 250);
    c.paint(english, 240 - english.width() / 2.0, 250);
    c.paint(chinese, 240 - chinese.width() / 2.0, 415, 0.95);
    coinPile(cr, 120, 640, 240, 110, 14);
    return saveJpeg(c, art.out.designPath("Splash.jpg"), 90) && c.savePng(art.out.previewPath("Splash.png"));
}

} // namespace assetgen
