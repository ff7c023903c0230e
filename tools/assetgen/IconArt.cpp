// "Icon/jubilora.png": the desktop program's icon (its window, its menu entry), a lit square
// of the board with the lucky 7 on the cabinet's purple, as a plain PNG the desktop reads.
#include "Art.h"

#include "Files.h"
#include "Paint.h"
#include "SymbolArt.h"

namespace assetgen {

bool writeProgramIcon(const ArtContext& art)
{
    constexpr int kSize = 256;
    Canvas c(kSize, kSize);
    cairo_t* cr = c.cr();
    roundedRect(cr, 8, 8, kSize - 16, kSize - 16, 48);
    setLinear(cr, 0, 8, 0, kSize - 8, {{0, Color::hex(0x5a1f8a)}, {1, Color::hex(0x1e0b3a)}});
    cairo_fill(cr);
    glow(cr, kSize / 2.0, kSize / 2.0, kSize * 0.48, Color::hex(0xffc21a, 0.55));
    roundedRect(cr, 14, 14, kSize - 28, kSize - 28, 42);
    setColor(cr, Color::hex(0xffd23a));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    drawSymbol(cr, Symbol::Seven, kSize / 2.0, kSize / 2.0 - 6, kSize * 0.62);
    coinPile(cr, kSize * 0.2, kSize * 0.7, kSize * 0.6, kSize * 0.2, 6);
    const std::string path = art.out.rootPath("Icon/jubilora.png");
    makeParentFolder(path);
    return c.savePng(path) && c.savePng(art.out.previewPath("Icon.png"));
}

} // namespace assetgen
