/*
 * Checks one promotion list from a file or a URL and reports what the game would do with it. The
 * option values land in the command's own fields during parsing, and run() then checks them, adds
 * an extra certificate authority if one is given, loads the list text and hands it to PromoCheck.
 * For a URL the icons are fetched too, and their verdicts are written into the check before it is
 * printed. Bad input and a list with no usable icon both end in ToolFailure, but the icon failures
 * come only after the report is out.
 */
#include "PromoCommand.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sys/stat.h>

#include "CLI/CLI.hpp"
#include "GameHttp.h"
#include "PromoCheck.h"
#include "RecordTree.h"
#include "ToolFailure.h"
#include "engine/base/RefPtr.h"
#include "engine/network/HttpClient.h"
#include "engine/render/Image.h"

namespace {

bool isUrl(const std::string& text)
{
    return text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0;
}

std::string readList(const std::string& source, int timeout)
{
    if (isUrl(source)) {
        GameHttp::Answer answer = GameHttp::get(source, timeout);
        if (!answer.succeeded)
            throw ToolFailure("cannot fetch " + source + ": " +
                              (answer.error.empty() ? "status " + std::to_string(answer.status) : answer.error) +
                              " (the game would keep its old list)");
        return std::string(answer.body.begin(), answer.body.end());
    }
    // Opening a FIFO would wait for a writer, and a device may never end: only a file of a
    // list's size is read.
    struct stat status {};
    // stat follows symbolic links, so a link to a regular file is accepted and the size tested
    // below is the target's.
    if (::stat(source.c_str(), &status) != 0)
        throw ToolFailure("cannot read " + source + ": " + std::strerror(errno));
    if (!S_ISREG(status.st_mode))
        throw ToolFailure("cannot read " + source + ": it is "
            + (S_ISDIR(status.st_mode) ? "a directory" : "not a file") + " (a FIFO, a device or a socket)");
    // A file of exactly the limit still passes; only a larger one is refused, before any of it is
    // read.
    if (size_t(status.st_size) > engine::HttpClient::getInstance()->getMaxBodySize())
        throw ToolFailure("cannot read " + source + ": it is " + std::to_string(status.st_size)
            + " bytes, more than the game's client takes in one answer");
    std::ifstream in(source, std::ios::binary);
    if (!in)
        throw ToolFailure("cannot read " + source);
    // The empty braces make a default iterator, which marks the end of the stream, so an empty
    // file gives an empty string.
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// What fetching an icon gave, and whether the alert can show it.
std::string iconVerdict(const GameHttp::Answer& answer, const std::string& url, bool& shown)
{
    // Cleared first so that both early returns leave it false; only a decoded picture sets it.
    shown = false;
    if (!answer.succeeded)
        return "not fetched: " + (answer.error.empty() ? "status " + std::to_string(answer.status) : answer.error);
    engine::RefPtr<engine::Image> image(engine::Image::create());
    const auto* bytes = reinterpret_cast<const uint8_t*>(answer.body.data());
    // The empty test comes first, so the decoder is never handed a zero-length body.
    if (answer.body.empty() || !image->initWithImageData(bytes, answer.body.size(), url))
        return "fetched " + std::to_string(answer.body.size()) + " bytes that are no picture: the alert keeps no icon";
    shown = true;
    return "fetched, a " + std::to_string(image->getWidth()) + " x " + std::to_string(image->getHeight()) + " picture";
}

} // namespace

void PromoCommand::add(CLI::App& app)
{
    // The options below are bound to this object's fields, which the parser fills later, so the
    // object must stay alive and in place until parsing is done.
    command = app.add_subcommand("promo", "The promotion list of the cross-promotion kit");
    command->require_subcommand(1);
    checkCommand = command->add_subcommand("check", "What the game would do with each entry of a list (a file or a URL)");
    checkCommand->add_option("SOURCE", source, "The list: a file, or an https:// URL fetched through the game's client")
        ->required();
    checkCommand->add_option("--language", language, "The player's language: en or zh");
    // The delimiter splits one argument, so "--installed a,b" gives two ids.
    checkCommand->add_option("--installed", installed, "App ids installed on the player's phone")->delimiter(',');
    checkCommand->add_option("--format", format, "table or json");
    checkCommand->add_option("--timeout", timeout, "Seconds to wait for each download, the list's and each icon's")
        ->check(CLI::Range(1, 600))
        ->capture_default_str();
    checkCommand->add_option("--trust-ca", trustedAuthorityFile,
        "PEM file of a certificate authority to trust besides the system's, such as scripts/serve's")
        ->check(CLI::ExistingFile);
}

bool PromoCommand::chosen() const
{
    // The pointer is null until add() has run, so asking earlier gives false.
    return command && command->parsed();
}

void PromoCommand::run(std::ostream& out)
{
    // Language and format are checked before anything is downloaded, so a typo fails at once and
    // not after the waits.
    if (language != "en" && language != "zh")
        throw ToolFailure("bad language \"" + language + "\": give en or zh");
    if (format != "table" && format != "json")
        throw ToolFailure("bad format \"" + format + "\": give table or json");
    // This has to come before readList and fetchIcons, since the list itself may sit on a server
    // that only this authority vouches for.
    if (!trustedAuthorityFile.empty()) {
        std::ifstream file(trustedAuthorityFile);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string pem((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (!engine::HttpClient::getInstance()->setExtraCertificateAuthorities(pem))
            throw ToolFailure("--trust-ca: no certificate in " + trustedAuthorityFile);
    }
    PromoCheck::Player player;
    player.chinese = language == "zh";
    player.installed.insert(installed.begin(), installed.end());
    PromoCheck check = PromoCheck::read(source, readList(source, timeout), player);
    // Must run before the output, because it fills the iconFetch texts of the ranking. For a file
    // nothing is fetched and the count stays 0.
    size_t shown = isUrl(source) ? fetchIcons(check) : 0;
    if (format == "json")
        out << RecordTree::dump(check.toJson(), 2) << "\n";
    else
        check.writeTable(out);
    // A list whose alert could show no icon at all is a broken promotion, not a pass.
    size_t named = 0;
    // Adds 1 for each ranked game with an icon address. With three games, two addresses and one
    // good picture, named is 2 and shown is 1, which passes.
    for (const PromoRanked& unit : check.ranking)
        named += !unit.iconUrl.empty();
    // An empty ranking is not a failure here: there is no game that could have named an icon.
    if (!check.ranking.empty() && named == 0)
        throw ToolFailure("no game of " + source + " names an icon: the promotion alert would show none");
    // Limited to URLs because shown is 0 for every file, which would otherwise fail each list that
    // names icons.
    if (isUrl(source) && named > 0 && shown == 0)
        throw ToolFailure("no icon of " + source + " can be shown: none of the " + std::to_string(named)
            + " named was fetched as a picture");
}

size_t PromoCommand::fetchIcons(PromoCheck& check) const
{
    size_t shown = 0;
    for (PromoRanked& unit : check.ranking) {
        if (unit.iconUrl.empty())
            continue;
        bool picture = false;
        // A failed icon becomes a text in the report and does not stop the loop. The downloads run
        // one after another, so ten dead icons at 5 seconds each can hold the command for about 50
        // seconds.
        unit.iconFetch = iconVerdict(GameHttp::get(unit.iconUrl, timeout), unit.iconUrl, picture);
        shown += picture;
    }
    return shown;
}
