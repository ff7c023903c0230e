// ToolApp: the command line of jubilora-tool, whose subcommands answer a maker's questions
// from the game's own code: odds (what the machine pays), save (a player's files), config
// (the configuration archive) and promo (the promotion list).
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

class ToolApp {
public:
    /// Exit codes: success, bad input or a failed check, and a command line that does not parse.
    static constexpr int kSuccess = 0;
    static constexpr int kFailure = 1;
    static constexpr int kUsage = 2;

    /// Runs one command line (args without the program name). Results go to out; a failure
    /// writes exactly one line to err.
    static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};
