// The tutorial's pictures: the pay table's squares, the two lucky squares and the frame that
// points out the win display.
#include "Art.h"

#include "Atlas.h"
#include "Paint.h"
#include "SymbolArt.h"
#include "Widgets.h"

#include <string>

namespace assetgen {

bool writeHelpArt(const ArtContext& art)
{
    Atlas atlas("Help/Help");
    // frame names in the pay table's order of kinds 1..16, then the lucky squares
    const char* names[18] = {"apple5", "apple3", "orange10", "orange3", "ring20", "ring3", "pear15", "pear3", "melon20",
        "melon3", "star30", "star3", "seven40", "seven3", "Bar120", "bar50", "smalllucky", "biglucky"};
    for (int kind = 1; kind <= 18; ++kind)
        atlas.add(std::string("Help/") + names[kind - 1] + ".png", squarePicture(kind, 58));
    // a glowing frame round the win display (it sits at (29, 660) over the display)
    Canvas frame(212, 52);
    for (int pass = 0; pass < 3; ++pass) {
        roundedRect(frame.cr(), 5, 5, 202, 42, 10);
        setColor(frame.cr(), pass == 2 ? Color::hex(0xfffbe0) : Color::hex(0xffd23a, pass ? 0.7 : 0.3));
        cairo_set_line_width(frame.cr(), pass == 0 ? 10 : pass == 1 ? 5 : 2);
        cairo_stroke(frame.cr());
    }
    atlas.add("Help/wintitle.png", std::move(frame));
    atlas.add("Help/button_skip.png", pillButton(104, 38, Color::hex(0x6a5a9a)));
    return atlas.write(art.out);
}

} // namespace assetgen
