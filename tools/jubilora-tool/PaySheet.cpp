#include "PaySheet.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "ModifierRange.h"
#include "SessionOdds.h"

namespace {

constexpr const char* kSymbolLabels[kBetSlotCount] = {"Bar", "Seven", "Star", "Melon", "Ring", "Pear", "Orange", "Apple"};
// The modifiers a short summary quotes: a fresh profile, the free coins' 13, and the climb
// to the settled 20.
const std::vector<int> kQuoted = {0, 13, 16, 18, 20};

std::string cell(const char* pattern, double value)
{
    char text[32];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

std::string percent(double chance)
{
    return cell("%.2f%%", 100 * chance);
}

void writePattern(std::ostream& out, const OddsPlot::Series& pattern)
{
    const RoundOdds& first = pattern.odds.front();
    out << "\n## " << pattern.label << "\n\n";
    out << "Bets `" << first.bets.positional() << "`, stake " << first.stake << (first.stake == 1 ? " coin" : " coins")
        << "; the one-time rescue round pays " << first.rescuePayout << ".\n\n";
    out << "| modifier | rtp | hit frequency | std dev (coins) | >= 2x stake | >= 3x stake | small lucky run | big lucky "
           "run |\n";
    out << "|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const RoundOdds& odds : pattern.odds)
        out << "| " << odds.rateModify << " | " << cell("%.4f", odds.rtp) << " | " << percent(odds.hitFrequency)
            << " | " << cell("%.3f", odds.stdDev) << " | " << percent(odds.atLeastTwice) << " | "
            << percent(odds.atLeastThrice) << " | " << percent(odds.smallLucky.probability) << " | "
            << percent(odds.bigLucky.probability) << " |\n";
}

void writeSummary(std::ostream& out, const std::vector<OddsPlot::Series>& patterns)
{
    out << "| pattern | stake |";
    for (int modifier : kQuoted)
        out << " rtp at " << modifier << " |";
    out << " long run from a fresh profile |\n|---|---:|";
    for (size_t i = 0; i < kQuoted.size(); ++i)
        out << "---:|";
    out << "---|\n";
    for (const OddsPlot::Series& pattern : patterns) {
        out << "| " << pattern.label << " | " << pattern.odds.front().stake << " |";
        for (int modifier : kQuoted)
            out << " " << cell("%.4f", pattern.odds[size_t(modifier)].rtp) << " |";
        double longRun = pattern.odds.back().rtp;
        out << " " << cell("%.4f", longRun) << (longRun > 1 ? ", the player's edge" : ", a house edge of ")
            << (longRun > 1 ? "" : cell("%.2f%%", 100 * (1 - longRun))) << " |\n";
    }
}

} // namespace

std::vector<OddsPlot::Series> PaySheet::defaultPatterns()
{
    std::vector<OddsPlot::Series> patterns;
    auto add = [&patterns](const std::string& label, const BetPattern& bets) {
        OddsPlot::Series series{label, {}};
        for (int modifier : ModifierRange::all())
            series.odds.push_back(RoundOdds::compute(bets, modifier));
        patterns.push_back(series);
    };
    add("All eight, one coin each", BetPattern::allSlots(1));
    for (int slot = 1; slot <= kBetSlotCount; ++slot)
        add(std::string(kSymbolLabels[slot - 1]) + " alone, one coin", BetPattern::single(BetSlot(slot), 1));
    return patterns;
}

void PaySheet::write(std::ostream& out, const std::vector<OddsPlot::Series>& patterns, const std::string& plotFile,
                     const std::string& command)
{
    SessionOdds session = SessionOdds::compute(patterns.front().odds.front().bets, 21);
    out << "# What the machine pays\n\n"
        << "Written by `" << command << "` from the game's own weight tables and round rules; do not edit by hand.\n"
        << "Every figure is exact (each draw counted over the values the game's generator can return), for one\n"
        << "ordinary round without the big/small gamble. `rtp` is the coins paid back per coin staked; a round\n"
        << "returns more than its stake where it is above 1.0. `jubilora-tool odds --simulate N` plays rounds through\n"
        << "the game's own round code beside these figures (see docs/tools.md).\n\n"
        << "The odds modifier starts at 0 in a fresh profile and moves on by one with every round until it settles at "
        << session.settledModifier << " (round " << session.settledFromRound << " on). Free coins and the daily "
        << "bonus taken at a balance of " << session.pullBacks.front().lowBalance << " or less bring it back to "
        << session.pullBacks.front().modifier << ", a purchase at such a balance to 0. The small prizes (x3) weigh "
        << "more as it climbs, which dilutes the big ones: the return falls as the modifier rises.\n\n";
    if (!plotFile.empty())
        out << "![Return to player and hit frequency by odds modifier](" << plotFile << ")\n\n";
    writeSummary(out, patterns);
    out << "\nA fresh profile (" << session.startCoins << " coins) playing all eight slots with one coin each, back "
           "to back, without free coins, bonus, purchase or gamble, exactly:\n\n";
    out << "| after round | still playing | mean balance | at least " << session.startCoins
        << " coins | rescue round used |\n|---:|---:|---:|---:|---:|\n";
    for (const WalkStep& step : session.walk) {
        if (step.round == 1 || step.round == 10 || step.round == 20 || step.round == 50 || step.round == 100)
            out << "| " << step.round << " | " << percent(step.playing) << " | " << cell("%.2f", step.meanBalance)
                << " | " << percent(step.aheadOfStart) << " | " << percent(step.rescued) << " |\n";
    }
    out << "\nThe gamble on a win is apart: it wins with 0.2 + modifier / 100 for a stake of at most 20 coins or below "
           "a third of the balance, with 0.05 + modifier / 100 otherwise, and pays back twice the stake; it never "
           "reaches an even chance, so it always keeps an edge.\n";
    for (const OddsPlot::Series& pattern : patterns)
        writePattern(out, pattern);
}
