// OddsCommand: "jubilora-tool odds": the exact odds of a bet pattern at one or more odds
// modifiers, the session from a fresh profile, a simulation beside the exact figures,
// the plot and the pay sheet.
#pragma once

#include <iosfwd>
#include <string>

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
    CLI::App* command = nullptr;
    std::string bets = "1,1,1,1,1,1,1,1";
    std::string modifiers = "0..20";
    std::string format = "table";
    bool squares = false;
};
