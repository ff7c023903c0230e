// PromoCommand: "jubilora-tool promo check FILE|URL": a promotion list read as the game
// reads it, for a player of a given language and installed apps; with a URL the list and
// its icons come through the game's own HTTP client.
#pragma once

#include <cstddef>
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
    /// Fetches each ranked game's icon; how many the alert could show.
    size_t fetchIcons(PromoCheck& check) const;

    /// A hanging server must not hold the check for the client's minute.
    static constexpr int kDefaultTimeout = 5;

    CLI::App* command = nullptr;
    CLI::App* checkCommand = nullptr;
    std::string source;
    std::string language = "en";
    std::vector<std::string> installed;
    std::string format = "table";
    int timeout = kDefaultTimeout;
    std::string trustedAuthorityFile;
};
