// OddsReport: the exact odds of a bet pattern at several modifiers, written as a table
// for people, as CSV for spreadsheets (one row per modifier) or as JSON (one object per
// modifier with named fields, the return to player under "rtp").
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "RoundOdds.h"
#include "nlohmann/json.hpp"

class OddsReport {
public:
    enum class Format { Table, Csv, Json };

    /// "table", "csv" or "json"; false for anything else.
    static bool parseFormat(const std::string& text, Format& format);

    /// The summary per modifier; with squares, also each square and run per modifier.
    static void writeTable(std::ostream& out, const std::vector<RoundOdds>& rows, bool squares);
    static void writeCsv(std::ostream& out, const std::vector<RoundOdds>& rows);
    static nlohmann::ordered_json toJson(const RoundOdds& odds);
    static void writeJson(std::ostream& out, const std::vector<RoundOdds>& rows);

    /// The display key of a square kind ("Bar120"), of a special run ("daSanYuan").
    static std::string kindName(SymbolType kind);
    static std::string specialRunName(ExtraBonusType type);
    /// "1 in 4038"; "never" for a chance of 0.
    static std::string oneIn(double chance);

private:
    static void writeBands(std::ostream& out, const std::vector<RoundOdds>& rows);
    static void writeSymbols(std::ostream& out, const std::vector<RoundOdds>& rows);
    static void writeGamble(std::ostream& out, const std::vector<RoundOdds>& rows);
    static void writeSquares(std::ostream& out, const RoundOdds& odds);
};
