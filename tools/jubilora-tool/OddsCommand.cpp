#include "OddsCommand.h"

#include <ostream>
#include <vector>

#include "BetPattern.h"
#include "CLI/CLI.hpp"
#include "ModifierRange.h"
#include "OddsReport.h"
#include "RoundOdds.h"
#include "ToolFailure.h"

void OddsCommand::add(CLI::App& app)
{
    command = app.add_subcommand("odds", "The exact return of one round, from the game's own weight tables and rules");
    command->add_option("--bets", bets,
                        "Coins on the eight slots, Bar first and Apple last (1,1,1,1,1,1,1,1), or named (bar=5,apple=2)");
    command->add_option("--modifier", modifiers, "Odds modifier 0 to 20, a range (0..20) or a list (0,12,16..20)");
    command->add_option("--format", format, "table, csv or json");
    command->add_flag("--squares", squares, "In a table, also each square and run at each modifier");
}

bool OddsCommand::chosen() const
{
    return command && command->parsed();
}

void OddsCommand::run(std::ostream& out)
{
    std::string error;
    std::optional<BetPattern> pattern = BetPattern::parse(bets, error);
    if (!pattern)
        throw ToolFailure(error);
    std::optional<std::vector<int>> values = ModifierRange::parse(modifiers, error);
    if (!values)
        throw ToolFailure(error);
    OddsReport::Format chosenFormat;
    if (!OddsReport::parseFormat(format, chosenFormat))
        throw ToolFailure("bad format \"" + format + "\": give table, csv or json");
    std::vector<RoundOdds> rows;
    for (int modifier : *values)
        rows.push_back(RoundOdds::compute(*pattern, modifier));
    switch (chosenFormat) {
    case OddsReport::Format::Table:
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
