/*
 * Sets simulated figures against the exact ones and measures each gap in standard errors. compare
 * builds the one list of named figures that the table, the CSV, the JSON and worst all go through,
 * so a figure added there reaches each of them. Nothing is stored between calls. The caller must
 * pass odds and a simulation of the same bets and modifier, as no method checks that they belong
 * together.
 */
#include "SimulationReport.h"

#include <cmath>
#include <cstdio>
#include <ostream>

double ComparedFigure::deviations() const
{
    double gap = simulated.value - exact;
    // A share every round or no round showed has no spread; the exact sum may still differ
    // from it in its last bits.
    if (std::abs(gap) <= kSameFigure)
        return 0;
    // An exact 0.95 against a simulated 0.96 with an error of 0.004 gives 2.5; the sign is
    // positive when the simulation came out higher.
    if (simulated.stdError > 0)
        return gap / simulated.stdError;
    // Without spread a real gap cannot be scaled, so it counts as infinitely far and outranks any
    // finite deviation in worst.
    return gap > 0 ? HUGE_VAL : -HUGE_VAL;
}

std::vector<ComparedFigure> SimulationReport::compare(const RoundOdds& exact, const RoundSimulation& simulated)
{
    std::vector<ComparedFigure> figures = {
        {"rtp", exact.rtp, simulated.rtp},
        {"p_more_than_stake", exact.moreThanStake, simulated.moreThanStake},
        {"hit_frequency", exact.hitFrequency, simulated.hitFrequency},
        {"std_dev", exact.stdDev, simulated.stdDev},
        {"p_at_least_2x", exact.atLeastTwice, simulated.atLeastTwice},
        {"p_at_least_3x", exact.atLeastThrice, simulated.atLeastThrice},
        {"small_lucky", exact.smallLucky.probability, simulated.smallLucky},
        {"big_lucky", exact.bigLucky.probability, simulated.bigLucky},
    };
    // Slots count from 1 while the arrays count from 0, so slot 1 reads element 0.
    for (int slot = 1; slot <= kBetSlotCount; ++slot)
        figures.push_back({std::string("return_") + BetPattern::slotName(slot), exact.symbolReturn[size_t(slot - 1)],
            simulated.symbolReturn[size_t(slot - 1)]});
    // A class no win reached has no figure to compare.
    if (simulated.gambled && simulated.modestGambles > 0) {
        figures.push_back({"gamble_chance_modest", exact.gambleChanceModest, simulated.gambleChanceModest});
        figures.push_back({"gamble_return_modest", exact.gambleReturnModest(), simulated.gambleReturnModest});
    }
    if (simulated.gambled && simulated.largeGambles > 0) {
        figures.push_back({"gamble_chance_large", exact.gambleChanceLarge, simulated.gambleChanceLarge});
        figures.push_back({"gamble_return_large", exact.gambleReturnLarge(), simulated.gambleReturnLarge});
    }
    // writeTable filters on the "shown_" prefix, so the two spellings have to stay the same.
    for (int position = 0; position < RoundOdds::kRingSize; ++position)
        figures.push_back({"shown_" + std::to_string(position), exact.squares[size_t(position)].shown,
                           simulated.shown[size_t(position)]});
    return figures;
}

void SimulationReport::writeTable(std::ostream& out, const RoundOdds& exact, const RoundSimulation& simulated,
                                  bool squares)
{
    out << "\nModifier " << exact.rateModify << ": " << simulated.rounds << " rounds played through the game's round ("
        << (simulated.seed ? "seed " + std::to_string(*simulated.seed) : std::string("seeded from the clock")) << ")"
        << (simulated.gambled ? ", " + std::to_string(simulated.modestGambles) + " modest and "
                       + std::to_string(simulated.largeGambles) + " large gambles"
                              : std::string())
        << "\n";
    out << "figure                exact     simulated    std error   deviations\n";
    for (const ComparedFigure& figure : compare(exact, simulated)) {
        // rfind limited to position 0 can match only at the start, which makes this a prefix test.
        // The rows are dropped from the table alone; CSV and JSON keep them.
        if (!squares && figure.name.rfind("shown_", 0) == 0)
            continue;
        char line[120];
        std::snprintf(line, sizeof line, "%-20s %10.6f  %12.6f  %11.6f  %+11.2f\n", figure.name.c_str(), figure.exact,
            figure.simulated.value, figure.simulated.stdError, figure.deviations());
        out << line;
    }
}

void SimulationReport::writeCsv(std::ostream& out, const std::vector<RoundOdds>& exact,
                                const std::vector<RoundSimulation>& simulated)
{
    out << "modifier,rounds,figure,exact,simulated,std_error,deviations\n";
    // Entries are paired by index, so both lists must hold the modifiers in the same order; the
    // surplus of a longer list is left out.
    for (size_t i = 0; i < exact.size() && i < simulated.size(); ++i) {
        for (const ComparedFigure& figure : compare(exact[i], simulated[i])) {
            char line[200];
            // %ld needs rounds to stay a long, and an infinite deviation is printed as inf.
            std::snprintf(line, sizeof line, "%d,%ld,%s,%.10g,%.10g,%.10g,%.4f\n", exact[i].rateModify,
                          simulated[i].rounds, figure.name.c_str(), figure.exact, figure.simulated.value,
                          figure.simulated.stdError, figure.deviations());
            out << line;
        }
    }
}

nlohmann::ordered_json SimulationReport::toJson(const RoundOdds& exact, const RoundSimulation& simulated)
{
    nlohmann::ordered_json figures = nlohmann::ordered_json::object();
    // The name is the key, so names must be unique within compare or a later figure would
    // overwrite an earlier one.
    for (const ComparedFigure& figure : compare(exact, simulated))
        figures[figure.name] = {{"exact", figure.exact},
                                {"simulated", figure.simulated.value},
                                {"std_error", figure.simulated.stdError},
                                {"deviations", figure.deviations()}};
    nlohmann::ordered_json json = {{"rounds", simulated.rounds}};
    if (simulated.gambled)
        json["gambles"] = {{"modest", simulated.modestGambles}, {"large", simulated.largeGambles}};
    // A default json value is null, which marks a run seeded from the clock.
    json["seed"] = simulated.seed ? nlohmann::ordered_json(*simulated.seed) : nlohmann::ordered_json();
    json["figures"] = figures;
    return json;
}

ComparedFigure SimulationReport::worst(const RoundOdds& exact, const RoundSimulation& simulated)
{
    ComparedFigure farthest;
    for (const ComparedFigure& figure : compare(exact, simulated)) {
        // Sizes are compared without the sign, but the figure returned keeps it. Ties go to the
        // later figure: among 1.2, -3.1 and 3.1 the last is returned.
        if (std::abs(figure.deviations()) >= std::abs(farthest.deviations()))
            farthest = figure;
    }
    return farthest;
}
