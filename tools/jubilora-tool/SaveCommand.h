// SaveCommand: "jubilora-tool save show|set|check FILE": a player's save file (userdata.bin)
// or the promotion kit's file (qvadkitdata.bin), opened with the build's keys or --key,
// shown as JSON, changed field by field through the game's own atomic archive write, or
// checked for what the game would do with it.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "ArchiveFile.h"

namespace CLI {
class App;
}
namespace engine {
class Dictionary;
}

class SaveCommand {
public:
    void add(CLI::App& app);
    bool chosen() const;
    /// Throws ToolFailure on bad input.
    void run(std::ostream& out);

private:
    /// The file opened, refused when it is the configuration archive.
    ArchiveFile openPlayerFile() const;
    void show(std::ostream& out) const;
    void set(std::ostream& out) const;
    void check(std::ostream& out) const;
    static void checkSave(std::ostream& out, const ArchiveFile& file);
    static void checkPromotion(std::ostream& out, const ArchiveFile& file);
    static std::string missingForLoad(engine::Dictionary* tree);
    static void describeProfile(std::ostream& out, engine::Dictionary* tree);

    CLI::App* command = nullptr;
    CLI::App* showCommand = nullptr;
    CLI::App* setCommand = nullptr;
    CLI::App* checkCommand = nullptr;
    std::string file;
    std::optional<std::string> key;
    std::string path;
    std::string value;
    std::string outFile;
};
