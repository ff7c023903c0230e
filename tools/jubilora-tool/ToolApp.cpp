/*
 * Parses one command line, runs the chosen subcommand and turns its outcome into an exit code.
 * Each command object registers its options with the CLI11 app before parsing and is asked
 * afterwards whether it was chosen. Help text goes to out, parse errors and failures to err with
 * line breaks removed. The game's log handler is swapped only while a command runs.
 */
#include "ToolApp.h"

#include <exception>
#include <ostream>

#include "CLI/CLI.hpp"
#include "OddsCommand.h"
#include "ConfigCommand.h"
#include "PromoCommand.h"
#include "SaveCommand.h"
#include "ToolFailure.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace {

// CLI11 reads a classic argument vector, program name first.
std::vector<char*> argumentVector(std::vector<std::string>& args)
{
    // The pointers lead into the strings of args, which must outlive the result and not be changed
    // in size meanwhile.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    return argv;
}

// The game logs its diagnostics; the tool's own output stays readable unless asked.
class GameLog {
public:
    explicit GameLog(bool verbose, std::ostream& err)
    {
        // setLogHandler hands back the handler it replaces, which the destructor puts back. The
        // lambda holds err by reference, so the stream must outlive this object.
        previous = engine::setLogHandler([verbose, &err](const std::string& line) {
            if (verbose)
                err << "game: " << line << "\n";
        });
    }
    ~GameLog() { engine::setLogHandler(previous); }
    GameLog(const GameLog&) = delete;
    GameLog& operator=(const GameLog&) = delete;

private:
    engine::LogHandler previous;
};

std::string oneLine(std::string message)
{
    for (char& c : message) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    while (!message.empty() && message.back() == ' ')
        message.pop_back();
    return message;
}

} // namespace

int ToolApp::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    CLI::App app("Answers a maker's questions about Jubilora from the game's own code.", "jubilora-tool");
    app.require_subcommand(1);
    bool verbose = false;
    app.add_flag("--verbose", verbose, "Also show the game's log lines on standard error");
    OddsCommand odds;
    odds.add(app);
    SaveCommand save;
    save.add(app);
    ConfigCommand config;
    config.add(app);
    PromoCommand promo;
    promo.add(app);

    std::vector<std::string> line = {"jubilora-tool"};
    line.insert(line.end(), args.begin(), args.end());
    std::vector<char*> argv = argumentVector(line);
    try {
        // Help requests arrive as exceptions derived from ParseError, so they have to be caught
        // before it or they would count as usage errors.
        app.parse(int(argv.size()), argv.data());
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return kSuccess;
    } catch (const CLI::CallForAllHelp&) {
        out << app.help("", CLI::AppFormatMode::All);
        return kSuccess;
    } catch (const CLI::ParseError& e) {
        err << "jubilora-tool: " << oneLine(e.what()) << " (see jubilora-tool --help)\n";
        return kUsage;
    }
    GameLog log(verbose, err);
    try {
        if (odds.chosen())
            odds.run(out);
        else if (save.chosen())
            save.run(out);
        else if (config.chosen())
            config.run(out);
        else if (promo.chosen())
            promo.run(out);
        // Objects the command autoreleased are let go here, on success as on either failure, while
        // the log handler is still in place.
        engine::AutoreleasePool::getInstance()->drain();
        return kSuccess;
    } catch (const ToolFailure& failure) {
        engine::AutoreleasePool::getInstance()->drain();
        for (const std::string& line : failure.getLines())
            err << "jubilora-tool: " << oneLine(line) << "\n";
        return kFailure;
    } catch (const std::exception& e) {
        engine::AutoreleasePool::getInstance()->drain();
        err << "jubilora-tool: " << oneLine(e.what()) << "\n";
        return kFailure;
    }
}
