/*
 * Declares the "promo check" command and carries it out: add binds the options to the object's
 * fields, the parser fills them, and run validates them, loads the list from a file or URL and
 * hands the text to PromoCheck. For a URL the icons of the ranked units are fetched as well, after
 * the check and before the output, because the verdicts are stored in the ranking that gets
 * printed. run relies on the fields, so it belongs after parsing and after chosen has returned
 * true.
 */
#include "PromoCommand.h"

#include <fstream>
#include <iterator>
#include <ostream>

#include "CLI/CLI.hpp"
#include "GameHttp.h"
#include "PromoCheck.h"
#include "RecordTree.h"
#include "ToolFailure.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"

namespace {

bool isUrl(const std::string& text)
{
    return text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0;
}

std::string readList(const std::string& source)
{
    if (isUrl(source)) {
        GameHttp::Answer answer = GameHttp::get(source);
        // The client's own error text is preferred; the status number stands in when there is
        // none.
        if (!answer.succeeded)
            throw ToolFailure("cannot fetch " + source + ": " +
                              (answer.error.empty() ? "status " + std::to_string(answer.status) : answer.error) +
                              " (the game would keep its old list)");
        return std::string(answer.body.begin(), answer.body.end());
    }
    // Binary mode keeps the bytes as they are on disk, without line-end conversion.
    std::ifstream in(source, std::ios::binary);
    if (!in)
        throw ToolFailure("cannot read " + source);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

std::string iconVerdict(const GameHttp::Answer& answer, const std::string& url)
{
    if (!answer.succeeded)
        return "not fetched: " + (answer.error.empty() ? "status " + std::to_string(answer.status) : answer.error);
    engine::RefPtr<engine::Image> image(engine::Image::create());
    const auto* bytes = reinterpret_cast<const uint8_t*>(answer.body.data());
    // The empty body is tested first, so the decoder isn't called without data. The url is passed
    // along with the bytes.
    if (answer.body.empty() || !image->initWithImageData(bytes, answer.body.size(), url))
        return "fetched " + std::to_string(answer.body.size()) + " bytes that are no picture: the alert keeps no icon";
    return "fetched, a " + std::to_string(image->getWidth()) + " x " + std::to_string(image->getHeight()) + " picture";
}

} // namespace

// The options write straight into this object's fields, so it must stay alive and in place until
// parsing is done. Options left out keep the defaults from the header.
void PromoCommand::add(CLI::App& app)
{
    command = app.add_subcommand("promo", "The promotion list of the cross-promotion kit");
    // Without a subcommand parsing fails, which is why run needn't ask whether check was given.
    command->require_subcommand(1);
    checkCommand = command->add_subcommand("check", "What the game would do with each entry of a list (a file or a URL)");
    checkCommand->add_option("SOURCE", source, "The list: a file, or an http:// URL fetched through the game's client")
        ->required();
    checkCommand->add_option("--language", language, "The player's language: en or zh");
    // The delimiter lets one argument carry several ids: "a,b" gives two.
    checkCommand->add_option("--installed", installed, "App ids installed on the player's phone")->delimiter(',');
    checkCommand->add_option("--format", format, "table or json");
}

bool PromoCommand::chosen() const
{
    return command && command->parsed();
}

void PromoCommand::run(std::ostream& out)
{
    // Both options are checked before the list is loaded, so a typing mistake costs no download.
    if (language != "en" && language != "zh")
        throw ToolFailure("bad language \"" + language + "\": give en or zh");
    if (format != "table" && format != "json")
        throw ToolFailure("bad format \"" + format + "\": give table or json");
    PromoCheck::Player player;
    player.chinese = language == "zh";
    // The set merges repeated ids, so the installed count in the table's heading is of distinct
    // ids.
    player.installed.insert(installed.begin(), installed.end());
    PromoCheck check = PromoCheck::read(source, readList(source), player);
    if (isUrl(source))
        fetchIcons(check);
    if (format == "json")
        out << RecordTree::dump(check.toJson(), 2) << "\n";
    else
        check.writeTable(out);
}

// A failed download becomes a verdict text for that unit and the loop goes on; units without an
// icon URL keep an empty verdict.
void PromoCommand::fetchIcons(PromoCheck& check)
{
    for (PromoRanked& unit : check.ranking) {
        if (unit.iconUrl.empty())
            continue;
        unit.iconFetch = iconVerdict(GameHttp::get(unit.iconUrl), unit.iconUrl);
    }
}
