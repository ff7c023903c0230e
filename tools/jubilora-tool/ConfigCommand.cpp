/*
 * Prints a configuration archive as JSON, or checks a readable source and builds an archive from
 * it. add() must come first, as it creates the subcommands that chosen() and run() ask about after
 * parsing. Building writes nothing until the whole source has passed its check.
 */
#include "ConfigCommand.h"

#include <ostream>
#include <vector>

#include "ArchiveFile.h"
#include "CLI/CLI.hpp"
#include "ConfigSource.h"
#include "RecordTree.h"
#include "ToolFailure.h"
#include "config/BuildSettings.h"
#include "engine/base/Dictionary.h"

void ConfigCommand::add(CLI::App& app)
{
    command = app.add_subcommand("config", "The configuration archive GameCfg.bin");
    // Exactly one of show and build must be given, so run() can treat anything that is not show as
    // build, and both can share the file field.
    command->require_subcommand(1);
    showCommand = command->add_subcommand("show", "Print the archive's tables as JSON");
    showCommand->add_option("FILE", file, "GameCfg.bin")->required();
    buildCommand = command->add_subcommand("build", "Check a readable source (assets/config/GameCfg.json) and build "
                                                    "the archive from it");
    buildCommand->add_option("SOURCE", file, "The source, as the asset generator reads it")->required();
    buildCommand->add_option("--out", outFile, "The archive to write")->required();
    for (CLI::App* sub : {showCommand, buildCommand})
        sub->add_option("--key", key, "The archive's key text, instead of the build's configuration key");
}

bool ConfigCommand::chosen() const
{
    return command && command->parsed();
}

void ConfigCommand::run(std::ostream& out)
{
    if (showCommand->parsed()) {
        ArchiveFile archive = ArchiveFile::open(file, key);
        // Without --key the build's other keys are tried too, so a save file opens here and is
        // turned away by its kind. Other can only come from a given key, whose archive is judged
        // by its content.
        if (archive.key.kind != ArchiveFile::Kind::Configuration)
            throw ToolFailure(file
                + (archive.key.kind == ArchiveFile::Kind::Other
                        ? std::string(" holds none of the configuration's tables")
                        : " is a " + std::string(ArchiveFile::kindName(archive.key.kind))
                            + ", not the configuration archive: use jubilora-tool save show"));
        out << RecordTree::dump(RecordTree::toJson(archive.tree.get()), 2) << "\n";
        return;
    }
    ConfigSource source = ConfigSource::read(file);
    std::vector<std::string> faults;
    for (const ConfigFault& fault : source.check())
        faults.push_back(source.describe(fault));
    // The faults are thrown together, so one run shows them all and an existing archive stays
    // untouched.
    if (!faults.empty())
        throw ToolFailure(faults);
    auto* tables = engine::refCast<engine::Dictionary>(RecordTree::fromJson(source.tables()));
    // write() keeps an existing file at outFile under a numbered backup name before replacing it.
    ArchiveFile::write(tables, key.value_or(buildsettings::kConfigKey), outFile);
    out << "built " << outFile << " from " << file << ": " << tables->count() << " tables\n";
}
