/*
 * Turns finished rows of round odds into text for people, CSV or JSON; the odds come in computed,
 * and little more than percentages, reciprocals and house edges is derived here. writeTable prints
 * a summary line per modifier, then passes the same rows on to the band, symbol and gamble tables
 * and, on request, to the table of squares. writeCsv builds its heading and its rows in separate
 * passes, so a column added to one belongs at the same place in the other. writeJson wraps the
 * objects made by toJson in one array.
 */
#include "OddsReport.h"

#include <cstdio>
#include <ostream>

#include "RecordTree.h"
#include "game/Symbol.h"

namespace {

// Indexed directly by the ExtraBonusType value, so the order here has to follow the enum from
// ExtraBonusNone to ExtraBonusDaSiXi.
constexpr const char* kSpecialRunNames[] = {"none", "daSanYuan", "xiaoSanYuan", "daSiXi"};

// The pattern must take exactly one double. The result is cut at 63 characters, which is ample for
// the short number patterns used here.
std::string format(const char* pattern, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

std::string percent(double chance)
{
    // Takes a fraction, not a percentage: 0.01234 comes out as "1.234%".
    return format("%.3f%%", 100 * chance);
}

nlohmann::ordered_json runJson(const RunOdds& run)
{
    // A braced list of pairs that start with a text becomes a JSON object, not an array.
    return {{"probability", run.probability}, {"contribution", run.contribution}};
}

nlohmann::ordered_json betsJson(const BetPattern& bets)
{
    // Slots count from 1, and the ordered object keeps them in slot order.
    nlohmann::ordered_json slots = nlohmann::ordered_json::object();
    for (int slot = 1; slot <= kBetSlotCount; ++slot)
        slots[BetPattern::slotName(slot)] = bets.bet(slot);
    return slots;
}

} // namespace

bool OddsReport::parseFormat(const std::string& text, Format& format)
{
    // The match is exact, capitals included. For an unknown text the caller's format stays as it
    // was, so a default set beforehand survives.
    if (text == "table")
        format = Format::Table;
    else if (text == "csv")
        format = Format::Csv;
    else if (text == "json")
        format = Format::Json;
    else
        return false;
    return true;
}

std::string OddsReport::kindName(SymbolType kind)
{
    // The key can be null, and a std::string must not be built from a null pointer, hence the
    // empty text.
    const char* key = Symbol::getSymbolNameKey(kind);
    return key ? key : "";
}

std::string OddsReport::specialRunName(ExtraBonusType type)
{
    // The range test comes before the lookup because the value is used as an array index.
    // ExtraBonusNone gives "none", a value outside the range an empty text.
    return type >= ExtraBonusNone && type <= ExtraBonusDaSiXi ? kSpecialRunNames[type] : "";
}

std::string OddsReport::oneIn(double chance)
{
    // Written as a negated comparison so that NaN also ends here, along with 0 and negative
    // values, before the division below.
    if (!(chance > 0))
        return "never";
    // The reciprocal is rounded to a whole number: 0.00025 gives "1 in 4000", and 0.3 gives 3.33
    // and so "1 in 3".
    return format("1 in %.0f", 1 / chance);
}

void OddsReport::writeTable(std::ostream& out, const std::vector<RoundOdds>& rows, bool squares)
{
    // Without rows nothing at all is written, not even a heading; front() below needs at least one
    // row.
    if (rows.empty())
        return;
    // The heading and the rescue line quote the first row alone, so the rows should differ in
    // their modifier but share bets and stake.
    const RoundOdds& first = rows.front();
    out << "Bets " << first.bets.positional() << " (" << first.bets.named() << "), stake " << first.stake
        << (first.stake == 1 ? " coin" : " coins") << " a round; the gamble is not included.\n";
    out << "\"> stake\" is the chance a round pays more than it took, \"any pay\" that it pays anything;\n"
           "the volatility index is 1.645 standard deviations per coin staked (90 %).\n\n";
    out << "modifier      rtp    > stake    any pay    std dev  volatility  max win         odds   >= 2x stake  "
           ">= 3x stake  small lucky    big lucky\n";
    for (const RoundOdds& odds : rows) {
        char line[240];
        // The column widths match the heading above and add up to 138 characters with the line
        // end, well inside the buffer. The texts made by percent and oneIn are temporaries that
        // live until the call is over, so their c_str() pointers hold for its whole length.
        std::snprintf(line, sizeof line, "%8d  %7.4f  %9s  %9s  %9.3f  %10.3f  %7d  %11s  %12s  %11s  %11s  %11s\n",
            odds.rateModify, odds.rtp, percent(odds.moreThanStake).c_str(), percent(odds.hitFrequency).c_str(),
            odds.stdDev, odds.volatilityIndex, odds.maxWin, oneIn(odds.maxWinChance).c_str(),
            percent(odds.atLeastTwice).c_str(), percent(odds.atLeastThrice).c_str(),
            percent(odds.smallLucky.probability).c_str(), percent(odds.bigLucky.probability).c_str());
        out << line;
    }
    writeBands(out, rows);
    writeSymbols(out, rows);
    writeGamble(out, rows);
    out << "\nThe rescue round (once per profile, at 19 coins or fewer) pays " << first.rescuePayout << " coins"
        << (first.rescueSpecial == ExtraBonusNone ? " on Bar120" : " through " + specialRunName(first.rescueSpecial))
        << "; the special runs come with it only.\n";
    // The squares come last and once per modifier, since they add a whole table for every row.
    if (squares) {
        for (const RoundOdds& odds : rows)
            writeSquares(out, odds);
    }
}

void OddsReport::writeBands(std::ostream& out, const std::vector<RoundOdds>& rows)
{
    out << "\nWhere the return per coin staked lies after so many rounds at one modifier, 90 % and 95 % of the "
           "time\n(normal approximation):\n\n";
    out << "modifier";
    // The headings follow kBandRounds while the rows below follow odds.bands, so both must list
    // the same round counts in the same order.
    for (int rounds : RoundOdds::kBandRounds) {
        char head[80];
        // Each heading is 19 wide to sit over a range: 8 for the low end, 4 for " to " and 7 for
        // the high end.
        std::snprintf(head, sizeof head, "  %19s  %19s", ("90 % after " + std::to_string(rounds)).c_str(),
            ("95 % after " + std::to_string(rounds)).c_str());
        out << head;
    }
    out << "\n";
    for (const RoundOdds& odds : rows) {
        char line[240];
        int used = std::snprintf(line, sizeof line, "%8d", odds.rateModify);
        // snprintf returns the length the text needs, and used adds these up as the next write
        // position. The buffer therefore has to hold the full row: 8 characters for the modifier
        // and 42 per band, so five bands take 218 of the 240.
        for (const RoundOdds::ReturnBand& band : odds.bands)
            used += std::snprintf(line + used, sizeof line - size_t(used), "  %8.4f to %7.4f  %8.4f to %7.4f",
                band.low90, band.high90, band.low95, band.high95);
        out << line << "\n";
    }
}

void OddsReport::writeSymbols(std::ostream& out, const std::vector<RoundOdds>& rows)
{
    out << "\nThe return paid through each symbol's squares, lucky runs included (they add up to the rtp):\n\n";
    out << "modifier";
    // Column order is slot 1 upwards, and symbolReturn holds slot 1 at index 0, so the plain loop
    // over it below lines up with these names.
    for (int slot = 1; slot <= kBetSlotCount; ++slot) {
        char head[16];
        std::snprintf(head, sizeof head, "  %7s", BetPattern::slotName(slot));
        out << head;
    }
    out << "\n";
    for (const RoundOdds& odds : rows) {
        char line[160];
        int used = std::snprintf(line, sizeof line, "%8d", odds.rateModify);
        // Each cell is 9 characters, like its heading, so eight symbols and the modifier fill 80
        // of the 160.
        for (double symbol : odds.symbolReturn)
            used += std::snprintf(line + used, sizeof line - size_t(used), "  %7.4f", symbol);
        out << line << "\n";
    }
}

void OddsReport::writeGamble(std::ostream& out, const std::vector<RoundOdds>& rows)
{
    out << "\nThe big/small gamble on a win, played at the modifier the round moved on to. A modest stake is at "
           "most 20 coins or\nbelow a third of the balance, a large one is not; a won gamble pays back twice the "
           "stake. The player is\nshown \"BIG (8-14) or SMALL (1-7)\", but neither side is an even chance:\n\n";
    out << "modifier  gambled at   modest: wins   returns  house edge   large: wins   returns  house edge\n";
    for (const RoundOdds& odds : rows) {
        char line[200];
        // The house edge is one minus the return: a modest stake that wins with 0.40 returns 0.80
        // per coin, an edge of 20.000%. A return above 1 would show as a negative edge.
        std::snprintf(line, sizeof line, "%8d  %10d  %13s  %8.4f  %10s  %12s  %8.4f  %10s\n", odds.rateModify,
            odds.gambleModifier, percent(odds.gambleChanceModest).c_str(), odds.gambleReturnModest(),
            percent(1 - odds.gambleReturnModest()).c_str(), percent(odds.gambleChanceLarge).c_str(),
            odds.gambleReturnLarge(), percent(1 - odds.gambleReturnLarge()).c_str());
        out << line;
    }
}

void OddsReport::writeSquares(std::ostream& out, const RoundOdds& odds)
{
    out << "\nModifier " << odds.rateModify << ": where the light stops\n";
    out << "square  kind           pays      drawn      shown  rtp share\n";
    // Rows appear in the order of odds.squares; the position is printed from the square itself,
    // not counted here.
    for (const SquareOdds& square : odds.squares) {
        char line[120];
        std::snprintf(line, sizeof line, "%6d  %-13s %5d  %9s  %9s  %9.5f\n", square.position,
                      kindName(square.kind).c_str(), square.pay, percent(square.drawn).c_str(),
                      percent(square.shown).c_str(), square.contribution);
        out << line;
    }
    // The lucky runs and the near miss belong to the modifier as a whole and not to one square, so
    // they close the table on a line of their own.
    char line[160];
    std::snprintf(line, sizeof line,
                  "small lucky run %s, rtp share %.5f; big lucky run %s, rtp share %.5f; light moved by the "
                  "near miss %s\n",
                  percent(odds.smallLucky.probability).c_str(), odds.smallLucky.contribution,
                  percent(odds.bigLucky.probability).c_str(), odds.bigLucky.contribution,
                  percent(odds.nearMiss).c_str());
    out << line;
}

void OddsReport::writeCsv(std::ostream& out, const std::vector<RoundOdds>& rows)
{
    // This heading fixes the column order that the row loop below repeats value by value. Nothing
    // checks that the two agree.
    out << "modifier,bets,stake,rtp,expected_payout,p_more_than_stake,hit_frequency,std_dev,volatility_index,max_win,"
           "max_win_probability,p_at_least_2x,p_at_least_3x,near_miss,"
           "small_lucky_probability,small_lucky_contribution,big_lucky_probability,big_lucky_contribution";
    // Four columns per round count; a count of 1000, for example, starts with
    // return_after_1000_low_90. The row loop writes the band's ends in the same order.
    for (int rounds : RoundOdds::kBandRounds) {
        for (const char* end : {"low_90", "high_90", "low_95", "high_95"})
            out << ",return_after_" << rounds << "_" << end;
    }
    for (int slot = 1; slot <= kBetSlotCount; ++slot)
        out << ",return_" << BetPattern::slotName(slot);
    // Starts after ExtraBonusNone, which has no run of its own. The rows write specialRuns from
    // its first element, so that has to be daSanYuan.
    for (int k = ExtraBonusDaSanYuan; k <= ExtraBonusDaSiXi; ++k) {
        std::string name = specialRunName(ExtraBonusType(k));
        out << "," << name << "_probability," << name << "_contribution";
    }
    // Columns are named by ring position, while the rows walk odds.squares as it stands; it must
    // hold kRingSize squares in ring order.
    for (int position = 0; position < RoundOdds::kRingSize; ++position)
        out << ",square_" << position << "_probability,square_" << position << "_contribution";
    out << ",gamble_modifier,gamble_win_chance_modest,gamble_return_modest,gamble_house_edge_modest,"
           "gamble_win_chance_large,gamble_return_large,gamble_house_edge_large\n";
    for (const RoundOdds& odds : rows) {
        // The quotes keep the bets in one field even if their text contains commas.
        out << odds.rateModify << ",\"" << odds.bets.positional() << "\"," << odds.stake;
        // The values stand in heading order. Ten significant digits keep far more than the table
        // shows: a third becomes 0.3333333333.
        for (double value :
            {odds.rtp, odds.expectedPayout, odds.moreThanStake, odds.hitFrequency, odds.stdDev, odds.volatilityIndex})
            out << "," << format("%.10g", value);
        out << "," << odds.maxWin;
        for (double value :
            {odds.maxWinChance, odds.atLeastTwice, odds.atLeastThrice, odds.nearMiss, odds.smallLucky.probability,
                odds.smallLucky.contribution, odds.bigLucky.probability, odds.bigLucky.contribution})
            out << "," << format("%.10g", value);
        for (const RoundOdds::ReturnBand& band : odds.bands) {
            for (double value : {band.low90, band.high90, band.low95, band.high95})
                out << "," << format("%.10g", value);
        }
        for (double symbol : odds.symbolReturn)
            out << "," << format("%.10g", symbol);
        for (const RunOdds& run : odds.specialRuns)
            out << "," << format("%.10g", run.probability) << "," << format("%.10g", run.contribution);
        for (const SquareOdds& square : odds.squares)
            out << "," << format("%.10g", square.drawn) << "," << format("%.10g", square.contribution);
        out << "," << odds.gambleModifier;
        // The edges are worked out from the returns on the spot, as in the table, so the two
        // columns cannot drift apart.
        for (double value : {odds.gambleChanceModest, odds.gambleReturnModest(), 1 - odds.gambleReturnModest(),
                 odds.gambleChanceLarge, odds.gambleReturnLarge(), 1 - odds.gambleReturnLarge()})
            out << "," << format("%.10g", value);
        out << "\n";
    }
}

nlohmann::ordered_json OddsReport::toJson(const RoundOdds& odds)
{
    nlohmann::ordered_json squares = nlohmann::ordered_json::array();
    for (const SquareOdds& square : odds.squares)
        squares.push_back({{"position", square.position},
                           {"kind", kindName(square.kind)},
                           {"pays", square.pay},
                           {"probability", square.drawn},
                           {"shown", square.shown},
                           {"contribution", square.contribution}});
    nlohmann::ordered_json runs = {{"small_lucky", runJson(odds.smallLucky)}, {"big_lucky", runJson(odds.bigLucky)}};
    // Special runs are stored without an entry for ExtraBonusNone, so type 1 sits at index 0. They
    // follow the lucky runs in the same object, keyed by name.
    for (int k = ExtraBonusDaSanYuan; k <= ExtraBonusDaSiXi; ++k)
        runs[specialRunName(ExtraBonusType(k))] = runJson(odds.specialRuns[k - 1]);
    nlohmann::ordered_json bands = nlohmann::ordered_json::array();
    for (const RoundOdds::ReturnBand& band : odds.bands)
        bands.push_back({{"rounds", band.rounds}, {"low_90", band.low90}, {"high_90", band.high90},
            {"low_95", band.low95}, {"high_95", band.high95}});
    nlohmann::ordered_json symbols = nlohmann::ordered_json::object();
    // Slots are numbered from 1 but the returns from 0, hence the shift by one.
    for (int slot = 1; slot <= kBetSlotCount; ++slot)
        symbols[BetPattern::slotName(slot)] = odds.symbolReturn[size_t(slot - 1)];
    // Chances and returns go in as plain numbers, fractions and not percentages, without the
    // rounding of the table and the CSV. Keys keep the order written here.
    return {{"modifier", odds.rateModify}, {"bets", betsJson(odds.bets)}, {"stake", odds.stake}, {"rtp", odds.rtp},
        {"expected_payout", odds.expectedPayout}, {"p_more_than_stake", odds.moreThanStake},
        {"hit_frequency", odds.hitFrequency}, {"std_dev", odds.stdDev}, {"volatility_index", odds.volatilityIndex},
        {"max_win", {{"coins", odds.maxWin}, {"probability", odds.maxWinChance}}}, {"return_bands", bands},
        {"symbol_returns", symbols}, {"p_at_least_2x", odds.atLeastTwice}, {"p_at_least_3x", odds.atLeastThrice},
        {"near_miss", odds.nearMiss}, {"squares", squares}, {"runs", runs},
        {"gamble",
            {{"modifier", odds.gambleModifier}, {"win_chance_modest_stake", odds.gambleChanceModest},
                {"return_modest_stake", odds.gambleReturnModest()},
                {"house_edge_modest_stake", 1 - odds.gambleReturnModest()},
                {"win_chance_large_stake", odds.gambleChanceLarge}, {"return_large_stake", odds.gambleReturnLarge()},
                {"house_edge_large_stake", 1 - odds.gambleReturnLarge()}}},
        {"rescue", {{"payout", odds.rescuePayout}, {"special_run", specialRunName(odds.rescueSpecial)}}}};
}

void OddsReport::writeJson(std::ostream& out, const std::vector<RoundOdds>& rows)
{
    // Made an array from the start, because a default JSON value is null and would stay so without
    // rows.
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    for (const RoundOdds& odds : rows)
        all.push_back(toJson(odds));
    out << RecordTree::dump(all, 2) << "\n";
}
