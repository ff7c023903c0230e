/*
 * Declares the odds subcommand's options, checks how they combine and hands the work to the
 * classes that compute, simulate, draw and print. add binds the options to members, so run needs
 * add and the command line's parse to have come first. readInputs turns the texts into bets,
 * modifiers and format, then run picks the pay sheet, the session or the plain odds. The plain
 * odds can go on to a simulation, which is set beside the same exact rows.
 */
#include "OddsCommand.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <ostream>

#include "CLI/CLI.hpp"
#include "ModifierRange.h"
#include "RecordTree.h"
#include "RoundOdds.h"
#include "OddsPlot.h"
#include "PaySheet.h"
#include "RoundSimulation.h"
#include "SessionOdds.h"
#include "SimulationReport.h"
#include "ToolFailure.h"

void OddsCommand::add(CLI::App& app)
{
    command = app.add_subcommand("odds", "The exact return of one round, from the game's own weight tables and rules");
    command->add_option("--bets", betsText,
                        "Coins on the eight slots, Bar first and Apple last (1,1,1,1,1,1,1,1), or named (bar=5,apple=2)");
    command->add_option("--modifier", modifiersText, "Odds modifier 0 to 20, a range (0..20) or a list (0,12,16..20)");
    command->add_option("--format", formatText, "table, csv or json");
    command->add_flag("--squares", squares, "In a table, also each square and run at each modifier");
    command->add_flag("--session", session,
                      "The session from a fresh profile instead: the modifier round by round, the long-run return, "
                      "the pull of free coins, daily bonus and purchases");
    // The lower bound of 1 leaves 0 free to mean that no simulation was asked for, which
    // readInputs and writeOdds both test.
    command->add_option("--simulate", simulate,
                        "Also play this many rounds at each modifier through the game's round code and show the "
                        "simulated figures with their standard errors")
        ->check(CLI::Range(1L, 1000000000L));
    command->add_flag("--gamble", gamble,
        "With --simulate: also gamble every win once through the game's gamble, in both stake classes");
    command->add_option("--seed", seed, "Seed of the game's random numbers for --simulate (default: the clock, as the game)");
    // A given value must be above 0, so the member's initial 0 stands for no check and makes
    // checkAgreement return at once.
    command->add_option("--check", check,
                        "With --simulate: fail when a simulated figure lies more than this many standard errors "
                        "from the exact one")
        ->check(CLI::PositiveNumber);
    command->add_option("--plot", plotFile, "Also draw the return and hit frequency by modifier into FILE.png or FILE.svg");
    command->add_option("--pay-sheet", paySheetFile,
                        "Write the pay sheet of the default bet patterns (Markdown) to FILE instead, with --plot's "
                        "picture of them");
    command->add_option("--rounds", rounds, "Rounds of the session to list (at least until the modifier settles)")
        ->check(CLI::Range(1, 1000));
}

bool OddsCommand::chosen() const
{
    return command && command->parsed();
}

// Throws on the first bad input. It runs before the output is chosen, so a bad --bets, --modifier
// or --format stops the pay sheet too, although that uses none of the three.
void OddsCommand::readInputs()
{
    std::string error;
    std::optional<BetPattern> pattern = BetPattern::parse(betsText, error);
    if (!pattern)
        throw ToolFailure(error);
    bets = *pattern;
    std::optional<std::vector<int>> values = ModifierRange::parse(modifiersText, error);
    if (!values)
        throw ToolFailure(error);
    modifiers = *values;
    if (!OddsReport::parseFormat(formatText, format))
        throw ToolFailure("bad format \"" + formatText + "\": give table, csv or json");
    // Without a simulation there is nothing to check or gamble: saying nothing would read as a pass.
    if (simulate == 0 && check > 0)
        throw ToolFailure("--check compares a simulation with the exact figures: give --simulate N with it");
    if (simulate == 0 && gamble)
        throw ToolFailure("--gamble plays the gamble in a simulation: give --simulate N with it");
}

void OddsCommand::run(std::ostream& out)
{
    readInputs();
    // The order sets the precedence: --pay-sheet wins over --session, and either wins over the
    // plain odds. The pay sheet goes to its own file and leaves out untouched.
    if (!paySheetFile.empty())
        writePaySheet();
    else if (session)
        writeSession(out);
    else
        writeOdds(out);
}

void OddsCommand::writeOdds(std::ostream& out) const
{
    std::vector<RoundOdds> rows;
    for (int modifier : modifiers)
        rows.push_back(RoundOdds::compute(bets, modifier));
    // The plot is written before any simulation, so it is there even when checkAgreement later
    // throws.
    if (!plotFile.empty())
        OddsPlot::write(plotFile, {{bets.named(), rows}});
    if (simulate > 0) {
        writeSimulation(out, rows);
        return;
    }
    switch (format) {
    case OddsReport::Format::Table:
        // A lone modifier gets its squares and runs without --squares; several, such as the 21
        // rows of 0..20, need the flag.
        OddsReport::writeTable(out, rows, squares || rows.size() == 1);
        break;
    case OddsReport::Format::Csv:
        OddsReport::writeCsv(out, rows);
        break;
    case OddsReport::Format::Json:
        OddsReport::writeJson(out, rows);
        break;
    }
}

void OddsCommand::writeSession(std::ostream& out) const
{
    SessionOdds odds = SessionOdds::compute(bets, rounds);
    switch (format) {
    case OddsReport::Format::Table:
        odds.writeTable(out);
        break;
    case OddsReport::Format::Csv:
        odds.writeCsv(out);
        break;
    case OddsReport::Format::Json:
        out << RecordTree::dump(odds.toJson(), 2) << "\n";
        break;
    }
}

// simulated[i] belongs to rows[i] throughout; the reports and the check rely on both having the
// same length and order.
void OddsCommand::writeSimulation(std::ostream& out, const std::vector<RoundOdds>& rows) const
{
    std::vector<RoundSimulation> simulated;
    for (const RoundOdds& exact : rows) {
        // Each modifier's run starts from the seed again, so any one of them can be replayed alone.
        simulated.push_back(RoundSimulation::run(bets, exact.rateModify, simulate, seed, gamble));
    }
    switch (format) {
    case OddsReport::Format::Table:
        OddsReport::writeTable(out, rows, false);
        for (size_t i = 0; i < rows.size(); ++i)
            SimulationReport::writeTable(out, rows[i], simulated[i], squares);
        break;
    case OddsReport::Format::Csv:
        SimulationReport::writeCsv(out, rows, simulated);
        break;
    case OddsReport::Format::Json: {
        nlohmann::ordered_json all = nlohmann::ordered_json::array();
        for (size_t i = 0; i < rows.size(); ++i) {
            nlohmann::ordered_json row = OddsReport::toJson(rows[i]);
            row["simulation"] = SimulationReport::toJson(rows[i], simulated[i]);
            all.push_back(row);
        }
        out << RecordTree::dump(all, 2) << "\n";
        break;
    }
    }
    // Comes after the output, so a failed check still leaves the figures in out for comparison.
    checkAgreement(rows, simulated);
}

// Looks at just the worst figure of each modifier and throws at the first modifier over the limit.
// With --check 3, figures 2.9 standard errors apart pass and 3.1 fail, whichever side the
// simulated one lies on.
void OddsCommand::checkAgreement(const std::vector<RoundOdds>& rows, const std::vector<RoundSimulation>& simulated) const
{
    if (check <= 0)
        return;
    for (size_t i = 0; i < rows.size(); ++i) {
        ComparedFigure worst = SimulationReport::worst(rows[i], simulated[i]);
        if (std::abs(worst.deviations()) > check) {
            char line[240];
            std::snprintf(line, sizeof line,
                          "the simulation disagrees with the exact figures: %s at modifier %d is %.6f exact and "
                          "%.6f simulated, %.2f standard errors apart (more than %g)",
                          worst.name.c_str(), rows[i].rateModify, worst.exact, worst.simulated.value,
                          worst.deviations(), check);
            throw ToolFailure(line);
        }
    }
}

void OddsCommand::writePaySheet() const
{
    // The index 8 below needs at least nine patterns in this list.
    std::vector<OddsPlot::Series> patterns = PaySheet::defaultPatterns();
    std::string plotName;
    if (!plotFile.empty()) {
        // The page shows its three telling patterns: all eight, and the best and worst alone.
        OddsPlot::write(plotFile, {patterns[0], patterns[1], patterns[8]});
        // The plot's path is made relative to the page's folder: with the page at docs/pay.md,
        // docs/img/odds.png becomes img/odds.png. Without --plot the name stays empty.
        plotName = std::filesystem::path(plotFile).lexically_relative(std::filesystem::path(paySheetFile).parent_path()).string();
    }
    // The page is built in memory first, so an exception while it is made leaves an existing file
    // as it was.
    std::ostringstream page;
    std::string command = "jubilora-tool odds --pay-sheet " + paySheetFile + (plotFile.empty() ? "" : " --plot " + plotFile);
    PaySheet::write(page, patterns, plotName, command);
    std::ofstream file(paySheetFile, std::ios::binary | std::ios::trunc);
    file << page.str();
    // Closing flushes the buffer, so the test below also sees a write that fails only then, as on
    // a full disk.
    file.close();
    if (!file)
        throw ToolFailure("cannot write the pay sheet to \"" + paySheetFile + "\"");
}
