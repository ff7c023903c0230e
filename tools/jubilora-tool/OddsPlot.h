// OddsPlot: bet patterns against the odds modifier, drawn with Cairo as a PNG or SVG
// picture in two panels on one modifier axis: above, the return to player with the stake
// line at 1.0 (above it the player gets more than the stake back); below, on a logarithmic
// scale of its own, the chance that a round pays more than its stake. The legend is measured
// before the picture is laid out, so its longest label always fits.
#pragma once

#include <string>
#include <vector>

#include "RoundOdds.h"

class OddsPlot {
public:
    struct Series {
        std::string label;
        /// One round's odds at ascending modifiers.
        std::vector<RoundOdds> odds;
    };

    /// Where the parts of the picture go, in pixels, and the top of each panel's scale.
    struct Layout {
        double width = 0;
        double height = 0;
        double plotLeft = 0;
        double plotRight = 0;
        /// The legend's left edge and the right end of its widest line.
        double legendLeft = 0;
        double legendRight = 0;
        double returnTop = 0;
        /// The chance panel is logarithmic, from chanceFloor (a power of ten) to chanceTop.
        double chanceTop = 0;
        double chanceFloor = 0;
    };

    static Layout layout(const std::vector<Series>& series);

    /// Writes the picture; the file name's ending (.png or .svg) picks the format. Throws
    /// ToolFailure for another ending or a file that cannot be written.
    static void write(const std::string& path, const std::vector<Series>& series);
};
