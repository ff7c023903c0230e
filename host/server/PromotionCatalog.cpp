/*
 * Parses the sample games once and derives from them the list document, the icon paths and the
 * icons. Parsing is all or nothing: one bad entry empties the result, so the other methods work on
 * complete entries. iconPath() is the single source of icon addresses, used both to write them
 * into the list and to find the game a requested path belongs to.
 */
#include "host/server/PromotionCatalog.h"

#include <cassert>
#include <cctype>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "host/server/IconPainter.h"
#include "host/server/SampleGamesDocument.h"

namespace {

using nlohmann::json;

bool readText(const json& entry, const char* key, std::string& into)
{
    auto it = entry.find(key);
    // An empty string counts as missing, so an accepted text field has at least one character.
    if (it == entry.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
        return false;
    into = it->get<std::string>();
    return true;
}

bool readFlag(const json& entry, const char* key, bool& into)
{
    auto it = entry.find(key);
    if (it == entry.end() || !it->is_boolean())
        return false;
    into = it->get<bool>();
    return true;
}

/// "#rrggbb" as 0xRRGGBB.
bool readColour(const json& entry, uint32_t& into)
{
    std::string text;
    if (!readText(entry, "colour", text) || text.size() != 7 || text[0] != '#')
        return false;
    // strtoul would also accept a sign, spaces or a "0x" prefix, so each of the six characters is
    // checked first. "#ff8000" becomes 0xFF8000.
    for (size_t i = 1; i < text.size(); ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    into = static_cast<uint32_t>(std::strtoul(text.c_str() + 1, nullptr, 16));
    return true;
}

/// The price is given as text, as the list carries it, and must read as a number.
bool readPrice(const json& entry, std::string& into)
{
    if (!readText(entry, "price", into))
        return false;
    char* end = nullptr;
    std::strtod(into.c_str(), &end);
    // The whole text must be used up: "0.99" passes, while "0.99 USD" stops at the space and
    // fails.
    return *end == '\0';
}

bool readGame(const json& entry, SampleGame& game)
{
    // The fields are filled one after another up to the first that fails, so on false game may be
    // half filled and must be dropped.
    if (!entry.is_object())
        return false;
    auto type = entry.find("appType");
    if (type == entry.end() || !type->is_number_integer())
        return false;
    game.appType = type->get<int>();
    return readText(entry, "appId", game.appId) && readText(entry, "name", game.nameEn)
        && readText(entry, "nameZh", game.nameZh) && readPrice(entry, game.price)
        && readFlag(entry, "isNew", game.isNew) && readFlag(entry, "onlyChinese", game.onlyChinese)
        && readColour(entry, game.colour);
}

} // namespace

std::vector<SampleGame> PromotionCatalog::parseGames(const std::string& document)
{
    // With exceptions turned off, broken JSON gives a discarded value, which is not an object and
    // fails the test below.
    json root = json::parse(document, nullptr, false);
    auto list = root.is_object() ? root.find("games") : root.end();
    if (!root.is_object() || list == root.end() || !list->is_array()) {
        engine::log("Sample games: the document has no \"games\" array (%zu bytes)", document.size());
        return {};
    }
    std::vector<SampleGame> games;
    for (const json& entry : *list) {
        SampleGame game;
        if (!readGame(entry, game)) {
            // Each earlier entry was accepted, so games.size() is also the zero-based index of the
            // bad one.
            engine::log("Sample games: entry %zu lacks a field or has one of the wrong kind: %s", games.size(),
                entry.dump().c_str());
            return {};
        }
        games.push_back(std::move(game));
    }
    return games;
}

const std::vector<SampleGame>& PromotionCatalog::games()
{
    // Initialised on the first call, once even if several threads arrive together, and only read
    // afterwards.
    static const std::vector<SampleGame> builtIn = parseGames(kSampleGamesDocument);
    assert(!builtIn.empty() && "deploy/promo/sample-games.json must list games");
    return builtIn;
}

std::string PromotionCatalog::iconPath(const SampleGame& game)
{
    return "/FeaturedGames/icons/" + game.appId + "_" + std::to_string(kIconVersion) + ".png";
}

std::string PromotionCatalog::listDocument(const std::string& baseUrl, const std::string& storeHost)
{
    json entries = json::array();
    for (const SampleGame& game : games()) {
        // A braced list of pairs that each start with a string becomes a JSON object, so this
        // appends one object per game.
        entries.push_back({
            {"AppID", game.appId},
            {"BundleID", game.appId},
            {"Name", game.nameEn},
            {"NameZh", game.nameZh},
            {"IconVersion", std::to_string(kIconVersion)},
            {"IconUrl", baseUrl + iconPath(game)},
            {"AppUrl", "https://" + storeHost + "/store/apps/details?id=" + game.appId},
            {"Price", game.price},
            {"UrlScheme", game.appId + "://"},
            {"PublisherID", "quenvale"},
            {"AppType", std::to_string(game.appType)},
            {"IsNew", game.isNew ? "1" : "0"},
            {"IsOnlyChinese", game.onlyChinese ? "1" : "0"},
        });
    }
    return json{{"FeaturedGames", entries}}.dump();
}

std::string PromotionCatalog::icon(const SampleGame& game)
{
    return IconPainter::paint(kIconSize, game.colour, game.nameEn.substr(0, 1));
}

std::string PromotionCatalog::iconAt(const std::string& path)
{
    // The path is only compared with those of the known games and never used to open a file. The
    // match is drawn anew on each call, and an unknown path gives an empty string.
    for (const SampleGame& game : games()) {
        if (iconPath(game) == path)
            return icon(game);
    }
    return {};
}
