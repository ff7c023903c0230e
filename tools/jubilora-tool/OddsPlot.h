// OddsPlot: the return to player and the hit frequency of bet patterns against the odds
// modifier, with the stake line at 1.0 (above it the player gets more than the stake
// back), drawn with Cairo as a PNG or SVG picture.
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

    /// Writes the picture; the file name's ending (.png or .svg) picks the format. Throws
    /// ToolFailure for another ending or a file that cannot be written.
    static void write(const std::string& path, const std::vector<Series>& series);
};
