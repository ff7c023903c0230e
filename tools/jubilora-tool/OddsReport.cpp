/*
 * Turns finished round odds into text: an aligned table for reading, or CSV and JSON for other
 * programs. It takes its figures from the RoundOdds it is given and only scales or rounds them.
 * The name functions and the single-row toJson are shared with callers, so that the same squares
 * and runs carry the same names everywhere. The table shows chances as percentages, while CSV and
 * JSON keep them as fractions of 1.
 */
#include "OddsReport.h"

#include <cstdio>
#include <ostream>

#include "RecordTree.h"
#include "game/Symbol.h"

namespace {

// Indexed by ExtraBonusType, so the order must follow the enum. The names also become CSV column
// names and JSON keys, so changing one changes the output format.
constexpr const char* kSpecialRunNames[] = {"none", "daSanYuan", "xiaoSanYuan", "daSiXi"};

// The pattern must take exactly one double. A result longer than 63 characters is cut.
std::string format(const char* pattern, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// Takes a fraction of 1: 0.01234 becomes "1.234%".
std::string percent(double chance)
{
    return format("%.3f%%", 100 * chance);
}

nlohmann::ordered_json runJson(const RunOdds& run)
{
    return {{"probability", run.probability}, {"contribution", run.contribution}};
}

nlohmann::ordered_json betsJson(const BetPattern& bets)
{
    // Slots are numbered from 1, and the ordered JSON type keeps them in slot order instead of
    // sorting by name.
    nlohmann::ordered_json slots = nlohmann::ordered_json::object();
    for (int slot = 1; slot <= kBetSlotCount; ++slot)
        slots[BetPattern::slotName(slot)] = bets.bet(slot);
    return slots;
}

} // namespace

// Matches lower-case names exactly. On an unknown name format keeps its old value.
bool OddsReport::parseFormat(const std::string& text, Format& format)
{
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
    // The key may be null, from which a std::string must not be built, so it becomes an empty
    // name.
    const char* key = Symbol::getSymbolNameKey(kind);
    return key ? key : "";
}

std::string OddsReport::specialRunName(ExtraBonusType type)
{
    // The range is tested before the table is indexed; a type outside it gets an empty name.
    return type >= ExtraBonusNone && type <= ExtraBonusDaSiXi ? kSpecialRunNames[type] : "";
}

void OddsReport::writeTable(std::ostream& out, const std::vector<RoundOdds>& rows, bool squares)
{
    if (rows.empty())
        return;
    // The bets, the stake and the rescue payout are printed once, from the first row, so all rows
    // must come from the same bet pattern.
    const RoundOdds& first = rows.front();
    out << "Bets " << first.bets.positional() << " (" << first.bets.named() << "), stake " << first.stake
        << (first.stake == 1 ? " coin" : " coins") << " a round; the gamble is not included.\n\n";
    out << "modifier      rtp   hit freq    std dev   >= 2x stake  >= 3x stake  small lucky    big lucky\n";
    for (const RoundOdds& odds : rows) {
        char line[160];
        // The strings made by percent live until the whole call has ended, so their c_str pointers
        // stay valid while snprintf reads them. The widths here must match the header line above.
        std::snprintf(line, sizeof line, "%8d  %7.4f  %9s  %9.3f  %11s  %11s  %11s  %11s\n", odds.rateModify, odds.rtp,
                      percent(odds.hitFrequency).c_str(), odds.stdDev, percent(odds.atLeastTwice).c_str(),
                      percent(odds.atLeastThrice).c_str(), percent(odds.smallLucky.probability).c_str(),
                      percent(odds.bigLucky.probability).c_str());
        out << line;
    }
    out << "\nThe rescue round (once per profile, at 19 coins or fewer) pays " << first.rescuePayout << " coins"
        << (first.rescueSpecial == ExtraBonusNone ? " on Bar120" : " through " + specialRunName(first.rescueSpecial))
        << "; the special runs come with it only.\n";
    // The squares follow in a second pass, which keeps the summary rows together in one block.
    if (squares) {
        for (const RoundOdds& odds : rows)
            writeSquares(out, odds);
    }
}

void OddsReport::writeSquares(std::ostream& out, const RoundOdds& odds)
{
    out << "\nModifier " << odds.rateModify << ": where the light stops\n";
    out << "square  kind           pays      drawn      shown  rtp share\n";
    for (const SquareOdds& square : odds.squares) {
        char line[120];
        // The newline is part of the formatted text, so a line too long for the buffer would lose
        // it; allow for that when widening a column.
        std::snprintf(line, sizeof line, "%6d  %-13s %5d  %9s  %9s  %9.5f\n", square.position,
                      kindName(square.kind).c_str(), square.pay, percent(square.drawn).c_str(),
                      percent(square.shown).c_str(), square.contribution);
        out << line;
    }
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
    // Header and rows are written separately and must keep the same column order: fixed figures,
    // special runs, squares, gamble. A new column has to go into both at the same place.
    out << "modifier,bets,stake,rtp,expected_payout,hit_frequency,std_dev,p_at_least_2x,p_at_least_3x,near_miss,"
           "small_lucky_probability,small_lucky_contribution,big_lucky_probability,big_lucky_contribution";
    for (int k = ExtraBonusDaSanYuan; k <= ExtraBonusDaSiXi; ++k) {
        std::string name = specialRunName(ExtraBonusType(k));
        out << "," << name << "_probability," << name << "_contribution";
    }
    // The header counts to kRingSize while the rows go through odds.squares, so the two must agree
    // in length or the gamble columns shift.
    for (int position = 0; position < RoundOdds::kRingSize; ++position)
        out << ",square_" << position << "_probability,square_" << position << "_contribution";
    out << ",gamble_win_chance_modest,gamble_win_chance_large\n";
    for (const RoundOdds& odds : rows) {
        // The bets are a comma-separated list themselves, so they are quoted to stay in one
        // column.
        out << odds.rateModify << ",\"" << odds.bets.positional() << "\"," << odds.stake;
        // This list follows the header's names from rtp to big_lucky_contribution, one for one.
        for (double value : {odds.rtp, odds.expectedPayout, odds.hitFrequency, odds.stdDev, odds.atLeastTwice,
                             odds.atLeastThrice, odds.nearMiss, odds.smallLucky.probability,
                             odds.smallLucky.contribution, odds.bigLucky.probability, odds.bigLucky.contribution})
            out << "," << format("%.10g", value);
        // Written without names, so the entries must be in the order of the header's loop,
        // daSanYuan first.
        for (const RunOdds& run : odds.specialRuns)
            out << "," << format("%.10g", run.probability) << "," << format("%.10g", run.contribution);
        for (const SquareOdds& square : odds.squares)
            out << "," << format("%.10g", square.drawn) << "," << format("%.10g", square.contribution);
        out << "," << format("%.10g", odds.gambleChanceModest) << "," << format("%.10g", odds.gambleChanceLarge)
            << "\n";
    }
}

// Builds one modifier's object. It is separate from writeJson because the simulation report adds
// its own key to the same object.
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
    // specialRuns has no entry for "none", so each run sits one below its enum value: daSanYuan,
    // 1, is at index 0.
    for (int k = ExtraBonusDaSanYuan; k <= ExtraBonusDaSiXi; ++k)
        runs[specialRunName(ExtraBonusType(k))] = runJson(odds.specialRuns[k - 1]);
    // The JSON library reads a braced list as an object only if each element is a pair that starts
    // with a string; a single element without a key would turn the whole list into an array.
    return {{"modifier", odds.rateModify},
            {"bets", betsJson(odds.bets)},
            {"stake", odds.stake},
            {"rtp", odds.rtp},
            {"expected_payout", odds.expectedPayout},
            {"hit_frequency", odds.hitFrequency},
            {"std_dev", odds.stdDev},
            {"p_at_least_2x", odds.atLeastTwice},
            {"p_at_least_3x", odds.atLeastThrice},
            {"near_miss", odds.nearMiss},
            {"squares", squares},
            {"runs", runs},
            {"gamble",
             {{"modifier", odds.gambleModifier},
              {"win_chance_modest_stake", odds.gambleChanceModest},
              {"win_chance_large_stake", odds.gambleChanceLarge}}},
            {"rescue", {{"payout", odds.rescuePayout}, {"special_run", specialRunName(odds.rescueSpecial)}}}};
}

// The result is an array even for a single modifier, so a reader can treat all outputs alike; no
// rows give an empty array.
void OddsReport::writeJson(std::ostream& out, const std::vector<RoundOdds>& rows)
{
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    for (const RoundOdds& odds : rows)
        all.push_back(toJson(odds));
    out << RecordTree::dump(all, 2) << "\n";
}
