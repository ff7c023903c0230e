// PromoCommand: "jubilora-tool promo check FILE|URL": a promotion list read as the game
// reads it, for a player of a given language and installed apps; with a URL the list and
// its icons come through the game's own HTTP client.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace CLI {
class App;
}
class PromoCheck;

class PromoCommand {
public:
    void add(CLI::App& app);
    bool chosen() const;
    /// Throws ToolFailure on bad input.
    void run(std::ostream& out);

private:
    static void fetchIcons(PromoCheck& check);

    CLI::App* command = nullptr;
    CLI::App* checkCommand = nullptr;
    std::string source;
    std::string language = "en";
    std::vector<std::string> installed;
    std::string format = "table";
};
