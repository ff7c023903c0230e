#include "host/server/PromotionCatalog.h"

#include <nlohmann/json.hpp>

#include "host/server/IconPainter.h"

namespace {

// New games and games of the game's own kind (type 2) come first in the game's list;
// the samples cover each group, one only for Chinese players, and one free game.
constexpr SampleGame kSampleGames[] = {
    {"com.quenvale.FruitParty", "Fruit Party", "水果派对", "0.99", 2, true, false, 0xe8452c},
    {"com.quenvale.LuckyDragon", "Lucky Dragon", "幸运龙", "1.99", 2, false, false, 0xd4a017},
    {"com.quenvale.StarTiles", "Star Tiles", "星星方块", "0", 1, true, false, 0x3b7dd8},
    {"com.quenvale.PandaPuzzle", "Panda Puzzle", "熊猫拼图", "2.99", 1, false, true, 0x2e9e5b},
};

} // namespace

const SampleGame* PromotionCatalog::begin()
{
    return std::begin(kSampleGames);
}

const SampleGame* PromotionCatalog::end()
{
    return std::end(kSampleGames);
}

std::string PromotionCatalog::iconPath(const SampleGame& game)
{
    return std::string("/FeaturedGames/icons/") + game.appId + "_" + std::to_string(kIconVersion) + ".png";
}

std::string PromotionCatalog::listDocument(const std::string& baseUrl, const std::string& storeHost)
{
    nlohmann::json games = nlohmann::json::array();
    for (const SampleGame* game = begin(); game != end(); ++game) {
        games.push_back({
            {"AppID", game->appId},
            {"BundleID", game->appId},
            {"Name", game->nameEn},
            {"NameZh", game->nameZh},
            {"IconVersion", std::to_string(kIconVersion)},
            {"IconUrl", baseUrl + iconPath(*game)},
            {"AppUrl", "https://" + storeHost + "/store/apps/details?id=" + game->appId},
            {"Price", game->price},
            {"UrlScheme", std::string(game->appId) + "://"},
            {"PublisherID", "quenvale"},
            {"AppType", std::to_string(game->appType)},
            {"IsNew", game->isNew ? "1" : "0"},
            {"IsOnlyChinese", game->onlyChinese ? "1" : "0"},
        });
    }
    return nlohmann::json{{"FeaturedGames", games}}.dump();
}

std::string PromotionCatalog::iconAt(const std::string& path)
{
    for (const SampleGame* game = begin(); game != end(); ++game) {
        if (iconPath(*game) == path)
            return IconPainter::paint(kIconSize, game->colour, std::string(1, game->nameEn[0]));
    }
    return {};
}
