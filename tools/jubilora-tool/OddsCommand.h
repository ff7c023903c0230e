// OddsCommand: "jubilora-tool odds": the exact odds of a bet pattern at one or more odds
// modifiers, the session from a fresh profile, a simulation beside the exact figures,
// the plot and the pay sheet.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "BetPattern.h"
#include "OddsReport.h"

namespace CLI {
class App;
}

class OddsCommand {
public:
    /// Adds the subcommand and its options to app.
    void add(CLI::App& app);
    /// Whether the subcommand was given on the parsed command line.
    bool chosen() const;
    /// Runs it; throws ToolFailure on bad input.
    void run(std::ostream& out);

private:
    void readInputs();
    void writeOdds(std::ostream& out) const;
    void writeSession(std::ostream& out) const;
    void writePaySheet() const;
    void writeSimulation(std::ostream& out, const std::vector<RoundOdds>& rows) const;
    /// Throws when a simulated figure lies farther than check standard errors from its exact value.
    void checkAgreement(const std::vector<RoundOdds>& rows, const std::vector<class RoundSimulation>& simulated) const;

    CLI::App* command = nullptr;
    std::string betsText = "1,1,1,1,1,1,1,1";
    std::string modifiersText = "0..20";
    std::string formatText = "table";
    bool squares = false;
    bool session = false;
    int rounds = 25;
    long simulate = 0;
    bool gamble = false;
    std::optional<long> seed;
    double check = 0;
    std::string plotFile;
    std::string paySheetFile;

    BetPattern bets;
    std::vector<int> modifiers;
    OddsReport::Format format = OddsReport::Format::Table;
};
