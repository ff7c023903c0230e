// PaySheet: docs/odds.md, the machine's pay sheet for the default bet patterns (all eight
// slots with one coin each, then each symbol alone) at every odds modifier, with what a
// session from a fresh profile returns; written by the tool so it always says what the
// game's tables say.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "OddsPlot.h"

class PaySheet {
public:
    /// The default patterns with their labels.
    static std::vector<OddsPlot::Series> defaultPatterns();
    /// The page; plotFile, when not empty, is the picture it shows (a path relative to it).
    static void write(std::ostream& out, const std::vector<OddsPlot::Series>& patterns, const std::string& plotFile,
                      const std::string& command);
};
