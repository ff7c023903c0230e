#include "PaySheet.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <ostream>

#include "ModifierRange.h"
#include "OddsReport.h"
#include "SessionOdds.h"

namespace {

constexpr std::array<const char*, kBetSlotCount> kSymbolLabels = {
    "Bar", "Seven", "Star", "Melon", "Ring", "Pear", "Orange", "Apple"};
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
    out << "| modifier | rtp | pays more than the stake | pays anything | std dev (coins) | volatility index | "
           "max win (coins) | max win odds | >= 2x stake | >= 3x stake | small lucky run | big lucky run |\n";
    out << "|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const RoundOdds& odds : pattern.odds)
        out << "| " << odds.rateModify << " | " << cell("%.4f", odds.rtp) << " | " << percent(odds.moreThanStake)
            << " | " << percent(odds.hitFrequency) << " | " << cell("%.3f", odds.stdDev) << " | "
            << cell("%.3f", odds.volatilityIndex) << " | " << odds.maxWin << " | "
            << OddsReport::oneIn(odds.maxWinChance) << " | " << percent(odds.atLeastTwice) << " | "
            << percent(odds.atLeastThrice) << " | " << percent(odds.smallLucky.probability) << " | "
            << percent(odds.bigLucky.probability) << " |\n";
    out << "\nReturn paid through each symbol (lucky runs included):\n\n| modifier |";
    for (const char* label : kSymbolLabels)
        out << " " << label << " |";
    out << "\n|---:|";
    for (size_t i = 0; i < kSymbolLabels.size(); ++i)
        out << "---:|";
    out << "\n";
    for (int modifier : kQuoted) {
        const RoundOdds& odds = pattern.odds[size_t(modifier)];
        out << "| " << modifier << " |";
        for (double symbol : odds.symbolReturn)
            out << " " << cell("%.4f", symbol) << " |";
        out << "\n";
    }
}

void writeBands(std::ostream& out, const std::vector<OddsPlot::Series>& patterns)
{
    out << "\nWhere the return lies after so many rounds at the settled modifier " << ModifierRange::kHighest
        << " (90 % and 95 % of the time, the normal approximation):\n\n| pattern |";
    for (int rounds : RoundOdds::kBandRounds)
        out << " 90 % after " << rounds << " | 95 % after " << rounds << " |";
    out << "\n|---|";
    for (size_t i = 0; i < std::size(RoundOdds::kBandRounds); ++i)
        out << "---:|---:|";
    out << "\n";
    for (const OddsPlot::Series& pattern : patterns) {
        const RoundOdds& odds = pattern.odds.back();
        out << "| " << pattern.label << " |";
        for (const RoundOdds::ReturnBand& band : odds.bands)
            out << " " << cell("%.3f", band.low90) << " to " << cell("%.3f", band.high90) << " | "
                << cell("%.3f", band.low95) << " to " << cell("%.3f", band.high95) << " |";
        out << "\n";
    }
}

void writeGamble(std::ostream& out, const std::vector<RoundOdds>& byModifier)
{
    out << "\nThe gamble on a win is apart. The player is shown \"BIG (8-14) or SMALL (1-7)\", which reads as even "
           "odds, but the chosen side wins with 0.2 + modifier / 100 for a modest stake (at most 20 coins, or below a "
           "third of the balance) and 0.05 + modifier / 100 for a large one, and a win pays back twice the stake. It "
           "is "
           "played at the modifier the round moved on to:\n\n";
    out << "| gambled at modifier | modest: wins | returns | house edge | large: wins | returns | house edge |\n"
           "|---:|---:|---:|---:|---:|---:|---:|\n";
    int last = -1;
    for (const RoundOdds& odds : byModifier) {
        if (odds.gambleModifier == last)
            continue;
        last = odds.gambleModifier;
        out << "| " << odds.gambleModifier << " | " << percent(odds.gambleChanceModest) << " | "
            << cell("%.2f", odds.gambleReturnModest()) << " | " << percent(1 - odds.gambleReturnModest()) << " | "
            << percent(odds.gambleChanceLarge) << " | " << cell("%.2f", odds.gambleReturnLarge()) << " | "
            << percent(1 - odds.gambleReturnLarge()) << " |\n";
    }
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
        << "Every figure but the return bands (a normal approximation) is exact (each draw counted over the values\n"
        << "the game's generator can return), for one\n"
        << "ordinary round without the big/small gamble (its own table is below). `rtp` is the coins paid back per\n"
        << "coin staked; a round returns more than its stake on average where it is above 1.0. \"Pays more than the\n"
        << "stake\" is the chance that one round leaves the player ahead; \"pays anything\" counts every payout, even\n"
        << "one smaller than the stake. The volatility index is 1.645 standard deviations of one round's return per\n"
        << "coin staked (90 % confidence). `jubilora-tool odds --simulate N [--gamble]` plays rounds (and gambles)\n"
        << "through the game's own code beside these figures (see docs/tools.md).\n\n"
        << "The odds modifier starts at 0 in a fresh profile and moves on by one with every round until it settles at "
        << session.settledModifier << " (round " << session.settledFromRound << " on). Free coins and the daily "
        << "bonus taken at a balance of " << session.pullBacks.front().lowBalance << " or less bring it back to "
        << session.pullBacks.front().modifier << ", a purchase at such a balance to 0. The small prizes (x3) weigh "
        << "more as it climbs, which dilutes the big ones: the return falls as the modifier rises.\n\n";
    if (!plotFile.empty())
        out << "![Return to player, and the chance a round pays more than its stake, by odds modifier](" << plotFile
            << ")\n\n";
    writeSummary(out, patterns);
    writeBands(out, patterns);
    out << "\nA fresh profile (" << session.startCoins << " coins) playing all eight slots with one coin each, back "
           "to back, without free coins, bonus, purchase or gamble, exactly:\n\n";
    out << "| round | plays it | can play on after it | mean balance after it | at least " << session.startCoins
        << " coins | rescue round used |\n|---:|---:|---:|---:|---:|---:|\n";
    for (const WalkStep& step : session.walk) {
        if (step.round == 1 || step.round == 10 || step.round == 20 || step.round == 50 || step.round == 100)
            out << "| " << step.round << " | " << percent(step.playing) << " | " << percent(step.playingAfter) << " | "
                << cell("%.2f", step.meanBalance) << " | " << percent(step.aheadOfStart) << " | "
                << percent(step.rescued) << " |\n";
    }
    writeGamble(out, patterns.front().odds);
    out << "\nThe configuration's hit-rate table (RateDic in GameCfg.bin) is checked and built by `jubilora-tool "
           "config build`, but the game does not read it: the weights above are the slot engine's own.\n";
    for (const OddsPlot::Series& pattern : patterns)
        writePattern(out, pattern);
}
