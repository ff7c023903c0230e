// PromotionCatalog: the sample games the promotion endpoints offer, as the promotion list
// document and the icons it names. The games come from deploy/promo/sample-games.json,
// built into the program, so the embedded loopback server and the files written for a
// real web server (PromoLayout) offer the same games. Every value of a list entry is a
// JSON string, as the game reads them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SampleGame {
    std::string appId;
    std::string nameEn;
    std::string nameZh;
    std::string price; ///< the text of a number, as the list gives it
    int appType = 0;
    bool isNew = false;
    bool onlyChinese = false;
    uint32_t colour = 0; ///< 0xRRGGBB, the icon's tile
};

class PromotionCatalog {
public:
    static constexpr int kIconSize = 96;
    static constexpr int kIconVersion = 1;
    /// Where the game looks for the list, one path for each platform it may run on.
    static constexpr const char* kListPaths[] = {
        "/FeaturedGames/Featured-iPhone.txt",
        "/FeaturedGames/Featured-iPad.txt",
        "/FeaturedGames/Featured-Android.txt",
        "/FeaturedGames/Featured-WP.txt",
    };

    /// The sample games of the built-in sample-games.json, read on first use.
    static const std::vector<SampleGame>& games();
    /// The games of a sample-games document; empty and one log line when it is not one.
    static std::vector<SampleGame> parseGames(const std::string& document);

    /// The list document; icons live under baseUrl, store pages on storeHost.
    static std::string listDocument(const std::string& baseUrl, const std::string& storeHost);
    /// The path of a game's icon on the server: "/FeaturedGames/icons/APPID_VERSION.png".
    static std::string iconPath(const SampleGame& game);
    /// PNG bytes of the game's icon; empty when drawing fails.
    static std::string icon(const SampleGame& game);
    /// The icon of the game whose iconPath is path; empty when none is.
    static std::string iconAt(const std::string& path);
};
