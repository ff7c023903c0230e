// ConfigCommand: "jubilora-tool config show|build": the configuration archive GameCfg.bin
// as JSON, and a new archive built from the readable source the asset generator uses,
// after checking it (each fault with its line and field).
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace CLI {
class App;
}

class ConfigCommand {
public:
    void add(CLI::App& app);
    bool chosen() const;
    /// Throws ToolFailure on bad input, with one line per fault of a source.
    void run(std::ostream& out);

private:
    CLI::App* command = nullptr;
    CLI::App* showCommand = nullptr;
    CLI::App* buildCommand = nullptr;
    std::string file;
    std::string outFile;
    std::optional<std::string> key;
};
